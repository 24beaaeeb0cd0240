
/*
 * Tests the main window view built over the started machine's form. They check that every control
 * in the model gets a widget, that page changes in the model move the stacked widgets, and that
 * model state shows in the widgets. They also cover the status bar panes, the help menu, tray and
 * task-bar handling, close queries, and child windows that follow their model windows. The fixture
 * builds the view on the first call to view(), so the tray flag passed to that first call holds
 * for the whole test. ShownPage reads the page a stack shows through any scroll area around it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

#include "qt/main_window_view.h"
#include "qt/window_view.h"
#include "qt_app.h"
#include "support/layout_names.h"
#include "support/test_machine.h"

namespace {

using testing_support::CollectNames;

// The page a notebook's stack shows, looking through the scroll area a page may sit in.
QString ShownPage(const QStackedWidget& stack) {
  QWidget* current = stack.currentWidget();
  if (auto* scroll = qobject_cast<QScrollArea*>(current)) current = scroll->widget();
  // An empty name means the stack shows nothing.
  return current ? current->objectName() : QString();
}

class MainWindowViewTest : public qt_testing::QtTest {
 protected:
  MainWindowViewTest() { machine.start(); }

  app::TForm1& form() { return machine.form(); }

  // The window is built only once; a tray flag passed in a later call has no effect.
  qtui::MainWindowView& view(bool trayAvailable = true) {
    if (!view_) {
      view_ = std::make_unique<qtui::MainWindowView>(form(),
                                                     qtui::MainWindowOptions{{}, trayAvailable});
      // closings counts how many times the view reports that it has closed.
      view_->onClosed = [this] { ++closings; };
    }
    return *view_;
  }

  template <typename T = QWidget>
  T* widget(const std::string& name) {
    return view().findChild<T*>(QString::fromStdString(name));
  }

  testing_support::TestMachine machine;
  int closings = 0;

 private:
  std::unique_ptr<qtui::MainWindowView> view_;
};

TEST_F(MainWindowViewTest, EveryControlOfEveryPageHasItsWidget) {
  std::vector<std::string> names;
  CollectNames(form().nbLeft, names);
  CollectNames(form().nbRight, names);
  // The lower bound keeps the loop below from passing on an empty or partly collected list of
  // names.
  ASSERT_GT(names.size(), 50u);
  for (const std::string& name : names) EXPECT_NE(widget(name), nullptr) << name;
  // These are the window's own controls, which sit outside both notebooks.
  for (const char* chrome :
       {"nbLeft", "nbRight", "ibMinimize", "ibMiniToTray", "ibClose", "FlatButton1", "lblWebSite",
        "sbStatusBar", "spStatus1", "spStatus2", "spStatus3"}) {
    EXPECT_NE(widget(chrome), nullptr) << chrome;
  }
}

TEST_F(MainWindowViewTest, TheOneClickWindowShowsItsPagesAndItsRun) {
  oneclick::TForm2& oneClick = machine.program().form2;
  // The one-click window is built over its own form, with the main view as its parent.
  qtui::WindowView window(oneClick.Form2, &view(), {});
  std::vector<std::string> names;
  CollectNames(oneClick.nbOneClick, names);
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    EXPECT_NE(window.findChild<QWidget*>(QString::fromStdString(name)), nullptr) << name;
  }
  EXPECT_EQ(window.findChild<QWidget*>("lvDiskCleaner"), nullptr);  // never shown

  // Clicking the model's button shows the window, and the view follows the model.
  form().xpbOneClick.click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "1-Click Maintenace");
  // Running the one-click task moves its notebook to the report page and writes the scan text into
  // its own status pane.
  window.findChild<QPushButton*>("xpbOneClickExecute")->click();
  EXPECT_EQ(ShownPage(*window.findChild<QStackedWidget*>("nbOneClick")), "snbReport");
  EXPECT_EQ(window.findChild<QLabel*>("spStatus1")->text(), "Scanning c:\\ ...");
}

TEST_F(MainWindowViewTest, TheWindowIsFramelessAtItsSizeAndShown) {
  qtui::MainWindowView& main = view();
  EXPECT_EQ(main.size(), QSize(699, 528));
  EXPECT_TRUE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.windowTitle(), "Sparvane Utilities 2006");
  EXPECT_EQ(widget("ibClose")->toolTip(), "Close");
  EXPECT_EQ(widget("lblWebSite")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowViewTest, NavigationMovesBothStacksWithTheModel) {
  qtui::MainWindowView& main = view();
  EXPECT_EQ(ShownPage(main.rightNotebook()), "snbWelcome");
  EXPECT_EQ(ShownPage(main.leftNotebook()), "snbDefault");

  // The Repair button changes only the left pages, so the right notebook still shows snbDefault.
  widget<QPushButton>("sgbRepair")->click();
  EXPECT_EQ(form().nbRight.activeName(), "snbDefault");
  EXPECT_EQ(ShownPage(main.rightNotebook()), "snbDefault");
  EXPECT_TRUE(widget<QPushButton>("sgbRepair")->isChecked());
  EXPECT_FALSE(widget<QPushButton>("sgbMainWelcome")->isChecked());

  auto* link = widget<QLabel>("lblIERepair");
  // The label has no click() method, so a mouse press and release are sent to it directly.
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, link->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, link->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(link, &press);
  QApplication::sendEvent(link, &release);
  EXPECT_EQ(form().nbLeft.activeName(), "snbIERepair");
  EXPECT_EQ(ShownPage(main.leftNotebook()), "snbIERepair");
  EXPECT_EQ(ShownPage(main.rightNotebook()), "snbIERepair");
  // The page change shows the IE Save button and raises its panel.
  EXPECT_FALSE(widget("sgbIERepairActionSave")->isHidden());
  EXPECT_EQ(widget("rpIERepairAction")->height(), 153);

  // Switching to the view page hides the Save button and changes the caption of the action button
  // to &Save.
  widget<QPushButton>("sgbIERepairView")->click();
  EXPECT_EQ(ShownPage(main.rightNotebook()), "snbIEView");
  EXPECT_TRUE(widget("sgbIERepairActionSave")->isHidden());
  EXPECT_EQ(widget<QPushButton>("sgbIERepairActionRepair")->text(), "&Save");
  EXPECT_TRUE(widget<QPushButton>("sgbIERepairView")->isChecked());
  EXPECT_FALSE(widget<QPushButton>("sgbIERepairQS")->isChecked());
}

TEST_F(MainWindowViewTest, ModelStateShowsInTheWidgets) {
  // The view must exist first so that the model changes below have a widget to reach.
  view();
  form().sgbIERepairActionRepair.setCaption("&Delete");
  EXPECT_EQ(widget<QPushButton>("sgbIERepairActionRepair")->text(), "&Delete");
  form().clbIEQuickStart.setChecked(0, false);
  EXPECT_EQ(widget<QListWidget>("clbIEQuickStart")->item(0)->checkState(), Qt::Unchecked);
  ui::CheckAll(form().clbIEQuickStart);
  EXPECT_EQ(widget<QListWidget>("clbIEQuickStart")->item(0)->checkState(), Qt::Checked);
  form().chkExeOnStart.setChecked(true);
  EXPECT_TRUE(widget<QCheckBox>("chkExeOnStart")->isChecked());
  // Pressing through the button group checks the pressed button and unchecks the one that was
  // checked before.
  form().bgMain.press(form().sgbClean);
  EXPECT_TRUE(widget<QPushButton>("sgbClean")->isChecked());
  EXPECT_FALSE(widget<QPushButton>("sgbMainWelcome")->isChecked());
}

TEST_F(MainWindowViewTest, StatusPaneTextShowsAtOnceAndHoverSetsTheHint) {
  qtui::MainWindowView& main = view();
  QLabel* pane = main.statusBar().pane(form().spStatus1);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->width(), 465);
  // A \r in the model's text is shown as a line break in the pane.
  form().spStatus1.setText("Repairing...\rstep 2");
  EXPECT_EQ(pane->text(), "Repairing...\nstep 2");

  QWidget* scan = widget("sgbDiskCleanScan");
  // Hovering over a control shows its hint in the first pane, and leaving the control clears that
  // pane.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(scan, &enter);
  EXPECT_EQ(pane->text(), "Scan the marked drives");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(scan, &leave);
  EXPECT_EQ(pane->text(), "");

  // The second and third panes stay hidden until the disk cleaner page is opened.
  EXPECT_TRUE(widget("spStatus2")->isHidden());
  form().lblDiskCleaner.click();
  EXPECT_FALSE(widget("spStatus2")->isHidden());
  EXPECT_FALSE(widget("spStatus3")->isHidden());
  QApplication::processEvents();  // the status bar lays out its panes again
  QWidget* second = widget("spStatus2");
  QWidget* third = widget("spStatus3");
  // right() + 1 is the first pixel after a pane, so each following pane starts 2 pixels later: a
  // pane at x 0 that is 465 wide ends at 464, and the next one starts at 467.
  EXPECT_EQ(pane->geometry().right() + 1 + 2, second->x());
  EXPECT_EQ(second->width(), 120);
  EXPECT_EQ(second->geometry().right() + 1 + 2, third->x());
  EXPECT_GT(third->width(), 50);
}

TEST_F(MainWindowViewTest, TheHelpMenuOpensWithTheModelsItems) {
  qtui::MainWindowView& main = view();
  widget<QPushButton>("FlatButton1")->click();
  QMenu& menu = main.popupMenu().menu();
  EXPECT_TRUE(menu.isVisible());
  QStringList texts;
  // Separators are written as "-" so that the menu's whole layout can be compared in one list.
  for (QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts, (QStringList{"&Help", "-", "Sparvane &Website", "Sparvane &Support", "&Feedback",
                                "-", "&About"}));
  // Triggering About1 shows the about form in the model.
  menu.findChild<QAction*>("About1")->trigger();
  EXPECT_TRUE(machine.program().form3.Form3.showing());
  // The menu is closed so that it does not stay open after the test.
  menu.close();
}

TEST_F(MainWindowViewTest, TheTrayHidesTheWindowAndADoubleClickBringsItBack) {
  qtui::MainWindowView& main = view(true);
  // The tray icon stays hidden until the window is sent to the tray.
  EXPECT_FALSE(main.trayIcon().icon().isVisible());
  EXPECT_EQ(main.trayIcon().icon().toolTip(), "Sparvane Utilities 2006");
  widget<QAbstractButton>("ibMiniToTray")->click();
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(main.windowFlags().testFlag(Qt::Tool));  // no task-bar button
  EXPECT_TRUE(main.trayIcon().icon().isVisible());

  // A double-click on the model's tray icon shows the window again and brings back its task-bar
  // button.
  form().ctiTrayIcon.doubleClick();
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(main.windowFlags().testFlag(Qt::Tool));
}

TEST_F(MainWindowViewTest, WithoutATrayTheWindowWaitsOnTheTaskBar) {
  qtui::MainWindowView& main = view(false);
  // Without a tray, minimizing to the tray leaves the window minimized and keeps its task-bar
  // button.
  form().ibMiniToTray.click();
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(main.isMinimized());
  EXPECT_FALSE(main.windowFlags().testFlag(Qt::Tool));

  // The user restores it from the task bar: the model hears the tray's double-click.
  main.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Normal);
  EXPECT_TRUE(form().Form1.taskbarButton());
}

// Started with "Minimize to system tray" on a desktop without a tray: the window waits on the
// task bar instead, never out of reach.
TEST(MainWindowViewStart, StartedToTheTrayWithoutATrayTheWindowWaitsOnTheTaskBar) {
  // This test has no fixture, because the profile must be written before the machine starts.
  qt_testing::TestApplication();
  testing_support::TestMachine machine;
  machine.files.Put(machine.profilePath(), "[General]\r\nItem1=1\r\nItem2=1\r\n");
  app::TForm1& form = machine.start().form1;
  // With this profile the form starts hidden, before any view exists.
  ASSERT_EQ(form.Form1.state(), ui::WindowState::Hidden);
  for (bool trayAvailable : {true, false}) {
    SCOPED_TRACE(trayAvailable ? "a tray" : "no tray");
    qtui::MainWindowView main(form, qtui::MainWindowOptions{{}, trayAvailable});
    // Each pass builds a fresh view over the same hidden form; only the pass without a tray shows
    // a minimized window.
    EXPECT_EQ(main.isVisible(), !trayAvailable);
    EXPECT_EQ(main.isMinimized(), !trayAvailable);
  }
}

TEST_F(MainWindowViewTest, MinimizingFromTheWindowManagerIsTheModelsMinimize) {
  qtui::MainWindowView& main = view();
  // Changes to the window state made by the window manager are passed on to the model's window
  // state.
  main.setWindowState(Qt::WindowMinimized);
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Minimized);
  main.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Normal);
}

TEST_F(MainWindowViewTest, ClosingEndsTheProgramOnlyWhenTheModelCloses) {
  qtui::MainWindowView& main = view();
  int queries = 0;
  bool refuse = true;
  // The handler counts every close query and refuses to close while refuse is true.
  form().Form1.onCloseQuery = [&](bool& canClose) {
    ++queries;
    canClose = !refuse;
  };
  EXPECT_FALSE(main.close());  // the window manager's close
  EXPECT_EQ(queries, 1);
  // Alt+F4, and a request from outside (a signal, the end of the session), ask the same.
  QApplication::setActiveWindow(&main);
  QTest::keyClick(&main, Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(queries, 2);
  EXPECT_FALSE(main.requestClose());
  EXPECT_EQ(queries, 3);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(closings, 0);

  refuse = false;
  // The close button asks the model a fourth time, and this time closing is allowed.
  widget<QAbstractButton>("ibClose")->click();
  EXPECT_EQ(form().Form1.state(), ui::WindowState::Closed);
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(main.requestClose());  // closed stays closed, and nothing is asked again
  EXPECT_EQ(queries, 4);
  // The view reports its close once, and only when the model has closed.
  EXPECT_EQ(closings, 1);
}

TEST_F(MainWindowViewTest, TheAboutWindowFollowsItsModelWindow) {
  qtui::MainWindowView& main = view();
  qtui::WindowOptions options;
  options.fixedSize = true;
  options.margin = 0;
  options.inset = 28;
  ui::Window& about = machine.program().form3.Form3;
  // The about window is built hidden, at its model's size, and shows only when its model window is
  // shown.
  qtui::WindowView aboutView(about, &main, options);
  EXPECT_FALSE(aboutView.isVisible());
  EXPECT_EQ(aboutView.size(), QSize(447, 356));
  EXPECT_EQ(aboutView.windowTitle(), "About Sparvane Utilities 2006");
  EXPECT_NE(aboutView.findChild<QLabel*>("lblWeb"), nullptr);

  // The click handler shows the about form in the model, and the view follows it and centres
  // itself on the main window.
  form().About1Click();
  EXPECT_TRUE(aboutView.isVisible());
  const QPoint offset = aboutView.frameGeometry().center() - main.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 3);  // rounding of odd sizes and the frame
  aboutView.close();                       // the window manager's close only hides it
  EXPECT_EQ(about.state(), ui::WindowState::Hidden);
  EXPECT_FALSE(aboutView.isVisible());
}

}  // namespace
