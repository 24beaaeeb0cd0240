/*
 * Serves a model list to Qt's table views, reading each cell, check mark, icon and alignment from
 * the list when asked. It keeps its own copies of the row count, columns, check-box flag and icons
 * as Qt was last told of them. The list's signals, connected in the constructor, change those
 * copies only inside Qt's matching begin and end calls. A check set from the view goes to the
 * model as a toggle.
 */
#include "qt/list_view_model.h"

#include "qt/display_text.h"
#include "qt/model_call.h"
#include "qt/named_icons.h"

namespace qtui {

namespace {

// Widths are not compared, so a change of widths alone does not reset the model.
bool SameColumns(const std::vector<ui::ListColumn>& a, const std::vector<ui::ListColumn>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].caption != b[i].caption || a[i].alignRight != b[i].alignRight) return false;
  }
  return true;
}

}  // namespace

ListViewModel::ListViewModel(ui::ListView& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
  shownColumns_ = list_.columns();
  shownCheckBoxes_ = list_.checkBoxes();
  shownIconNames_ = list_.iconNames();
  // icons_ is indexed like shownIconNames_, so a row's imageIndex picks its icon.
  for (const std::string& name : shownIconNames_) icons_.push_back(NamedIcon(name));
  shownRows_ = list_.rowCount();
  connections_.push_back(
      list_.rowsInserted.connect([this](int first, int count) { onRowsInserted(first, count); }));
  connections_.push_back(
      list_.rowsRemoved.connect([this](int first, int count) { onRowsRemoved(first, count); }));
  connections_.push_back(list_.rowChanged.connect([this](int row) { onRowChanged(row); }));
  connections_.push_back(list_.rowsReset.connect([this] { onReset(); }));
  connections_.push_back(list_.changed.connect([this] { onListChanged(); }));
}

int ListViewModel::columns() const {
  // A list with no columns still shows one, so every row has a place for its first cell.
  return qMax(1, static_cast<int>(shownColumns_.size()));
}

int ListViewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

int ListViewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns();
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
  // Both counts are checked, since the list may already hold fewer rows than Qt has heard of until
  // its removal is announced.
  if (!index.isValid() || index.row() >= list_.rowCount() || index.row() >= shownRows_) return {};
  const ui::ListRow& row = list_.row(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      if (column < row.cells.size()) return DisplayText(row.cells[column]);
      return {};
    case Qt::CheckStateRole:
      if (column == 0 && shownCheckBoxes_) return row.checked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::DecorationRole:
      if (column == 0 && row.imageIndex >= 0 &&
          static_cast<std::size_t>(row.imageIndex) < icons_.size()) {
        return icons_[static_cast<std::size_t>(row.imageIndex)];
      }
      return {};
    case Qt::TextAlignmentRole:
      if (column < shownColumns_.size() && shownColumns_[column].alignRight) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return {};
    default:
      return {};
  }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0) return {};
  const auto column = static_cast<std::size_t>(section);
  if (column >= shownColumns_.size()) return {};
  if (role == Qt::DisplayRole) return DisplayText(shownColumns_[column].caption);
  if (role == Qt::TextAlignmentRole && shownColumns_[column].alignRight) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0 && shownCheckBoxes_) result |= Qt::ItemIsUserCheckable;
  return result;
}

bool ListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the first column's check state can be set; any other edit is refused.
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
  const int row = index.row();
  const bool wanted = value.toInt() == Qt::Checked;
  bool done = false;
  CallModel([&] {
    // The list is toggled only where its mark differs; the result is false if the row has gone or
    // the toggle leaves it with another mark.
    if (row < list_.rowCount() && list_.checked(row) != wanted) list_.toggle(row);
    done = row < list_.rowCount() && list_.checked(row) == wanted;
  });
  return done;
}

void ListViewModel::onRowsInserted(int first, int count) {
  // With first 5 and count 3, Qt hears of rows 5 to 7.
  beginInsertRows({}, first, first + count - 1);
  shownRows_ += count;
  endInsertRows();
}

void ListViewModel::onRowsRemoved(int first, int count) {
  // removingRows_ is true only between these calls, while Qt may move the current row off the rows
  // that go.
  removingRows_ = true;
  beginRemoveRows({}, first, first + count - 1);
  shownRows_ -= count;
  endRemoveRows();
  removingRows_ = false;
}

void ListViewModel::onRowChanged(int row) {
  Q_EMIT dataChanged(index(row, 0), index(row, columns() - 1));
}

void ListViewModel::onReset() {
  beginResetModel();
  shownRows_ = list_.rowCount();
  endResetModel();
}

void ListViewModel::onListChanged() {
  if (!SameColumns(shownColumns_, list_.columns())) {
    beginResetModel();
    shownColumns_ = list_.columns();
    shownCheckBoxes_ = list_.checkBoxes();
    shownRows_ = list_.rowCount();
    endResetModel();
  } else {
    shownColumns_ = list_.columns();  // widths only
  }
  // After a reset above, the check-box flag already matches, so this runs for changed icon names,
  // or for a check-box change with the columns unchanged.
  if (shownCheckBoxes_ != list_.checkBoxes() || shownIconNames_ != list_.iconNames()) {
    shownCheckBoxes_ = list_.checkBoxes();
    shownIconNames_ = list_.iconNames();
    icons_.clear();
    for (const std::string& name : shownIconNames_) icons_.push_back(NamedIcon(name));
    // Every shown cell is refreshed, since any row's check mark or icon may have changed.
    if (shownRows_ > 0) Q_EMIT dataChanged(index(0, 0), index(shownRows_ - 1, columns() - 1));
  }
}

}  // namespace qtui
