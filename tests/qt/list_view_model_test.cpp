
/*
 * Tests the model that presents a ui::ListView to Qt item views. Single-row adds and removals turn
 * into Qt's row signals, while a batch, a clear, a set of removals or new columns each turn into
 * one reset. Check state moves both ways, and MakeListViewWidget keeps the widget's current row
 * and the list's selected index in step. Announcements records every signal the model sends. The
 * fixture's members depend on one another: the model reads the list and the recorder listens to
 * the model.
 */
#include <QIcon>
#include <QItemSelectionModel>
#include <QTreeView>
#include <memory>

#include "qt/list_view_model.h"
#include "qt/list_view_widget.h"
#include "qt_app.h"
#include "ui/list_view.h"

namespace {

// Builds a two-cell row whose cells fit the fixture's Name and Size columns.
ui::ListRow Row(std::string name, std::string size, bool checked = false) {
  ui::ListRow row;
  row.cells = {std::move(name), std::move(size)};
  row.checked = checked;
  return row;
}

// Counts what Qt's views hear from the model.
struct Announcements {
  explicit Announcements(QAbstractItemModel& model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [this](const QModelIndex&, int first, int last) {
                       inserted.push_back({first, last});
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [this](const QModelIndex&, int first, int last) {
                       removed.push_back({first, last});
                     });
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& from, const QModelIndex&) { changed.push_back(from.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
  }
  std::vector<std::pair<int, int>> inserted, removed;
  std::vector<int> changed;
  int resets = 0;
};

class ListViewModelTest : public qt_testing::QtTest {
 protected:
  ListViewModelTest() {
    // The true on Size gives its cells right alignment, as the TextAlignmentRole check below
    // shows.
    list.setColumns({{"Name", 200}, {"Size", 80, true}});
    list.setCheckBoxes(true);
    heard.resets = 0;  // the set-up's own
  }

  // Members are built in this order, so the model already exists when the recorder connects to it.
  // All three exist before the constructor body changes the columns.
  ui::ListView list{"lvFiles"};
  qtui::ListViewModel model{list};
  Announcements heard{model};
};

TEST_F(ListViewModelTest, RowsAddedOneByOneAreInsertedWhereTheyGo) {
  list.addRow(Row("b.tmp", "4"));
  list.addRow(Row("c.tmp", "8", true));
  list.insertRow(0, Row("a.tmp", "1"));
  // The two appends land at rows 0 and 1, and the insert at row 0 is reported as {0, 0} again
  // rather than as a shift of the rows below.
  EXPECT_EQ(heard.inserted, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 0}}));
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "a.tmp");
  EXPECT_EQ(model.data(model.index(2, 1)).toString(), "8");
  EXPECT_EQ(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // Only the first column carries a check box.
  EXPECT_FALSE(model.data(model.index(0, 1), Qt::CheckStateRole).isValid());
  EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Size");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));

  // The rows are a, b, c, so removing row 1 takes b out and c moves up to row 1.
  list.removeRow(1);
  EXPECT_EQ(heard.removed, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "c.tmp");
}

TEST_F(ListViewModelTest, ABatchIsOneReset) {
  list.beginUpdate();
  for (int i = 0; i < 10000; ++i) list.addRow(Row("f" + std::to_string(i), "1"));
  EXPECT_EQ(model.rowCount(), 0);  // Qt hears nothing until the batch ends
  list.endUpdate();
  EXPECT_EQ(heard.resets, 1);
  // Rows added during a batch send no insert signals at all; the reset is the only signal.
  EXPECT_TRUE(heard.inserted.empty());
  ASSERT_EQ(model.rowCount(), 10000);
  EXPECT_EQ(model.data(model.index(9999, 0)).toString(), "f9999");

  // Clearing the list is a second reset rather than one removal per row.
  list.clear();
  EXPECT_EQ(heard.resets, 2);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ListViewModelTest, RemovingASetOfRowsIsOneResetAndTheSelectionStaysOnItsRow) {
  for (const char* name : {"a", "b", "c", "d", "e"}) list.addRow(Row(name, "1"));
  std::unique_ptr<QTreeView> view(qtui::MakeListViewWidget(list, nullptr));
  // Row 3 is d.
  list.setSelectedIndex(3);
  // Only the resets caused by the removal are counted.
  heard.resets = 0;

  // Rows a, c and e go and b, d remain, so d moves from row 3 to row 1 and the widget's current
  // row follows it.
  list.removeRows({0, 2, 4});

  EXPECT_EQ(heard.resets, 1);
  EXPECT_TRUE(heard.removed.empty());
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "d");
  EXPECT_EQ(view->currentIndex().row(), 1);
  EXPECT_EQ(view->model()->rowCount(), 2);
}

