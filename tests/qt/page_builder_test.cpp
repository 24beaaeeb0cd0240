
/*
 * Checks that qtui::BuildLayout turns a ui layout tree into named Qt widgets, and that model and
 * widget stay linked in both directions. The PageBuilderTest constructor fills the model controls,
 * puts them in one tree, and builds the widget for each test. Each test finds widgets by object
 * name with Find. It then either changes the model and reads the widget, or acts on the widget and
 * reads the model. BrokenLinesTest follows a label with its own line break through resizes, and
 * through the starting size of a window.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "qt/page_builder.h"
#include "qt/panel_view.h"
#include "qt/status_bar_view.h"
#include "qt/window_view.h"
#include "qt_app.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list.h"
#include "ui/edit_field.h"
#include "ui/label.h"
#include "ui/notebook.h"
#include "ui/panel.h"
#include "ui/status_bar.h"
#include "ui/tree_view.h"
#include "ui/window.h"

namespace {

using namespace ui::layout;

// findChild searches every descendant, not only direct children, so widgets nested in group boxes,
// panels or stacked pages are found. It returns null when no widget of type T has the name, which
// is why tests ASSERT_NE before dereferencing.
template <typename T>
T* Find(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

// Sends a press and then a release straight to the widget with sendEvent, so it handles both
// before the call returns and no event loop is needed. This works for a QLabel, which has no click
// signal of its own. The point (2,2) lies inside any widget at least three pixels each way. The
// release carries NoButton because no button is still held after it.
void Click(QWidget& widget) {
  const QPointF at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

// A page with one control of each kind, in each kind of node.
class PageBuilderTest : public qt_testing::QtTest {
 protected:
  // Order matters here: the buttons join the group and first is pressed, pages, nodes and items
  // are added, and the layout tree is built before BuildLayout reads any of them. That is how the
  // built widgets start with first checked, two stack pages, two tree nodes and item Two ticked.
  PageBuilderTest() {
    radio.add(first);
    radio.add(second);
    radio.press(first);
    inner.addPage("pgOne").layout = column({item(innerLabel)});
    inner.addPage("pgTwo").layout = column({item(innerButton)});
    tree.addNode("Root");
    // Child goes under node 0, so in the flat numbering the tests use Root is 0 and Child is 1, as
    // setSelectedIndex(1) shows later.
    tree.addNode("Child", 0);
    checks.setItems({"One", "Two"});
    checks.setChecked(1, true);
    // One tree covers each node kind: a titled group, a panel, a row with a stretch and a spacing
    // of 4, and plain items for the notebook, tree and status bar. Each model control is placed in
    // exactly one node.
    root = column({group("grpOptions", "&Options", {item(box), item(field)}),
                   panel(actions, {item(first), item(second), item(plain)}),
                   row({item(note), stretch(), spacing(4), item(checks)}), item(inner), item(tree),
                   item(status)});
    // The parent is null, so the built page is a top-level widget owned by the unique_ptr.
    // Deleting it deletes every child widget built under it.
    widget.reset(qtui::BuildLayout(root, nullptr, {}));
  }

  ui::ButtonGroup radio{"bgTest", true};
  ui::Button first{"sgbFirst", "&First", "The first"};
  ui::Button second{"sgbSecond", "&Second"};
  ui::Button plain{"xpbPlain", "&Plain"};
  ui::Panel actions{"rpActions", "Actions"};
  ui::CheckBox box{"chkBox", "&Box"};
  ui::EditField field{"edtField", "text"};
  ui::Label note{"lblNote", "Line one\r\nLine two & more"};
  ui::CheckList checks{"clbChecks"};
  ui::Notebook inner{"nbInner"};
  ui::Label innerLabel{"lblInner", "inner"};
  ui::Button innerButton{"xpbInner", "Inner"};
  ui::TreeView tree{"tvTree"};
  ui::StatusBar status{"sbStatus"};
  // Initialised from status, which must be declared above this line so it is already constructed
  // when addPane runs.
  ui::StatusPane& pane = status.addPane("spPane", 0);
  ui::LayoutNode root;
  // Declared last, so it is destroyed first, before the model members whose widgets it holds.
  std::unique_ptr<QWidget> widget;
};

TEST_F(PageBuilderTest, EveryNodeGetsItsNamedWidget) {
  auto* groupBox = Find<QGroupBox>(*widget, "grpOptions");
  ASSERT_NE(groupBox, nullptr);
  // The title keeps the ampersand, while the accessible name is the caption with it removed.
  EXPECT_EQ(groupBox->title(), "&Options");
  EXPECT_EQ(groupBox->accessibleName(), "Options");
  EXPECT_NE(Find<QCheckBox>(*groupBox, "chkBox"), nullptr);
  EXPECT_NE(Find<QLineEdit>(*groupBox, "edtField"), nullptr);
  auto* panelView = Find<qtui::PanelView>(*widget, "rpActions");
  ASSERT_NE(panelView, nullptr);
  EXPECT_NE(Find<QPushButton>(*panelView, "sgbFirst"), nullptr);
  EXPECT_NE(Find<QListWidget>(*widget, "clbChecks"), nullptr);
  EXPECT_NE(Find<QTreeWidget>(*widget, "tvTree"), nullptr);
  auto* stack = Find<QStackedWidget>(*widget, "nbInner");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->count(), 2);
  EXPECT_NE(Find<QLabel>(*stack, "lblInner"), nullptr);
  EXPECT_NE(Find<QPushButton>(*stack, "xpbInner"), nullptr);
  auto* bar = Find<qtui::StatusBarView>(*widget, "sbStatus");
  ASSERT_NE(bar, nullptr);
  // Looks up the label the status bar built for the model pane, and returns null if it built none.
  EXPECT_NE(bar->pane(pane), nullptr);
}

TEST_F(PageBuilderTest, TextsShowAsQtShowsThem) {
  auto* button = Find<QPushButton>(*widget, "sgbFirst");
  EXPECT_EQ(button->text(), "&First");
  EXPECT_EQ(button->accessibleName(), "First");
  EXPECT_EQ(button->toolTip(), "The first");
  auto* label = Find<QLabel>(*widget, "lblNote");
  // The \r\n in the model text arrives as a single \n. Plain text format keeps '&' literal instead
  // of reading it as markup.
  EXPECT_EQ(label->text(), "Line one\nLine two & more");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(PageBuilderTest, ModelChangesShowLive) {
  auto* button = Find<QPushButton>(*widget, "xpbPlain");
  plain.setCaption("&Delete");
  plain.setEnabled(false);
  plain.setHint("Delete it");
  // The setters are checked with no event processing between them, so the widget must be updated
  // synchronously.
  EXPECT_EQ(button->text(), "&Delete");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), "Delete it");
  plain.setVisible(false);
  EXPECT_TRUE(button->isHidden());
  plain.setVisible(true);
  EXPECT_FALSE(button->isHidden());

  field.setText("changed");
  EXPECT_EQ(Find<QLineEdit>(*widget, "edtField")->text(), "changed");
  box.setChecked(true);
  EXPECT_TRUE(Find<QCheckBox>(*widget, "chkBox")->isChecked());
  note.setBold(true);
  EXPECT_TRUE(Find<QLabel>(*widget, "lblNote")->font().bold());
  inner.setActivePage("pgTwo");
  EXPECT_EQ(Find<QStackedWidget>(*widget, "nbInner")->currentIndex(), 1);
  tree.setSelectedIndex(1);
  EXPECT_EQ(Find<QTreeWidget>(*widget, "tvTree")->currentItem()->text(0), "Child");
  pane.setText("Scanning c:\\ ...");
  EXPECT_EQ(Find<QLabel>(*widget, "spPane")->text(), "Scanning c:\\ ...");
}

TEST_F(PageBuilderTest, PanelHeightFollowsTheModel) {
  auto* panelView = Find<qtui::PanelView>(*widget, "rpActions");
  EXPECT_EQ(panelView->maximumHeight(), QWIDGETSIZE_MAX);
  // A nonzero height fixes both minimum and maximum, and 0 lifts the maximum back to
  // QWIDGETSIZE_MAX.
  actions.setHeight(153);
  EXPECT_EQ(panelView->minimumHeight(), 153);
  EXPECT_EQ(panelView->maximumHeight(), 153);
  actions.setHeight(0);
  EXPECT_EQ(panelView->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(PageBuilderTest, RadioButtonsShowTheModelsPressedOne) {
  auto* firstView = Find<QPushButton>(*widget, "sgbFirst");
  auto* secondView = Find<QPushButton>(*widget, "sgbSecond");
  auto* plainView = Find<QPushButton>(*widget, "xpbPlain");
  EXPECT_TRUE(firstView->isCheckable());
  EXPECT_FALSE(plainView->isCheckable());
  EXPECT_TRUE(firstView->isChecked());

  // A click on the view moves the press to second in the model, and the view then unchecks first.
  secondView->click();
  EXPECT_TRUE(second.pressed());
  EXPECT_TRUE(secondView->isChecked());
  EXPECT_FALSE(firstView->isChecked());
  // Qt alone would release a checked button clicked again; the model keeps it pressed.
  secondView->click();
  EXPECT_TRUE(secondView->isChecked());
}

TEST_F(PageBuilderTest, UserActionsReachTheModel) {
  int clicks = 0;
  plain.onClick = [&] { ++clicks; };
  Find<QPushButton>(*widget, "xpbPlain")->click();
  EXPECT_EQ(clicks, 1);

  Find<QCheckBox>(*widget, "chkBox")->click();
  EXPECT_TRUE(box.checked());

  auto* edit = Find<QLineEdit>(*widget, "edtField");
  edit->selectAll();
  edit->insert("typed");  // as the keyboard does: textEdited follows
  EXPECT_EQ(field.text(), "typed");

  int labelClicks = 0;
  note.onClick = [&] { ++labelClicks; };
  Click(*Find<QLabel>(*widget, "lblNote"));
  EXPECT_EQ(labelClicks, 1);
}

TEST_F(PageBuilderTest, CheckListTicksAndSelectionReachTheModel) {
  auto* view = Find<QListWidget>(*widget, "clbChecks");
  ASSERT_EQ(view->count(), 2);
  EXPECT_EQ(view->item(1)->checkState(), Qt::Checked);
  std::vector<int> ticked;
  checks.onClickCheck = [&](int index) { ticked.push_back(index); };
  // Ticking from the view calls onClickCheck once with the item's index, 0 here, and updates the
  // model.
  view->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(checks.checked(0));
  EXPECT_EQ(ticked, std::vector<int>{0});
  view->setCurrentRow(1);
  EXPECT_EQ(checks.selectedIndex(), 1);

  ui::UncheckAll(checks);
  EXPECT_EQ(view->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(view->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(ticked.size(), 1u);  // the program's own marks run no callback
  // The appended item takes index 2 and starts checked, as the second argument asks.
  checks.addItem("Three", true);
  ASSERT_EQ(view->count(), 3);
  EXPECT_EQ(view->item(2)->text(), "Three");
  EXPECT_EQ(view->item(2)->checkState(), Qt::Checked);
}

TEST_F(PageBuilderTest, ADisabledCheckListKeepsItsMarks) {
  auto* view = Find<QListWidget>(*widget, "clbChecks");
  checks.setEnabled(false);
  // With the list disabled, a tick made on the view is undone and the model keeps its mark.
  view->item(0)->setCheckState(Qt::Checked);
  EXPECT_FALSE(checks.checked(0));
  EXPECT_EQ(view->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(PageBuilderTest, TreeClicksReachTheModel) {
  auto* view = Find<QTreeWidget>(*widget, "tvTree");
  int clicks = 0;
  tree.onClick = [&] { ++clicks; };
  QTreeWidgetItem* child = view->topLevelItem(0)->child(0);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(view->topLevelItem(0)->isExpanded());
  // Emits the signal directly, as a mouse click on the item would, without needing item geometry.
  Q_EMIT view->itemClicked(child, 0);
  EXPECT_EQ(tree.selectedIndex(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view->currentItem(), child);
}

// A text that breaks its own lines, in a column.
class BrokenLinesTest : public qt_testing::QtTest {
 protected:
  // The label carries its own line break, which the page may keep or drop depending on width.
  ui::Label label{"lblBroken", "The first line of the text\r\nthe second"};
  ui::LayoutNode root = column({item(label)});
};

TEST_F(BrokenLinesTest, KeepsItsOwnLinesWhereTheyFitAndRunsTogetherWhereTheyDoNot) {
  std::unique_ptr<QWidget> page(qtui::BuildLayout(root, nullptr, {}));
  auto* view = Find<QLabel>(*page, "lblBroken");
  // The pixel width of the longer line, in the font the label really uses.
  const int longest = view->fontMetrics().horizontalAdvance("The first line of the text");
  // Forty pixels wider than the longer line, enough to show both lines unwrapped.
  page->resize(longest + 40, 200);
  page->show();
  // Lets the resize and show events run so the label can rework its text.
  QTest::qWait(5);
  EXPECT_EQ(view->text(), "The first line of the text\nthe second");

  // Wrapped as it stands, the first line would end short of the second.
  page->resize(longest * 2 / 3, 200);
  QTest::qWait(5);
  // Too narrow for the first line, so the break becomes a space and the text wraps as one
  // paragraph.
  EXPECT_EQ(view->text(), "The first line of the text the second");
  // However the text wraps, the label is as tall as its height-for-width at its current width.
  EXPECT_GE(view->height(), view->heightForWidth(view->width()));

  page->resize(longest + 40, 200);
  QTest::qWait(5);
  EXPECT_EQ(view->text(), "The first line of the text\nthe second");
}

TEST_F(BrokenLinesTest, AWindowThatMayChangeSizeStartsWideEnoughForTheLines) {
  // The window asks for 60 by 40, far narrower than the label's first line. The view is expected
  // to widen to fit that line and still keep at least the asked height.
  ui::Window window{"wndNarrow", 60, 40};
  window.content = root;
  qtui::WindowView view(window, nullptr, {});
  const int longest = view.findChild<QLabel*>("lblBroken")
                          ->fontMetrics()
                          .horizontalAdvance("The first line of the text");
  EXPECT_GE(view.width(), longest);
  EXPECT_GE(view.height(), 40);
}

}  // namespace
