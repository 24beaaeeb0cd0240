#include "platform/win32/win32_system_info.h"

#include <vector>

#include "platform/win32/windows_api.h"

namespace platform {

namespace {

// A folder the system writes into a buffer, asked again with the room it says it needs.
template <typename Ask>
std::string SystemFolder(Ask ask) {
  std::vector<char> folder(MAX_PATH + 1);
  for (;;) {
    const UINT length = ask(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0) return {};
    if (length < folder.size()) return std::string(folder.data(), length);
    folder.resize(length + 1);
  }
}

}  // namespace

int Win32SystemInfo::PlatformId() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!::GetVersionExA(&version)) return VER_PLATFORM_WIN32_NT;
  return static_cast<int>(version.dwPlatformId);
}

std::string Win32SystemInfo::GetWindowsDirectoryA() {
  return SystemFolder([](char* buffer, UINT room) { return ::GetWindowsDirectoryA(buffer, room); });
}

std::string Win32SystemInfo::GetSystemDirectoryA() {
  return SystemFolder([](char* buffer, UINT room) { return ::GetSystemDirectoryA(buffer, room); });
}

std::string Win32SystemInfo::ExecutableFolder() {
  std::vector<char> path(MAX_PATH + 1);
  DWORD length = 0;
  // A path that does not fit is cut short, with the room filled: ask again with more.
  for (;;) {
    length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::string executable(path.data(), length);
  return executable.substr(0, executable.rfind('\\') + 1);
}

}  // namespace platform
