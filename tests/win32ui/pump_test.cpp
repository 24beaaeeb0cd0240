// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/status_bar.h"
#include "ui/window.h"
#include "win32ui/win32_pump.h"
#include "win32ui/window_view.h"

namespace {

using namespace ui::layout;
using win32ui_testing::Find;
using win32ui_testing::Pump;

// Builds a window holding Scan, Stop and a status bar and shows it. It then wraps the window in a
// native view and pumps, so the view's pending layout messages have run before each test starts.
class PumpTest : public ::testing::Test {
 protected:
  PumpTest() {
    window.content = column({item(scan), item(stop), item(bar)});
    window.show();
    view = std::make_unique<win32ui::WindowView>(window, nullptr, win32ui::WindowOptions{});
    Pump();
  }

  // The declaration order matters. The dialogs and the pump must exist before the application that
  // is built from them, and the pane is taken from the bar only after the bar has been
  // constructed.
  testing_support::ScriptedDialogs dialogs;
  win32ui::Win32Pump pump;
  ui::Application application{dialogs, pump, "Test"};
  ui::Window window{"wndScan", 300, 200};
  ui::Button scan{"xpbScan", "S&can"};
  ui::Button stop{"xpbStop", "&Stop"};
  ui::StatusBar bar{"sbStatus"};
  ui::StatusPane& pane = bar.addPane("spStatus", 0);
  std::unique_ptr<win32ui::WindowView> view;
};

TEST_F(PumpTest, AStopClickReachesALongHandlerThatLetsMessagesThrough) {
  bool stopped = false;
  bool gaveUp = false;
  stop.onClick = [&] { stopped = true; };
  // The handler runs inside the Scan click and keeps calling ProcessMessages. The queued Stop
  // click can reach its handler only through those calls. The ten-second limit sets gaveUp instead
  // of letting the test hang.
  scan.onClick = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stopped) {
      if (std::chrono::steady_clock::now() > until) {
        gaveUp = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      application.ProcessMessages();
    }
  };
  // The user clicks Stop while the scan runs.
  HWND stopButton = Find(view->hwnd(), "xpbStop");
  // The Stop clicks are posted, so they wait in the queue. SendMessage then runs the Scan handler
  // synchronously, and the Stop clicks arrive only while that handler is running.
  PostMessageA(stopButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageA(stopButton, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  SendMessageA(Find(view->hwnd(), "xpbScan"), BM_CLICK, 0, 0);
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(gaveUp);
}

TEST_F(PumpTest, AStatusLineIsPaintedAtOnceWhileAHandlerRuns) {
  HWND status = Find(view->hwnd(), "sbStatus");
  // Any paint that is already pending is done first, so the only update that could remain
  // afterwards would come from setText.
  UpdateWindow(view->hwnd());
  // Long enough after the last paint for the screen's pace.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  pane.setText("Scanning C:\\Windows\\Temp ...");
  // No update rect is left, which means setText painted the status bar straight away without
  // waiting for a message loop.
  EXPECT_FALSE(GetUpdateRect(status, nullptr, FALSE));
}

TEST_F(PumpTest, AQuitMessageMetWhileAHandlerRunsIsLeftForTheMessageLoop) {
  PostQuitMessage(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  pump.ProcessMessages();
  MSG msg{};
  // ProcessMessages must leave WM_QUIT in the queue. Its wParam carries the 3 that was given to
  // PostQuitMessage.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
