/*
 * Checks the accessibility that qtui::InstallAccessibility adds to the Qt main window: names,
 * roles, descriptions and states as QAccessible reports them, and press and toggle actions that
 * reach the app::TForm1 model. Each test starts a TestMachine, builds a MainWindowView on its
 * form, finds widgets by object name and their interfaces through QAccessible, and runs actions as
 * an assistive tool would. Actions take effect only once the event loop runs, so results are
 * awaited with Eventually. Item views are checked child by child, with heading cells counted ahead
 * of the rows. The last test answers a QtDialogs message box through a button's action.
 */
#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

#include "qt/main_window_view.h"
#include "qt/qt_dialogs.h"
#include "qt_app.h"
#include "support/test_machine.h"

namespace {

// Upper bound in milliseconds for each wait, and for the fallback close of a message box.
constexpr int kWaitMs = 3000;

QStringList ActionsOf(QAccessibleInterface& item) {
  QAccessibleActionInterface* actions = item.actionInterface();
  // An item without an action interface offers no actions instead of a null to check.
  return actions ? actions->actionNames() : QStringList();
}

// Runs an action as an assistive tool does; it takes effect once the event loop runs.
void Act(QAccessibleInterface& item, const QString& action) {
  // When the action is missing, the test fails with the offered ones listed, and the ASSERT leaves
  // Act before doAction.
  ASSERT_TRUE(ActionsOf(item).contains(action))
      << item.text(QAccessible::Name).toStdString() << " offers "
      << ActionsOf(item).join(",").toStdString();
  item.actionInterface()->doAction(action);
}

bool Eventually(const std::function<bool()>& done) {
  // qWaitFor keeps the event loop running while it polls, which is what lets queued actions take
  // effect.
  return QTest::qWaitFor(done, kWaitMs);
}

// The child of an item view's interface that shows `name`.
QAccessibleInterface* ChildNamed(QAccessibleInterface& view, const QString& name) {
  for (int i = 0; i < view.childCount(); ++i) {
    QAccessibleInterface* child = view.child(i);
    // Children may be null; the first child with the name is taken, and nullptr when none has it.
    if (child && child->text(QAccessible::Name) == name) return child;
  }
  return nullptr;
}

class AccessibilityTest : public qt_testing::QtTest {
 protected:
  AccessibilityTest() {
    qtui::InstallAccessibility();
    // The machine is started before the view is made, since the view is built on the machine's
    // form.
    machine.start();
    view = std::make_unique<qtui::MainWindowView>(form(), qtui::MainWindowOptions{});
  }

  app::TForm1& form() { return machine.form(); }

  template <typename T = QWidget>
  T* widget(const char* name) {
    // Searches the view's descendants by object name; nullptr when no widget of type T has it.
    return view->findChild<T*>(QString::fromUtf8(name));
  }

  QAccessibleInterface& of(const char* name) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(widget(name));
    // Throws instead of dereferencing a null, which gtest reports as a failure of the test.
    if (!found) throw std::runtime_error(std::string("no interface for ") + name);
    return *found;
  }

  testing_support::TestMachine machine;
  std::unique_ptr<qtui::MainWindowView> view;
};

TEST_F(AccessibilityTest, PageButtonsPressedByTheirActionChangeThePageAndShowAlonePressed) {
  struct Case {
    const char* button;
    const char* right;
  };
  // Each page button with the right-hand notebook page it is expected to show.
  const Case cases[] = {{"sgbRepair", "snbDefault"},
                        {"sgbClean", "snbClean"},
                        {"sgbSettings", "snbSettings"},
                        {"sgbMainWelcome", "snbWelcome"}};
  // The whole button group, checked after each press so that the pressed one alone reads as
  // checked.
  const char* group[] = {"sgbMainWelcome", "sgbRepair", "sgbClean", "sgbSettings"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QAccessibleInterface& button = of(c.button);
    // Press must be the first action offered.
    EXPECT_EQ(ActionsOf(button).first(), QAccessibleActionInterface::pressAction());
    Act(button, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Eventually([&] { return form().nbRight.activeName() == c.right; }));
    for (const char* other : group) {
      const bool pressed = std::string(other) == c.button;
      EXPECT_EQ(widget<QPushButton>(other)->isChecked(), pressed) << other;
      // The widget and its accessible state must agree.
      EXPECT_EQ(of(other).state().checked, pressed) << other;
    }
  }
}

