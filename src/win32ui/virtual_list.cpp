/*
 * Base for owner-data list views: the control keeps only a row count, and asks for texts, images
 * and check marks through LVN_GETDISPINFO, which are answered from rowCount, cellText, rowImage
 * and rowChecked. showRows and showSelection push the model's state into the control. The user's
 * selection changes are gathered into one posted WM_APP_RUN and passed to choose. Clicks and Space
 * on check boxes call toggle, and double-clicks call activate. mirroring_ marks the control
 * changes made here, so they are not taken as the user's.
 */
#include "win32ui/virtual_list.h"

#include "ui/model_call.h"
#include "ui/scoped_value.h"
#include "win32ui/display_text.h"

namespace win32ui {

namespace {

// State image 1 is shown as unchecked and 2 as checked in the list's check-box images.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

}  // namespace

VirtualList::VirtualList(ui::Control& control, HWND parent, const BuildOptions& options,
                         DWORD style)
    : View(&control), font_(ProgramFont(options.font)) {
  attach(MakeControlWindow(parent, WC_LISTVIEWA,
                           WS_VISIBLE | WS_TABSTOP | LVS_OWNERDATA | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | style,
                           WS_EX_CLIENTEDGE));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Double buffering keeps a repaint of the whole list from flickering.
  const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
  SendMessageA(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
  // The marks are the model's: the list asks for them with the texts.
  SendMessageA(hwnd(), LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
}

void VirtualList::showCheckBoxes() {
  // The style is changed only when the check boxes' presence differs.
  const DWORD wanted = checkBoxes() ? LVS_EX_CHECKBOXES : 0;
  const auto current = static_cast<DWORD>(SendMessageA(hwnd(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  if ((current & LVS_EX_CHECKBOXES) != wanted) {
    SendMessageA(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, wanted);
  }
}

void VirtualList::showRows() {
  const int count = rowCount();
  // The count is set only when it differs, with LVSICF_NOSCROLL keeping the scroll position; any
  // selection notices it sends are marked as mirroring.
  if (SendMessageA(hwnd(), LVM_GETITEMCOUNT, 0, 0) != count) {
    ui::ScopedValue mirroring(mirroring_, true);
    SendMessageA(hwnd(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
  }
  // The rows' content may change while their count stays the same, so the list is repainted in any
  // case.
  InvalidateRect(hwnd(), nullptr, FALSE);
  showSelection();
}

int VirtualList::shownSelection() const {
  // Searching from -1 gives the first selected row, or -1 when none is selected.
  return static_cast<int>(
      SendMessageA(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void VirtualList::showSelection() {
  const int wanted = modelSelection();
  if (shownSelection() == wanted) return;
  ui::ScopedValue mirroring(mirroring_, true);
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Index -1 applies the state to every row; with state 0 this clears all selection and focus.
  SendMessageA(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (wanted >= 0 && wanted < rowCount()) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(wanted),
                 reinterpret_cast<LPARAM>(&state));
    // Scrolls until the whole row is in view.
    SendMessageA(hwnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(wanted), FALSE);
  }
}

// The list moves its selection in steps (off the old row, onto the new one), each announced:
// the model hears of the selection once the steps are done.
void VirtualList::selectionMoved() {
  // One posted message serves every step of a move; its own changes are never posted.
  if (mirroring_ || selectionPending_) return;
  selectionPending_ = true;
  PostMessageA(hwnd(), WM_APP_RUN, 0, 0);
}

bool VirtualList::message(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  if (msg != WM_APP_RUN) return false;
  result = 0;
  // Cleared first, so a change made by choose posts again.
  selectionPending_ = false;
  const int row = shownSelection();
  // The model hears only of a row that differs from its own selection.
  if (row != modelSelection()) ui::CallModel([this, row] { choose(row); });
  // The model may keep or pick another row, so its selection is shown back.
  if (live()) showSelection();
  return true;
}

bool VirtualList::notify(NMHDR& header, LRESULT& result) {
  if (!live()) return false;
  switch (header.code) {
    case LVN_GETDISPINFOA: {
      LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
      // Requests for rows beyond the model's count are answered with nothing filled in.
      if (item.iItem < 0 || item.iItem >= rowCount()) return true;
      if (item.mask & LVIF_TEXT) {
        // Kept in a member, since the control reads the pointer after the handler returns; it
        // stays valid until the next request.
        cell_ = DisplayText(cellText(item.iItem, item.iSubItem));
        item.pszText = cell_.data();
      }
      if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) item.iImage = rowImage(item.iItem);
      if ((item.mask & LVIF_STATE) && checkBoxes()) {
        // Only the state image bits are replaced; the other state bits are kept.
        item.state =
            (item.state & ~LVIS_STATEIMAGEMASK) | (rowChecked(item.iItem) ? kChecked : kUnchecked);
        item.stateMask |= LVIS_STATEIMAGEMASK;
      }
      return true;
    }
    case LVN_ODFINDITEMA:
      // -1 reports no match, so typing in the list finds no row.
      result = -1;
      return true;
    case NM_CLICK: {
      const auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
      if (!checkBoxes()) return false;
      LVHITTESTINFO hit{};
      hit.pt = click.ptAction;
      const int row =
          static_cast<int>(SendMessageA(hwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // Only a click on a row's check box toggles it.
      if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
        ui::CallModel([this, row] { toggle(row); });
        // The row is redrawn so its check mark shows the model's new value.
        if (live()) SendMessageA(hwnd(), LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
      }
      return false;
    }
    case NM_DBLCLK: {
      const auto& click = reinterpret_cast<NMITEMACTIVATE&>(header);
      if (click.iItem >= 0) ui::CallModel([this, row = click.iItem] { activate(row); });
      return false;
    }
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<NMLVKEYDOWN&>(header);
      // Space toggles the focused row, and only in lists with check boxes.
      if (key.wVKey != VK_SPACE || !checkBoxes()) return false;
      const int row = static_cast<int>(
          SendMessageA(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      if (row >= 0) {
        ui::CallModel([this, row] { toggle(row); });
        if (live()) SendMessageA(hwnd(), LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
      }
      return false;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
      // Only a change in the selected bit counts; focus changes alone are ignored.
      if ((change.uChanged & LVIF_STATE) &&
          ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) {
        selectionMoved();
      }
      return false;
    }
    case LVN_ODSTATECHANGED: {
      const auto& change = reinterpret_cast<NMLVODSTATECHANGE&>(header);
      // Owner-data lists report a change over a range of rows this way.
      if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) selectionMoved();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace win32ui
