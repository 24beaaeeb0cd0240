/*
 * Mirrors a model list in the system's virtual list view and keeps its columns fitted. The model's
 * signals for inserted, removed, changed and reset rows update the row count and redraw the
 * window, and most of them then remeasure texts and refit the columns. mirror copies the view
 * style, columns, check boxes, icons and selection from the model to the window. While a list has
 * at most kMeasuredRows rows, measureRows keeps in needed_ the widest text of each column, and
 * fitColumns weighs that against the model's given widths. A context menu request is turned into a
 * row and passed to the model through CallModel.
 */
#include "win32ui/list_view_widget.h"

#include <algorithm>

#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/named_icons.h"

namespace win32ui {

namespace {

// Lists longer than this are never measured, so fitColumns keeps the model's given widths for
// them.
constexpr int kMeasuredRows = 200;
// Added to every measured text width, for both headings and cells.
constexpr int kCellPadding = 14;

// Widths are left out of the comparison, so a change of width alone refits the columns instead of
// rebuilding them.
bool SameColumns(const std::vector<ui::ListColumn>& a, const std::vector<ui::ListColumn>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].caption != b[i].caption || a[i].alignRight != b[i].alignRight) return false;
  }
  return true;
}

// ui::ListViewStyle::Report, and any value the switch does not name, falls through to LVS_REPORT.
DWORD StyleOf(ui::ListViewStyle style) {
  switch (style) {
    case ui::ListViewStyle::Icon:
      return LVS_ICON;
    case ui::ListViewStyle::SmallIcon:
      return LVS_SMALLICON;
    case ui::ListViewStyle::List:
      return LVS_LIST;
    case ui::ListViewStyle::Report:
      break;
  }
  return LVS_REPORT;
}

}  // namespace

ListViewWidget::ListViewWidget(ui::ListView& list, HWND parent, const BuildOptions& options)
    : VirtualList(list, parent, options, StyleOf(list.viewStyle())), list_(list) {
  // The menu is owned by the root window that holds this list, not by the list itself.
  if (list_.contextMenu) {
    menu_ = std::make_unique<PopupMenuView>(*list_.contextMenu, GetAncestor(hwnd(), GA_ROOT));
  }
  // Only the new rows are measured, because needed_ already holds the widest texts of the earlier
  // rows.
  keep(list_.rowsInserted.connect([this](int first, int count) {
    showRows();
    measureRows(first, count);
    fitColumns();
  }));
  // needed_ is not remeasured here, so columns keep the widths of texts from rows that are gone.
  keep(list_.rowsRemoved.connect([this](int, int) {
    showRows();
    // The last column reaches the edge again when the scroll bar has gone.
    fitColumns();
  }));
  // The first and last row are the same, so only that one row is redrawn.
  keep(list_.rowChanged.connect(
      [this](int row) { SendMessageA(hwnd(), LVM_REDRAWITEMS, static_cast<WPARAM>(row), row); }));
  // needed_ is emptied, so its size no longer matches the columns and measureRows starts again
  // from the headings and reads every row.
  keep(list_.rowsReset.connect([this] {
    showRows();
    needed_.clear();
    measureRows(0, list_.rowCount());
    fitColumns();
  }));
  apply();
  showRows();
  measureRows(0, list_.rowCount());
  fitColumns();  // rows made before the window was
}

ListViewWidget::~ListViewWidget() {
  if (icons_) ImageList_Destroy(icons_);
}

void ListViewWidget::nameAfter(const std::string& label) {
  // A caption from the model takes precedence; the label names the window only when the model
  // gives none.
  if (list_.caption().empty()) SetWindowTextA(hwnd(), WithoutMnemonics(label).c_str());
}

std::string ListViewWidget::cellText(int row, int column) const {
  const std::vector<std::string>& cells = list_.row(row).cells;
  const auto index = static_cast<std::size_t>(column);
  // Rows with fewer cells than there are columns show empty text in the extra columns.
  return index < cells.size() ? cells[index] : std::string();
}

void ListViewWidget::toggle(int row) {
  // Row numbers the window reports at or past the model's count are dropped.
  if (row < list_.rowCount()) list_.toggle(row);
}

void ListViewWidget::choose(int row) {
  // Picking the row that is already selected does not call the model again.
  if (row < list_.rowCount() && row != list_.selectedIndex()) list_.select(row);
}

void ListViewWidget::activate(int row) {
  if (row < list_.rowCount()) list_.activate(row);
}

void ListViewWidget::mirror() {
  showStyle();
  showColumns();
  showCheckBoxes();
  showIcons();
  // FALSE repaints the whole list without erasing it, so rows pick up new texts, checks and
  // images.
  InvalidateRect(hwnd(), nullptr, FALSE);
  showSelection();
}

void ListViewWidget::showStyle() {
  const LONG style = GetWindowLongA(hwnd(), GWL_STYLE);
  // Only the view-type bits are replaced, and the style is written only when it changes.
  const LONG wanted = (style & ~LVS_TYPEMASK) | static_cast<LONG>(StyleOf(list_.viewStyle()));
  if (wanted != style) SetWindowLongA(hwnd(), GWL_STYLE, wanted);
}