TEST_F(AccessibilityTest, ControlsAreNamedByTheirCaptionsOrElseTheirHints) {
  EXPECT_EQ(of("sgbRepair").text(QAccessible::Name), "Repairing Tools");
  EXPECT_EQ(of("sgbRepair").text(QAccessible::Accelerator),
            QKeySequence(Qt::ALT | Qt::Key_R).toString(QKeySequence::NativeText));
  EXPECT_EQ(of("ibClose").text(QAccessible::Name), "Close");
  // Icon buttons without a caption are named by their hint.
  EXPECT_EQ(of("ibMiniToTray").text(QAccessible::Name), "Minimize to system tray");
  EXPECT_EQ(of("lblWebSite").text(QAccessible::Name), "Visit our website!");
  EXPECT_EQ(of("lblWebSite").role(), QAccessible::Link);
  EXPECT_EQ(of("lblIERepair").text(QAccessible::Name), "Internet Explorer Repairer");
  EXPECT_EQ(of("chkAutoLoad").role(), QAccessible::CheckBox);
  EXPECT_EQ(of("chkAutoLoad").text(QAccessible::Name), "Load automatically on Windows startup");
}

TEST_F(AccessibilityTest, PagesCarryTheHeaderTheWindowDrawsOverThem) {
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(
      view->rightNotebook().findChild<QWidget*>("snbCleanQuickStart"));
  ASSERT_NE(page, nullptr);
  // The header text the window draws over the page is given as the page's description.
  EXPECT_EQ(page->text(QAccessible::Description), "Quick Start");
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(widget("snbTypedUrls"))->text(QAccessible::Description),
      "Typed URLs");
}

TEST_F(AccessibilityTest, LinkLabelsArePressedLikeAClick) {
  form().sgbRepair.click();
  QAccessibleInterface& link = of("lblSysRepair");
  // The label reports itself as a link, and pressing it must switch both notebooks to the system
  // repair page.
  EXPECT_TRUE(link.state().linked);
  Act(link, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Eventually([&] { return form().nbLeft.activeName() == "snbSysRepair"; }));
  EXPECT_EQ(form().nbRight.activeName(), "snbSysRepair");
}

TEST_F(AccessibilityTest, CheckBoxesToggleThroughTheModel) {
  form().sgbSettings.click();
  // Starts from an unticked box whose dependent box is disabled, so the toggle's effect shows on
  // both.
  ASSERT_FALSE(form().chkAutoLoad.checked());
  ASSERT_FALSE(form().chkMinimize.enabled());
  Act(of("chkAutoLoad"), QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Eventually([&] { return form().chkAutoLoad.checked(); }));
  // The model's click handler ran: it enables the box that depends on this one.
  EXPECT_TRUE(form().chkMinimize.enabled());
  EXPECT_TRUE(of("chkAutoLoad").state().checked);
}

TEST_F(AccessibilityTest, CheckListRowsTickTheirBoxWithToggleAndAreChosenWithPress) {
  form().lblIERepair.click();
  ui::CheckList& list = form().clbIEQuickStart;
  QAccessibleInterface& view = of("clbIEQuickStart");
  // One accessible child per list entry, in the list's order.
  ASSERT_EQ(view.childCount(), list.count());
  QAccessibleInterface* row = view.child(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(QAccessible::Name).toStdString(), list.text(2));
  EXPECT_EQ(view.indexOfChild(row), 2);
  const bool before = list.checked(2);
  EXPECT_TRUE(row->state().checkable);
  EXPECT_EQ(row->state().checked, before);
  // Kept to show that toggling leaves the selection where it was.
  const int selected = list.selectedIndex();

  Act(*row, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Eventually([&] { return list.checked(2) != before; }));
  EXPECT_EQ(row->state().checked, !before);
  EXPECT_EQ(list.selectedIndex(), selected);  // ticking is not choosing

  // Press selects the row and leaves its tick as toggled.
  Act(*row, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Eventually([&] { return list.selectedIndex() == 2; }));
  EXPECT_EQ(list.checked(2), !before);
  EXPECT_TRUE(row->state().selected);
}

