// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "win32ui/control_view.h"
#include "win32ui/display_text.h"
#include "win32ui/keyboard.h"
#include "win32ui/main_window_view.h"
#include "win32ui/window_view.h"

namespace {

using win32ui_testing::AccessibleName;
using win32ui_testing::Find;
using win32ui_testing::PressKey;
using win32ui_testing::Pump;

std::string NameOf(HWND hwnd) {
  win32ui::View* view = win32ui::ViewOf(hwnd);
  return view ? std::string(view->name()) : "<" + win32ui::WindowText(hwnd) + ">";
}

class KeyboardAccessTest : public ::testing::Test {
 protected:
  KeyboardAccessTest() {
    machine.start();
    view = std::make_unique<win32ui::MainWindowView>(machine.form());
    Pump();
  }

  app::TForm1& form() { return machine.form(); }
  HWND root() const { return view->hwnd(); }

  // The controls Tab goes through, from the first, once round.
  std::vector<std::string> tabOrder() const {
    std::vector<std::string> order;
    HWND first = GetNextDlgTabItem(root(), nullptr, FALSE);
    for (HWND at = first; at && order.size() < 100;) {
      order.push_back(NameOf(at));
      at = GetNextDlgTabItem(root(), at, FALSE);
      if (at == first) break;
    }
    return order;
  }

  testing_support::TestMachine machine;
  std::unique_ptr<win32ui::MainWindowView> view;
};

TEST_F(KeyboardAccessTest, TabGoesDownTheLeftColumnThenThePageThenTheTitleBandAndTheWebLink) {
  const std::vector<std::string> welcome = {
      "sgbMainWelcome", "sgbRepair",  "sgbClean",     "sgbSettings", "xpbOneClick",
      "FlatButton1",    "ibMinimize", "ibMiniToTray", "ibClose",     "lblWebSite"};
  EXPECT_EQ(tabOrder(), welcome);

  // The pages shown decide; hidden pages' controls are not reached.
  form().ShowPages("snbDefault", "snbDefault");
  const std::vector<std::string> repairing = {
      "sgbMainWelcome", "sgbRepair",  "sgbClean",     "sgbSettings", "lblIERepair", "lblSysRepair",
      "FlatButton1",    "ibMinimize", "ibMiniToTray", "ibClose",     "lblWebSite"};
  EXPECT_EQ(tabOrder(), repairing);
}

TEST_F(KeyboardAccessTest, TabMnemonicsEnterAndSpaceWorkAsWindowsHasThem) {
  SetForegroundWindow(root());
  SetFocus(Find(root(), "sgbMainWelcome"));
  PressKey(VK_TAB);
  EXPECT_EQ(NameOf(GetFocus()), "sgbRepair");
  // Enter presses the focused button.
  PressKey(VK_RETURN);
  EXPECT_EQ(form().nbRight.activeName(), "snbDefault");

  // Alt and a marked letter press the button it marks.
  MSG alt{};
  alt.hwnd = GetFocus();
  alt.message = WM_SYSCHAR;
  alt.wParam = 'c';
  alt.lParam = 1 | (1 << 29);
  win32ui::DispatchWindowMessage(alt);
  Pump();
  EXPECT_EQ(form().nbRight.activeName(), "snbClean");

  // A link takes the focus from Tab and Space presses it.
  SetFocus(Find(root(), "lblDiskCleaner"));
  EXPECT_EQ(NameOf(GetFocus()), "lblDiskCleaner");
  PressKey(VK_SPACE);
  EXPECT_EQ(form().nbRight.activeName(), "snbDiskCleaner");
  // The focus left the page that went, for the page that came.
  EXPECT_TRUE(IsWindowVisible(GetFocus()));
  EXPECT_TRUE(IsChild(root(), GetFocus())) << NameOf(GetFocus());
}

TEST_F(KeyboardAccessTest, AssistiveToolsReadEveryControlsName) {
  const struct {
    const char* control;
    const char* name;
  } names[] = {
      {"sgbMainWelcome", "Welcome"},  // without the mnemonic mark
      {"ibMinimize", "Minimize"},     // a picture button, by its hint
      {"ibMiniToTray", "Minimize to system tray"},
      {"lblWebSite", "Visit our website!"},  // a text-less link, by its hint
      {"lblIERepair", "Internet Explorer Repairer"},
      {"snbWelcome", "Welcome"},  // a page, by the header the window draws
      {"grpStartup", "Startup"},  // a group box, by its title
      {"rpMain", "Start Pages"},  // a panel, by its caption bar
      {"lvDisk", "Select the drives to search for Junk Files"},  // by the label before it
  };
  for (const auto& expected : names) {
    EXPECT_EQ(AccessibleName(Find(root(), expected.control)), expected.name) << expected.control;
  }
}

TEST_F(KeyboardAccessTest, EscapePressesTheAboutWindowsButton) {
  app::TForm3& about = machine.program().form3;
  win32ui::WindowView window(about.Form3, root(), {});
  form().About1Click();
  Pump();
  ASSERT_TRUE(IsWindowVisible(window.hwnd()));
  SetForegroundWindow(window.hwnd());
  SetFocus(Find(window.hwnd(), "xpbAboutOk"));
  PressKey(VK_ESCAPE);
  EXPECT_EQ(about.Form3.state(), ui::WindowState::Hidden);
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
}

}  // namespace
