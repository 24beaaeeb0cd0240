#include "platform/win32/win32_shell.h"

#include <cstdint>

#include "platform/win32/handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

// An empty text is the shell's default (no verb, no parameters, the current folder).
const char* OrNull(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}

// The system error a ShellExecuteA result of 32 or less stands for.
DWORD ErrorOfResult(std::intptr_t result) {
  switch (result) {
    case 0:
      return ERROR_OUTOFMEMORY;
    case SE_ERR_NOASSOC:
      return ERROR_NO_ASSOCIATION;
    case SE_ERR_ACCESSDENIED:
      return win32::kErrorAccessDenied;
    case SE_ERR_OOM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE:
      return win32::kErrorSharingViolation;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
      return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
      return ERROR_DLL_NOT_FOUND;
    default:
      return static_cast<DWORD>(result);
  }
}

}  // namespace

int Win32Shell::ShellExecuteA(std::string_view verb, std::string_view file,
                              std::string_view parameters, std::string_view directory,
                              int showCommand) {
  // The shell may hand the request to COM objects (shell extensions) of this thread.
  win32::ComApartment com;
  const std::string verbText(verb), fileText(file), parameterText(parameters),
      directoryText(directory);
  ::SetLastError(0);
  const auto result = reinterpret_cast<std::intptr_t>(
      ::ShellExecuteA(nullptr, OrNull(verbText), fileText.c_str(), OrNull(parameterText),
                      OrNull(directoryText), showCommand));
  if (result <= 32) {
    const DWORD error = ::GetLastError();
    lastError_ = win32::SystemMessage(error != 0 ? error : ErrorOfResult(result));
  }
  return static_cast<int>(result);
}

}  // namespace platform