void ListViewWidget::showColumns() {
  const std::vector<ui::ListColumn>& columns = list_.columns();
  if (!SameColumns(columns, shownColumns_)) {
    // Deletes column 0 until the message fails, which empties the header.
    while (SendMessageA(hwnd(), LVM_DELETECOLUMN, 0, 0)) {
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string caption = DisplayText(columns[i].caption);
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
      // The first column keeps to the left, as Windows has it.
      column.fmt = columns[i].alignRight && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      column.cx = columns[i].width;
      column.pszText = caption.data();
      column.iSubItem = static_cast<int>(i);
      SendMessageA(hwnd(), LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    // With no model columns, an untitled column 100 pixels wide is added so the window still has
    // one.
    if (columns.empty()) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 100;
      SendMessageA(hwnd(), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    }
    shownColumns_ = columns;
    // The entries of needed_ belong to the old columns, so they are cleared and every row is
    // measured again.
    needed_.clear();
    measureRows(0, list_.rowCount());
    fitColumns();
  } else if (columns.size() == shownColumns_.size()) {
    bool widths = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      widths = widths || columns[i].width != shownColumns_[i].width;
    }
    shownColumns_ = columns;
    if (widths) fitColumns();
  }
}

void ListViewWidget::showIcons() {
  if (list_.iconNames() == shownIcons_) return;
  shownIcons_ = list_.iconNames();
  // The new list is set before the old one is destroyed, so the window never holds a destroyed
  // list. Images go in the order of the names, which the row's imageIndex counts in. An empty name
  // list sets no image list.
  HIMAGELIST old = icons_;
  icons_ = nullptr;
  if (!shownIcons_.empty()) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    icons_ = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK,
                              static_cast<int>(shownIcons_.size()), 0);
    for (const std::string& name : shownIcons_) {
      Icon icon = NamedIcon(name, size);
      ImageList_AddIcon(icons_, icon.get());
    }
  }
  SendMessageA(hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(icons_));
  if (old) ImageList_Destroy(old);
}

void ListViewWidget::place(const RECT& area) {
  MoveWindowTo(hwnd(), area);
  fitColumns();
}

void ListViewWidget::measureRows(int first, int count) {
  const std::vector<ui::ListColumn>& columns = list_.columns();
  if (list_.rowCount() > kMeasuredRows) return;
  // A column count that differs from needed_'s size starts from the heading widths and measures
  // all rows, whatever first and count asked for.
  if (needed_.size() != columns.size()) {
    needed_.clear();
    for (const ui::ListColumn& column : columns) {
      needed_.push_back(MeasureText(font_, DisplayText(column.caption)).width + kCellPadding);
    }
    first = 0;
    count = list_.rowCount();
  }
  int decoration = 0;
  // The first column also holds the check box and the icon, each one small-icon width plus 4. With
  // 16-pixel icons and both shown, a 80-pixel text needs 80 + 14 + 20 + 20 = 134.
  if (list_.checkBoxes()) decoration += GetSystemMetrics(SM_CXSMICON) + 4;
  if (!list_.iconNames().empty()) decoration += GetSystemMetrics(SM_CXSMICON) + 4;
  for (int row = first; row < first + count && row < list_.rowCount(); ++row) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int cell = MeasureText(font_, DisplayText(cellText(row, static_cast<int>(i)))).width +
                       kCellPadding + (i == 0 ? decoration : 0);
      needed_[i] = std::max(needed_[i], cell);
    }
  }
}

void ListViewWidget::fitColumns() {
  const std::vector<ui::ListColumn>& columns = list_.columns();
  if (columns.empty() || list_.viewStyle() != ui::ListViewStyle::Report) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  std::vector<int> widths;
  for (const ui::ListColumn& column : columns) widths.push_back(column.width);
  // Example: with a client width of 400, given widths 100 and 100, and needed widths 150 and 80,
  // roomy is 250, which fits, so the widths become 150 and 100. At a client width of 200 they
  // become 150 and 80 instead.
  if (list_.rowCount() <= kMeasuredRows && needed_.size() == columns.size()) {
    int roomy = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
      roomy += std::max(needed_[i], columns[i].width);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      widths[i] = roomy <= client.right ? std::max(needed_[i], columns[i].width) : needed_[i];
    }
  }
  int used = 0;
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) used += widths[i];
  // The last column fills the rest of the client width but never shrinks below its own width.
  // Example: 400 − 150 = 250.
  widths.back() = std::max(widths.back(), static_cast<int>(client.right) - used);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // Only widths that differ are sent, which avoids needless redraws.
    if (SendMessageA(hwnd(), LVM_GETCOLUMNWIDTH, i, 0) != widths[i]) {
      SendMessageA(hwnd(), LVM_SETCOLUMNWIDTH, i, MAKELPARAM(widths[i], 0));
    }
  }
}

bool ListViewWidget::message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg != WM_CONTEXTMENU) return VirtualList::message(msg, wParam, lParam, result);
  // Without a model menu the message is left unhandled.
  if (!list_.contextMenu) return false;
  int row = -1;
  // Windows gives -1 for a menu requested from the keyboard.
  if (lParam == -1) {
    row = shownSelection();  // from the keyboard: the selected row
  } else {
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd(), &hit.pt);
    // The hit test yields -1 when the point is on no row, and that value goes to the model as it
    // is.
    row = static_cast<int>(SendMessageA(hwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  }
  ui::CallModel([this, row] { list_.openContextMenu(row); });
  result = 0;
  return true;
}

}  // namespace win32ui
