#pragma once

#include <memory>
#include <type_traits>

#include "platform/win32/windows_api.h"

namespace platform::win32 {

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
// A kernel object's handle (a file, a folder, a process), closed when it goes.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;
// The handle CreateFileA gave, null for INVALID_HANDLE_VALUE.
inline UniqueHandle OwnHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct FindCloser {
  void operator()(HANDLE search) const { ::FindClose(search); }
};
// A FindFirstFileA search, closed when it goes.
using UniqueFind = std::unique_ptr<void, FindCloser>;
inline UniqueFind OwnFind(HANDLE search) {
  return UniqueFind(search == INVALID_HANDLE_VALUE ? nullptr : search);
}

struct LibraryFreer {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
// A library loaded with LoadLibraryA, freed when it goes.
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
// A COM interface pointer, released when it goes.
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// COM on the calling thread for as long as it lives, where the thread has it not yet in
// another model (then the thread's own stays, and nothing is undone).
class ComApartment {
 public:
  ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

// A function of a loaded library as the type it has; null when the library lacks it.
template <typename Function>
Function ProcOf(HMODULE module, const char* name) {
  // Through the plain function type, which every function pointer converts from and to.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace platform::win32
