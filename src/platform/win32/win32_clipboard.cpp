#include "platform/win32/win32_clipboard.h"

#include "platform/win32/windows_api.h"

namespace platform {

Win32Clipboard::~Win32Clipboard() {
  if (window_) ::DestroyWindow(static_cast<HWND>(window_));
}

bool Win32Clipboard::OpenClipboard() {
  if (!window_) {
    // A message-only window of the system's own static class: it shows nowhere.
    window_ = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    if (!window_) return false;
  }
  return ::OpenClipboard(static_cast<HWND>(window_)) != FALSE;
}

bool Win32Clipboard::EmptyClipboard() {
  return ::EmptyClipboard() != FALSE;
}

bool Win32Clipboard::CloseClipboard() {
  return ::CloseClipboard() != FALSE;
}

}  // namespace platform
