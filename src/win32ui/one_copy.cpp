#include "win32ui/one_copy.h"

#include "win32ui/main_window_view.h"

namespace win32ui {

namespace {

// In the machine's namespace, so copies started in other sessions see it too.
constexpr char kMutexName[] = "Global\\Sparvane Utilities 2006";
constexpr auto kRetry = std::chrono::milliseconds(100);

}  // namespace

OneCopy::OneCopy() : mutex_(CreateMutexA(nullptr, FALSE, kMutexName)) {
  heldElsewhere_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool OneCopy::AskRunningCopyToShow(std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  do {
    if (HWND window = FindWindowA(MainWindowView::WindowClass(), nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      // The running copy may bring its window to the front: this one was started by the user.
      AllowSetForegroundWindow(process);
      return PostMessageA(window, WM_APP_SHOW, 0, 0) != FALSE;
    }
    Sleep(static_cast<DWORD>(kRetry.count()));
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

}  // namespace win32ui
