/*
 * Runs window messages in two ways: a paced drain of the queue during long work, and the program's
 * blocking main loop.
 */
#include "win32ui/win32_pump.h"

#include "ui/pace.h"
#include "win32ui/keyboard.h"
#include "win32ui/windows_api.h"

namespace win32ui {

void Win32Pump::ProcessMessages() {
  ui::Pace& pace = ui::ScreenPace();
  // Calls that come between due times return at once.
  if (!pace.Due()) return;
  const ui::Pace::Clock::time_point start = ui::Pace::Clock::now();
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // For the message loop the handler returns to.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchWindowMessage(msg);
  }
  pace.Done(start);
}

int RunMessageLoop() {
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchWindowMessage(msg);
  return static_cast<int>(msg.wParam);
}

}  // namespace win32ui
