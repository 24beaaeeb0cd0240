/*
 * Tests that the main window can be used by keyboard alone: Alt with a marked letter, Tab, Space,
 * Enter and arrow keys, judged by the pages the model's notebooks end up on. The fixture starts
 * the test machine, builds the main window view over its form and makes that window active so key
 * clicks reach the focused widget. TabChain and keyOn put the focus on a named control before any
 * key is pressed. The last test builds a second window over the one-click form and checks its
 * links the same way.
 */
#include "qt/keyboard_use.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "qt/main_window_view.h"
#include "qt/window_view.h"
#include "qt_app.h"
#include "support/test_machine.h"

namespace {

class KeyboardUseTest : public qt_testing::QtTest {
 protected:
  KeyboardUseTest() {
    // The machine is started before the view is built, because the view is made over the form the
    // started machine hands out.
    machine.start();
    view = std::make_unique<qtui::MainWindowView>(form(), qtui::MainWindowOptions{});
    activate(*view);
  }

  app::TForm1& form() { return machine.form(); }

  template <typename T = QWidget>
  T* widget(const char* name) {
    return view->findChild<T*>(QString::fromUtf8(name));
  }

  static void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // A fatal failure here returns only from this helper; the test body still runs and its own
    // checks then fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The names of the controls Tab reaches from `first`, once round.
  static QStringList TabChain(QWidget& first) {
    first.setFocus(Qt::TabFocusReason);
    QStringList names;
    QWidget* window = first.window();
    // The cap of 200 presses ends the loop if focus never comes back to `first`. The i > 0 test
    // lets `first` be recorded once: for a chain a, b, c the names are a, b, c and the loop stops
    // when focus returns to a.
    for (int i = 0; i < 200; ++i) {
      QWidget* focused = QApplication::focusWidget();
      if (!focused || (i > 0 && focused == &first)) break;
      names << focused->objectName();
      QTest::keyClick(window, Qt::Key_Tab);
    }
    return names;
  }

  // Presses a key on a control that has the focus.
  static void keyOn(QWidget& control, Qt::Key key) {
    control.setFocus(Qt::TabFocusReason);
    // The name is printed when a control cannot take focus, for example because its page is
    // hidden.
    ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString();
    QTest::keyClick(&control, key);
  }

  testing_support::TestMachine machine;
  std::unique_ptr<qtui::MainWindowView> view;
};

TEST_F(KeyboardUseTest, AltAndTheMarkedLetterPressesTheButtonsThatShow) {
  struct Case {
    Qt::Key letter;
    const char* left;
    const char* right;
  };
  // The cases run in order, and each starts from the pages the previous one left shown.
  const Case cases[] = {{Qt::Key_R, "snbDefault", "snbDefault"},
                        {Qt::Key_C, "snbDefault", "snbClean"},
                        {Qt::Key_S, "snbSettings", "snbSettings"},
                        // Back on the settings page, not the hidden Settings of another page
                        {Qt::Key_B, "snbDefault", "snbWelcome"},
                        {Qt::Key_W, "snbDefault", "snbWelcome"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QTest::toString(QKeySequence(c.letter)));
    // The key goes to the window, not to a control, so only the window-wide letter marks can act.
    QTest::keyClick(view.get(), c.letter, Qt::AltModifier);
    // Qt clicks a button shortly after its letter, as it shows it pressed first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().nbRight.activeName() == c.right; }));
    EXPECT_EQ(form().nbLeft.activeName(), c.left);
  }
  // The View button marked with V shows only on the IE repair page, so that page is opened first.
  form().lblIERepair.click();
  QTest::keyClick(view.get(), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form().nbRight.activeName() == "snbIEView"; }));
}