// A removal takes rows out one by one from the bottom up: the selection stays on its own row, and
// the selected row's going leaves nothing selected (Qt would move to a neighbour on its own).
TEST_F(ListViewModelTest, RowsTakenOutOneByOneLeaveTheSelectionToTheList) {
  for (const char* name : {"a", "b", "c", "d", "e"}) list.addRow(Row(name, "1"));
  std::unique_ptr<QTreeView> view(qtui::MakeListViewWidget(list, nullptr));
  list.setSelectedIndex(1);

  // Removing from the bottom up keeps each index pointing at the row it named before any removal.
  for (int row : {4, 3, 2}) list.removeRow(row);
  EXPECT_EQ(heard.removed, (std::vector<std::pair<int, int>>{{4, 4}, {3, 3}, {2, 2}}));
  EXPECT_EQ(heard.resets, 0);
  EXPECT_EQ(list.selectedIndex(), 1);
  EXPECT_EQ(view->currentIndex().row(), 1);

  // Row 1 is the selected b, so afterwards nothing is selected even though a remains.
  list.removeRow(1);
  EXPECT_EQ(list.selectedIndex(), -1);
  EXPECT_FALSE(view->selectionModel()->hasSelection());
  ASSERT_EQ(view->model()->rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "a");
}

TEST_F(ListViewModelTest, TickingABoxIsTheUsersToggle) {
  list.addRow(Row("a.tmp", "1"));
  list.addRow(Row("b.tmp", "2"));
  std::vector<int> toggled;
  list.onItemChecked = [&](int index) { toggled.push_back(index); };

  // A tick from the view sets the list's state, calls onItemChecked with the row and reports that
  // row as changed.
  EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(list.checked(1));
  EXPECT_EQ(toggled, std::vector<int>{1});
  EXPECT_EQ(heard.changed, std::vector<int>{1});
  // Asking for the state a row already has is no click.
  EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(toggled.size(), 1u);

  // A disabled list refuses the tick: setData returns false and the row stays unchecked.
  list.setEnabled(false);
  EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(list.checked(0));
}

TEST_F(ListViewModelTest, TheProgramsOwnChangesShow) {
  list.addRow(Row("a.tmp", "1"));
  list.setChecked(0, true);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  list.setRow(0, Row("renamed.tmp", "3"));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "renamed.tmp");
  // setChecked and setRow each report row 0 once.
  EXPECT_EQ(heard.changed, (std::vector<int>{0, 0}));

  list.setColumns({{"Only", 100}});
  EXPECT_EQ(heard.resets, 1);
  EXPECT_EQ(model.columnCount(), 1);
  // With check boxes off, no cell has a check state at all.
  list.setCheckBoxes(false);
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
}

TEST_F(ListViewModelTest, TheWidgetSelectsAndActivatesThroughTheModel) {
  for (const char* name : {"a", "b", "c"}) list.addRow(Row(name, "1"));
  std::unique_ptr<QTreeView> view(qtui::MakeListViewWidget(list, nullptr));
  EXPECT_EQ(view->objectName(), "lvFiles");
  EXPECT_TRUE(view->uniformRowHeights());
  // The widget takes its column widths from the list's column definitions.
  EXPECT_EQ(view->columnWidth(0), 200);

  // A current row set in the widget reaches the list, and the list's own selection reaches the
  // widget.
  view->selectionModel()->setCurrentIndex(view->model()->index(2, 0),
                                          QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(list.selectedIndex(), 2);
  list.setSelectedIndex(1);
  EXPECT_EQ(view->currentIndex().row(), 1);

  int activated = -1;
  list.onActivate = [&](int index) { activated = index; };
  // A double-click on any column activates its row, and also selects that row in both places.
  Q_EMIT view->doubleClicked(view->model()->index(0, 1));
  EXPECT_EQ(activated, 0);
  EXPECT_EQ(list.selectedIndex(), 0);
  EXPECT_EQ(view->currentIndex().row(), 0);
}

// The drive lists: a column widens to show its longest text whole, never narrower than given,
// and drive pictures show even without an icon theme.
TEST_F(ListViewModelTest, AShortListShowsWholeTextsAndDrivePictures) {
  // Name is given 20 pixels, less than its text needs, while Size is given 300, more than its text
  // needs.
  list.setColumns({{"Name", 20}, {"Size", 300, true}, {"Free", 40, true}});
  list.setIconNames({"drive-harddisk", "no-such-icon"});
  std::unique_ptr<QTreeView> view(qtui::MakeListViewWidget(list, nullptr));
  ui::ListRow row = Row("Local Disk (C:) with a long label", "264,212,084 KB");
  // Image index 0 picks drive-harddisk from the icon names set above.
  row.imageIndex = 0;
  list.addRow(row);
  // The label must fit in the widened column, so the column is compared with most of its text.
  EXPECT_GT(view->columnWidth(0),
            view->fontMetrics().horizontalAdvance("Local Disk (C:) with a long"));
  EXPECT_EQ(view->columnWidth(1), 300);
  const QVariant icon = model.data(model.index(0, 0), Qt::DecorationRole);
  ASSERT_TRUE(icon.canConvert<QIcon>());
  EXPECT_FALSE(icon.value<QIcon>().isNull());
}

}  // namespace