TEST_F(AccessibilityTest, ListViewRowsTickTheirBoxAndAreNumberedAsTheViewsEventsCountThem) {
  form().sgbSettings.click();
  form().tvSettings.click(app::kDrivesNode);
  ui::ListView& drives = form().lvDisk;
  ASSERT_GT(drives.rowCount(), 0);
  auto* tree = widget<QTreeView>("lvDisk");
  const int columns = tree->model()->columnCount();
  ASSERT_GT(columns, 1);
  QAccessibleInterface& view = of("lvDisk");
  // A row of headings first, then each row's cells: Qt's tree views count so in their events.
  EXPECT_EQ(view.childCount(), (drives.rowCount() + 1) * columns);
  EXPECT_EQ(view.child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(view.child(1)->text(QAccessible::Name),
            tree->model()->headerData(1, Qt::Horizontal).toString());
  // Index columns + 1 is the first drive's second cell, the one after its box.
  QAccessibleInterface* second = view.child(columns + 1);
  EXPECT_EQ(second->text(QAccessible::Name).toStdString(), drives.row(0).cells[1]);
  EXPECT_EQ(view.indexOfChild(second), columns + 1);

  // Index columns is the first drive's first cell, which carries its tick box.
  QAccessibleInterface* box = view.child(columns);
  const bool before = drives.checked(0);
  EXPECT_EQ(box->state().checked, before);
  Act(*box, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Eventually([&] { return drives.checked(0) != before; }));
  EXPECT_EQ(box->state().checked, !before);

  tree->setFocus();
  tree->setCurrentIndex(tree->model()->index(0, 0));
  // With the first row's first cell current, the box is the focus child exactly when the tree
  // holds focus.
  EXPECT_EQ(view.focusChild() == box, tree->hasFocus());
}

TEST_F(AccessibilityTest, TreeNodesArePressedLikeAClick) {
  form().sgbSettings.click();
  QAccessibleInterface& tree = of("tvSettings");
  const std::vector<ui::TreeView::Node>& nodes = form().tvSettings.nodes();
  // Child 0 is the heading, so node i is child i + 1.
  ASSERT_EQ(tree.childCount(), static_cast<int>(nodes.size()) + 1);  // after the headings
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(tree.child(static_cast<int>(i) + 1)->text(QAccessible::Name).toStdString(),
              nodes[i].text);
  }
  QAccessibleInterface* oneClick = ChildNamed(tree, "1-Click");
  ASSERT_NE(oneClick, nullptr);
  // Settings nodes are chosen, never ticked.
  EXPECT_FALSE(ActionsOf(*oneClick).contains(QAccessibleActionInterface::toggleAction()));
  Act(*oneClick, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Eventually([&] { return form().nbRight.activeName() == "snbOneClick"; }));
  EXPECT_TRUE(oneClick->state().selected);

  // Settings shows the general page and leaves the node selected; pressing the node again
  // shows its page again, as a click does.
  form().sgbSettings.click();
  ASSERT_EQ(form().nbRight.activeName(), "snbSettings");
  Act(*oneClick, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Eventually([&] { return form().nbRight.activeName() == "snbOneClick"; }));

  Act(*ChildNamed(tree, "Type of Files"), QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Eventually([&] { return form().nbRight.activeName() == "snbTypeOfFiles"; }));
  // Type of Files is the fifth node, index 4.
  EXPECT_EQ(form().tvSettings.selectedIndex(), 4);
}

TEST_F(AccessibilityTest, MessageBoxesCarryTheirTextAndTheirButtonsArePressed) {
  qtui::QtDialogs dialogs({});
  QString name, description;
  QStringList buttons;
  // MessageBox blocks in its own modal loop, so this timer fires with the box showing; it records
  // the box's text and answers No through that button's action.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(box);
    name = shown->text(QAccessible::Name);
    description = shown->text(QAccessible::Description);
    for (QAbstractButton* button : box->buttons()) {
      QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
      buttons << item->text(QAccessible::Name);
      // Every button's name is recorded, but only No is pressed.
      if (item->text(QAccessible::Name) == "No") item->actionInterface()->doAction("Press");
    }
  });
  // Should the box not be answered above, it goes with Escape rather than waiting for ever.
  QObject thisTest;
  // Tied to thisTest, so the fallback is dropped if the test ends before it fires.
  QTimer::singleShot(kWaitMs, &thisTest, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  const int answer = dialogs.MessageBox("Are you sure?", "Warning", 0x40024);
  EXPECT_EQ(answer, 7);  // IDNO: the box was answered through its button's action
  EXPECT_EQ(name, "Warning");
  EXPECT_EQ(description, "Are you sure?");
  // Sorted because a message box may order its buttons by platform.
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{"No", "Yes"}));
}

}  // namespace