TEST_F(KeyboardUseTest, TabGoesDownTheLeftButtonsThenThePageThenTheTitleButtonsAndLinks) {
  const QStringList start = TabChain(*widget("sgbMainWelcome"));
  // Only the first and last five are checked, because the page's own controls in between change
  // from page to page.
  EXPECT_EQ(start.mid(0, 5),
            (QStringList{"sgbMainWelcome", "sgbRepair", "sgbClean", "sgbSettings", "xpbOneClick"}));
  // The title band's buttons and the web link after the page, in their places' order.
  EXPECT_EQ(start.mid(start.size() - 5),
            (QStringList{"FlatButton1", "ibMinimize", "ibMiniToTray", "ibClose", "lblWebSite"}));

  // The repair page's links join the chain only when that page is shown.
  form().sgbRepair.click();
  const QStringList repairing = TabChain(*widget("sgbMainWelcome"));
  const auto ie = repairing.indexOf("lblIERepair");
  // An absent link gives -1, so this check fails too if the link is missing.
  EXPECT_GT(ie, repairing.indexOf("sgbSettings"));
  EXPECT_EQ(repairing.indexOf("lblSysRepair"), ie + 1);
}

TEST_F(KeyboardUseTest, SpaceAndEnterPressFocusedButtonsAndLinks) {
  struct Case {
    const char* control;
    Qt::Key key;
    const char* left;
    const char* right;
  };
  // Each case depends on the one before it; for example, sgbIERepairView can take focus only after
  // lblIERepair has opened the IE repair page.
  const Case cases[] = {{"sgbRepair", Qt::Key_Return, "snbDefault", "snbDefault"},
                        {"lblIERepair", Qt::Key_Space, "snbIERepair", "snbIERepair"},
                        {"sgbIERepairView", Qt::Key_Enter, "snbIERepair", "snbIEView"},
                        {"sgbIERepairActionBack", Qt::Key_Space, "snbDefault", "snbDefault"},
                        {"lblSysRepair", Qt::Key_Return, "snbSysRepair", "snbSysRepair"},
                        {"sgbSysRepairQSBack", Qt::Key_Return, "snbDefault", "snbDefault"},
                        {"sgbClean", Qt::Key_Space, "snbDefault", "snbClean"},
                        {"lblDiskCleaner", Qt::Key_Enter, "snbDiskCleaner", "snbDiskCleaner"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    keyOn(*widget(c.control), c.key);
    EXPECT_EQ(form().nbLeft.activeName(), c.left);
    EXPECT_EQ(form().nbRight.activeName(), c.right);
  }
}

TEST_F(KeyboardUseTest, SpaceTicksTheCurrentRowOfACheckList) {
  // The check list sits on the IE repair page, which must be shown before its widget can take
  // focus.
  form().lblIERepair.click();
  ui::CheckList& list = form().clbIEQuickStart;
  auto* view = widget<QListWidget>("clbIEQuickStart");
  keyOn(*view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  // The model's selection must follow the widget's current row before Space is pressed, or the
  // tick would go to another row.
  ASSERT_EQ(list.selectedIndex(), view->currentRow());
  const int row = view->currentRow();
  const bool before = list.checked(row);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(list.checked(row), !before);
  EXPECT_EQ(view->item(row)->checkState(), before ? Qt::Unchecked : Qt::Checked);
}

TEST_F(KeyboardUseTest, TheOneClickWindowsLinksAreReachedWithTabAndPressedWithSpace) {
  oneclick::TForm2& oneClick = machine.program().form2;
  // The window is built with the main view as its parent and stays hidden until its model window
  // is shown.
  qtui::WindowView window(oneClick.Form2, view.get(), {});
  form().xpbOneClick.click();
  activate(window);
  auto* link = window.findChild<QLabel*>("lblSysRepairSettings");
  const QStringList chain = TabChain(*window.findChild<QWidget*>("lblIERepairSettings"));
  EXPECT_EQ(chain.mid(0, 5),
            (QStringList{"lblIERepairSettings", "lblSysRepairSettings", "lblHistorySettings",
                         "lblDiskCleanerSettings", "lblOneClickSettings"}));
  // Space on the link switches the main form to the system repair page and also hides the
  // one-click window.
  keyOn(*link, Qt::Key_Space);
  EXPECT_EQ(form().nbLeft.activeName(), "snbSysRepair");
  EXPECT_FALSE(oneClick.Form2.showing());
}

}  // namespace
