// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/layout_names.h"
#include "win32ui/display_text.h"
#include "win32ui/main_window_view.h"
#include "win32ui/one_copy.h"
#include "win32ui/window_view.h"

namespace {

using win32ui_testing::Click;
using win32ui_testing::Find;
using win32ui_testing::PlaceOf;
using win32ui_testing::Pump;

using testing_support::CollectNames;

// A null result from Find counts as not shown, and a window also counts as hidden when any of its
// parents is.
bool Shows(HWND root, const std::string& name) {
  return IsWindowVisible(Find(root, name)) != FALSE;
}

// With no array passed, SB_GETPARTS returns only the number of parts.
int StatusParts(HWND bar) {
  return static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
}

// The machine is started before the view is built on its form. Each call of onClosed is counted in
// closings.
class MainWindowViewTest : public ::testing::Test {
 protected:
  MainWindowViewTest() {
    machine.start();
    view = std::make_unique<win32ui::MainWindowView>(form());
    view->onClosed = [this] { ++closings; };
    Pump();
  }

  app::TForm1& form() { return machine.form(); }
  HWND root() const { return view->hwnd(); }

  testing_support::TestMachine machine;
  std::unique_ptr<win32ui::MainWindowView> view;
  int closings = 0;
};

// Names come from both notebooks' models. The lower bound stops an empty collection from passing
// with no checks.
TEST_F(MainWindowViewTest, EveryControlOfEveryPageHasItsWindow) {
  std::vector<std::string> names;
  CollectNames(form().nbLeft, names);
  CollectNames(form().nbRight, names);
  ASSERT_GT(names.size(), 50u);
  for (const std::string& name : names)
    EXPECT_NE(win32ui::FindControlWindow(root(), name), nullptr) << name;
  // These controls lie outside the notebooks' pages, so CollectNames does not reach them.
  for (const char* chrome : {"nbLeft", "nbRight", "ibMinimize", "ibMiniToTray", "ibClose",
                             "FlatButton1", "lblWebSite", "sbStatusBar"}) {
    EXPECT_NE(win32ui::FindControlWindow(root(), chrome), nullptr) << chrome;
  }
}

TEST_F(MainWindowViewTest, TheWindowIsFramelessAtItsSizeAndShown) {
  RECT client{};
  GetClientRect(root(), &client);
  // A client size of 699 by 528 with no frame to take room from it.
  EXPECT_EQ(client.right, 699);
  EXPECT_EQ(client.bottom, 528);
  const LONG style = GetWindowLongA(root(), GWL_STYLE);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(IsWindowVisible(root()));
  EXPECT_EQ(win32ui::WindowText(root()), "Sparvane Utilities 2006");
  // The title band's buttons are named by their hints.
  EXPECT_EQ(win32ui::WindowText(Find(root(), "ibClose")), "Close");
}

TEST_F(MainWindowViewTest, NavigationShowsThePagesTheModelShows) {
  EXPECT_TRUE(Shows(root(), "snbWelcome"));
  Click(Find(root(), "sgbRepair"));
  // A click on the left-column Repair button switches the right notebook to snbDefault and leaves
  // the button pressed.
  EXPECT_EQ(form().nbRight.activeName(), "snbDefault");
  EXPECT_TRUE(form().sgbRepair.pressed());
  EXPECT_TRUE(Shows(root(), "snbDefault"));
  EXPECT_FALSE(Shows(root(), "snbWelcome"));

  Click(Find(root(), "lblIERepair"));
  EXPECT_EQ(form().nbLeft.activeName(), "snbIERepair");
  EXPECT_TRUE(Shows(root(), "clbIEQuickStart"));
  // The page change shows the IE Save button and raises its panel.
  EXPECT_TRUE(Shows(root(), "sgbIERepairActionSave"));
  // The panel grows to 153 pixels only on the IE Repair page.
  const RECT panel = PlaceOf(Find(root(), "rpIERepairAction"));
  EXPECT_EQ(panel.bottom - panel.top, 153);

  Click(Find(root(), "sgbIERepairView"));
  EXPECT_TRUE(Shows(root(), "edtTitleBar"));
  EXPECT_FALSE(Shows(root(), "sgbIERepairActionSave"));
  // On the View page the Save button hides, and the button named for Repair carries the Save
  // caption instead.
  EXPECT_EQ(win32ui::WindowText(Find(root(), "sgbIERepairActionRepair")), "&Save");
}

TEST_F(MainWindowViewTest, TheStatusBarShowsItsPanesAsThePagesSay) {
  HWND bar = Find(root(), "sbStatusBar");
  // The Welcome page has a single status pane, the Disk Cleaner page three; going back drops to
  // one again.
  EXPECT_EQ(StatusParts(bar), 1);
  form().spStatus1.setText("Repairing the Internet Explorer title ...");
  char text[128] = {};
  // Reads part 0 into a 128-byte buffer, enough for the status text set above.
  SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Repairing the Internet Explorer title ...");
  form().ShowPages("snbDiskCleaner", "snbDiskCleaner");
  EXPECT_EQ(StatusParts(bar), 3);
  form().ShowPages("snbDefault", "snbWelcome");
  EXPECT_EQ(StatusParts(bar), 1);
}

TEST_F(MainWindowViewTest, TheTitleButtonsMinimizeSendToTheTrayAndClose) {
  Click(Find(root(), "ibMinimize"));
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Minimized);
  EXPECT_TRUE(IsIconic(root()));
  // Back from the task bar.
  ShowWindow(root(), SW_RESTORE);
  Pump();
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Normal);

  Click(Find(root(), "ibMiniToTray"));
  EXPECT_TRUE(form().ctiTrayIcon.visible());
  // After sending to the tray, the window must be either hidden or minimized.
  EXPECT_FALSE(IsWindowVisible(root()) && !IsIconic(root()));
  // Another copy asks for the window: it comes back as from the tray.
  PostMessageA(root(), win32ui::WM_APP_SHOW, 0, 0);
  Pump();
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Normal);
  EXPECT_TRUE(IsWindowVisible(root()));
  EXPECT_FALSE(IsIconic(root()));

  // Alt+F4 and the system menu close the window as its close button does.
  SendMessageA(root(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Closed);
  // One WM_CLOSE gives exactly one onClosed.
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(IsWindowVisible(root()));
}

