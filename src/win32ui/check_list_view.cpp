/*
 * Shows a CheckList model in a header-less report list view, whose rows, texts and marks come
 * through the VirtualList row overrides. mirror takes a snapshot of the model's texts and marks
 * and compares it with the last one. A difference redraws the rows; otherwise only the selection
 * is updated. arrange runs after placing and when the items change, and picks between one wide
 * column and LVS_LIST columns from the measured items and the client size. User ticks and
 * selections go back to the model through toggle and choose.
 */
#include "win32ui/check_list_view.h"

#include <algorithm>

#include "win32ui/display_text.h"

namespace win32ui {

namespace {

constexpr int kColumnGap = 12;
// The check box and the gaps around it, before an item's text.
constexpr int kMarkRoom = 24;

}  // namespace

CheckListView::CheckListView(ui::CheckList& list, HWND parent, const BuildOptions& options)
    : VirtualList(list, parent, options, LVS_REPORT | LVS_NOCOLUMNHEADER), list_(list) {
  // The single column starts 100 wide; arrange sets its real width once the window is placed.
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 100;
  SendMessageA(hwnd(), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  showCheckBoxes();
  apply();
}

void CheckListView::nameAfter(const std::string& label) {
  // The window text comes from the label only when the model's caption is empty.
  if (list_.caption().empty()) SetWindowTextA(hwnd(), WithoutMnemonics(label).c_str());
}

void CheckListView::mirror() {
  std::vector<std::string> items;
  std::vector<bool> marks;
  for (const ui::CheckList::Item& item : list_.items()) {
    items.push_back(item.text);
    marks.push_back(item.checked);
  }
  // Rows are redrawn when either the texts or the marks differ. With both equal, only the
  // selection can have changed.
  const bool sameItems = items == shownItems_;
  if (!sameItems || marks != shownMarks_) {
    shownItems_ = std::move(items);
    shownMarks_ = std::move(marks);
    showRows();
  } else {
    showSelection();
  }
  // A tick leaves the columns as they are: only other items or other room change them.
  if (!sameItems) arrange();
}

void CheckListView::toggle(int row) {
  // A row at or beyond the model's count is ignored.
  if (row < list_.count()) list_.toggle(row);
}

void CheckListView::choose(int row) {
  // Only rows inside the model are passed on as a selection.
  if (row >= 0 && row < list_.count()) list_.select(row);
}

void CheckListView::place(const RECT& area) {
  MoveWindowTo(hwnd(), area);
  arrange();
}

void CheckListView::arrange() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  int widest = 0;
  for (const std::string& item : shownItems_) {
    widest = std::max(widest, MeasureText(font_, DisplayText(item)).width + kMarkRoom);
  }
  // With no row to measure, the height is estimated from the font and the small icon size, plus 2.
  int rowHeight = std::max(LineHeight(font_), GetSystemMetrics(SM_CYSMICON)) + 2;
  if (!shownItems_.empty()) {
    RECT item{};
    item.left = LVIR_BOUNDS;
    // With rows present, the first row's bounds give the height the list view really uses, never
    // below 1, so the division below never sees zero.
    if (SendMessageA(hwnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item))) {
      rowHeight = std::max<int>(item.bottom - item.top, 1);
    }
  }
  const int count = static_cast<int>(shownItems_.size());
  bool columns = false;
  // Columns are only considered when one column would overflow. For example, 30 rows of 18 pixels
  // in a client 200 high and 600 wide give 11 per column and 3 columns. With a widest item of 120,
  // those need 3 × 132 = 396 ≤ 600, so the list flows into columns.
  if (count * rowHeight > client.bottom) {
    const int perColumn = std::max(1, static_cast<int>(client.bottom) / rowHeight);
    const int needed = (count + perColumn - 1) / perColumn;
    columns = needed * (widest + kColumnGap) <= client.right;
  }
  const LONG style = GetWindowLongA(hwnd(), GWL_STYLE);
  // Only the view-type bits change, and the style is written back only when it differs.
  const LONG wanted = (style & ~LVS_TYPEMASK) | (columns ? LVS_LIST : LVS_REPORT);
  if (wanted != style) SetWindowLongA(hwnd(), GWL_STYLE, wanted);
  // One column takes the list's width; in columns, each is as wide as the widest item.
  const int width =
      columns ? widest + kColumnGap : std::max(static_cast<int>(client.right), widest);
  // Setting the same width again is skipped.
  if (SendMessageA(hwnd(), LVM_GETCOLUMNWIDTH, 0, 0) != width) {
    SendMessageA(hwnd(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
  }
}

}  // namespace win32ui
