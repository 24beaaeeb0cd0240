/*
 * Keeps a list's rows, columns and selection and announces each change. Single inserts, removals
 * and edits get precise signals, bulk removals and clears a reset, and while beginUpdate is in
 * effect each row change only sets resetPending_ until the outermost endUpdate emits one reset.
 * The selected index is shifted with inserts and removals so it keeps pointing at the same row, or
 * becomes -1 when that row goes. The user-action methods do nothing on a disabled list and run
 * through RunHandler, so errors from their callbacks are reported like other handlers' errors.
 */
#include "ui/list_view.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"

namespace ui {

void ListView::setColumns(std::vector<ListColumn> columns) {
  columns_ = std::move(columns);
  notify();
}

void ListView::setCheckBoxes(bool checkBoxes) {
  if (checkBoxes == checkBoxes_) return;
  checkBoxes_ = checkBoxes;
  notify();
}

void ListView::setViewStyle(ListViewStyle style) {
  if (style == style_) return;
  style_ = style;
  notify();
}

void ListView::setIconNames(std::vector<std::string> names) {
  iconNames_ = std::move(names);
  notify();
}

const ListRow& ListView::row(int index) const {
  if (index < 0 || index >= rowCount()) {
    // Index 5 in a three-row list throws "List index out of bounds (5)".
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return rows_[static_cast<std::size_t>(index)];
}

ListRow& ListView::rowAt(int index) {
  // Reuses row's bounds check to give a writable reference.
  return const_cast<ListRow&>(row(index));
}

void ListView::announceReset() {
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowsReset.emit();
  }
}

int ListView::addRow(ListRow row) {
  int index = rowCount();
  insertRow(index, std::move(row));
  return index;
}

void ListView::insertRow(int index, ListRow row) {
  // An index equal to rowCount is allowed and appends.
  if (index < 0 || index > rowCount()) throw std::out_of_range("List index out of bounds");
  rows_.insert(static_cast<std::size_t>(index), std::move(row));
  // A selection at or after the insertion point moves down with its row: selected 2, insert at 2,
  // selected becomes 3.
  if (selected_ >= index) ++selected_;
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowsInserted.emit(index, 1);
  }
}

void ListView::insertRows(int index, std::vector<ListRow> rows) {
  if (index < 0 || index > rowCount()) throw std::out_of_range("List index out of bounds");
  // An empty insert announces nothing.
  if (rows.empty()) return;
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    rows_.insert(static_cast<std::size_t>(index + i), std::move(rows[static_cast<std::size_t>(i)]));
  }
  if (selected_ >= index) selected_ += count;
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowsInserted.emit(index, count);
  }
}

void ListView::removeRow(int index) {
  // Called only for its bounds check, so a bad index throws before anything changes.
  row(index);
  rows_.erase(static_cast<std::size_t>(index));
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowsRemoved.emit(index, 1);
  }
}

void ListView::removeRows(std::vector<int> indices) {
  // Sorting and removing duplicates lets callers pass any order: {4, 1, 4} becomes {1, 4}.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  if (indices.empty()) return;
  // With the indices sorted, checking the first and last checks them all, before any row is
  // dropped.
  row(indices.front());
  row(indices.back());
  // One compaction: each kept row moves once.
  std::size_t next = 0;  // the next index to drop
  int kept = 0;
  int selected = selected_;
  // Trace: five rows, indices {1, 3}, row 4 selected; rows 0, 2 and 4 are kept and the selection
  // becomes 2.
  rows_.keepIf([&](std::size_t i) {
    const bool drop = next < indices.size() && static_cast<std::size_t>(indices[next]) == i;
    if (drop) {
      ++next;
      // Dropping the selected row clears the selection.
      if (selected_ == static_cast<int>(i)) selected = -1;
      return false;
    }
    if (selected_ == static_cast<int>(i)) selected = kept;
    ++kept;
    return true;
  });
  selected_ = selected;
  announceReset();
}

void ListView::setRow(int index, ListRow row) {
  rowAt(index) = std::move(row);
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowChanged.emit(index);
  }
}

void ListView::clear() {
  // Clearing an empty list announces nothing and leaves the selection as it is.
  if (rows_.empty()) return;
  rows_.clear();
  selected_ = -1;
  announceReset();
}

void ListView::setChecked(int index, bool checked) {
  ListRow& target = rowAt(index);
  // Setting a mark to its current state announces nothing.
  if (target.checked == checked) return;
  target.checked = checked;
  if (updating_ > 0) {
    resetPending_ = true;
  } else {
    rowChanged.emit(index);
  }
}

void ListView::endUpdate() {
  // An unmatched endUpdate throws instead of letting the counter go negative.
  if (updating_ == 0) throw std::logic_error("endUpdate without beginUpdate");
  // Only the outermost end emits, and only when a change was held back.
  if (--updating_ == 0 && resetPending_) {
    resetPending_ = false;
    rowsReset.emit();
  }
}

void ListView::setSelectedIndex(int index) {
  // -1 needs no check; any other index must exist, or the call throws before the selection
  // changes.
  if (index != -1) row(index);
  if (index == selected_) return;
  selected_ = index;
  notify();
}

void ListView::toggle(int index) {
  if (!enabled()) return;
  // Capturing by reference works because RunHandler runs the handler before returning.
  RunHandler([&] {
    setChecked(index, !checked(index));
    if (onItemChecked) onItemChecked(index);
  });
}

void ListView::select(int index) {
  if (!enabled()) return;
  RunHandler([&] {
    setSelectedIndex(index);
    if (onSelect) onSelect();
  });
}

void ListView::activate(int index) {
  if (!enabled()) return;
  RunHandler([&] {
    setSelectedIndex(index);
    if (onActivate) onActivate(index);
  });
}

}  // namespace ui

namespace ui {

void ListView::openContextMenu(int index) {
  // A disabled list or one without a menu ignores the request.
  if (!enabled() || contextMenu == nullptr) return;
  // Over no row, the current selection stays.
  if (index >= 0) setSelectedIndex(index);
  contextMenu->popupAtCursor();
}

}  // namespace ui