TEST_F(MainWindowViewTest, TheOneClickWindowShowsItsPagesAndItsRun) {
  oneclick::TForm2& oneClick = machine.program().form2;
  // The view for the 1-Click window is built before the button that opens it is clicked, with the
  // main window as its owner.
  win32ui::WindowView window(oneClick.Form2, root(), {});
  std::vector<std::string> names;
  CollectNames(oneClick.nbOneClick, names);
  // Guards against an empty name list passing with no checks.
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    EXPECT_NE(win32ui::FindControlWindow(window.hwnd(), name), nullptr) << name;
  }
  EXPECT_EQ(win32ui::FindControlWindow(window.hwnd(), "lvDiskCleaner"), nullptr);  // never shown

  Click(Find(root(), "xpbOneClick"));
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
  EXPECT_EQ(win32ui::WindowText(window.hwnd()), "1-Click Maintenace");
  // Execute moves the window to its report page, and the status bar shows the first scan.
  Click(Find(window.hwnd(), "xpbOneClickExecute"));
  EXPECT_TRUE(Shows(window.hwnd(), "snbReport"));
  char text[128] = {};
  SendMessageA(Find(window.hwnd(), "sbOneClickStatus"), SB_GETTEXTA, 0,
               reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Scanning c:\\ ...");
  // Its close button hides it; the program goes on.
  SendMessageA(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  // Closing hides the window rather than closing it, so the model's state is Hidden and not
  // Closed.
  EXPECT_EQ(oneClick.Form2.state(), ui::WindowState::Hidden);
}

}  // namespace

namespace {

// Both objects live in the same process. The one built first takes the hold, and the second finds
// it already taken.
TEST(OneCopyTest, ASecondCopyFindsTheFirstHoldingTheMachine) {
  win32ui::OneCopy first;
  win32ui::OneCopy second;
  EXPECT_FALSE(first.heldElsewhere());
  EXPECT_TRUE(second.heldElsewhere());
}

}  // namespace
