/*
 * Mirrors the model's flat node list, where each node names its parent's index, into a tree
 * control, and mirrors the model's selection too. The whole tree is rebuilt only when the node
 * texts differ from those last shown, and the selection is put in line after that. mirroring_
 * marks changes made here, so their notifications are not passed back. Mouse and keyboard
 * selection changes and clicks call the model's click, and pressSelected_ keeps one press from
 * clicking twice.
 */
#include "win32ui/tree_view_widget.h"

#include "ui/model_call.h"
#include "ui/scoped_value.h"
#include "win32ui/display_text.h"

namespace win32ui {

namespace {

// Each item's lParam holds the node index given at insertion; a null item or a failed lookup gives
// -1.
int IndexOf(HWND tree, HTREEITEM item) {
  if (!item) return -1;
  TVITEMA data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data))) return -1;
  return static_cast<int>(data.lParam);
}

}  // namespace

TreeViewWidget::TreeViewWidget(ui::TreeView& tree, HWND parent, const BuildOptions& options)
    : View(&tree), tree_(tree) {
  attach(MakeControlWindow(
      parent, WC_TREEVIEWA,
      WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
      WS_EX_CLIENTEDGE));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(ProgramFont(options.font)), FALSE);
  apply();
}

void TreeViewWidget::nameAfter(const std::string& label) {
  if (tree_.caption().empty()) SetWindowTextA(hwnd(), WithoutMnemonics(label).c_str());
}

void TreeViewWidget::mirror() {
  // Set for this call only, so selection notifications sent while rebuilding are ignored.
  ui::ScopedValue mirroring(mirroring_, true);
  std::vector<std::string> texts;
  for (const ui::TreeView::Node& node : tree_.nodes()) texts.push_back(node.text);
  // Only the texts are compared; with the same texts the items are kept.
  if (texts != shownTexts_) {
    // Deleting TVI_ROOT removes every item.
    SendMessageA(hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    items_.clear();
    for (int i = 0; i < tree_.count(); ++i) {
      const ui::TreeView::Node& node = tree_.nodes()[static_cast<std::size_t>(i)];
      std::string text = DisplayText(node.text);
      TVINSERTSTRUCTA insert{};
      // A parent must come before its children, since its handle is looked up in items_ by index;
      // a negative parent puts the node at the root.
      insert.hParent = node.parent < 0 ? TVI_ROOT : items_[static_cast<std::size_t>(node.parent)];
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT | TVIF_PARAM;
      insert.item.pszText = text.data();
      // The node's index is stored with the item, for IndexOf to read back.
      insert.item.lParam = i;
      items_.push_back(reinterpret_cast<HTREEITEM>(
          SendMessageA(hwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert))));
    }
    // Expanding after all the inserts, once each item's children exist.
    for (HTREEITEM item : items_) {
      SendMessageA(hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
    shownTexts_ = std::move(texts);
  }
  // A selection outside the items gives null, which clears the control's selection.
  const int selected = tree_.selectedIndex();
  HTREEITEM wanted = selected >= 0 && static_cast<std::size_t>(selected) < items_.size()
                         ? items_[static_cast<std::size_t>(selected)]
                         : nullptr;
  const auto current =
      reinterpret_cast<HTREEITEM>(SendMessageA(hwnd(), TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (current != wanted) {
    SendMessageA(hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(wanted));
  }
}

void TreeViewWidget::click(int index) {
  if (index < 0 || index >= tree_.count()) return;
  ui::CallModel([this, index] { tree_.click(index); });
  // After the model's call, the control is brought back in line with whatever selection the model
  // now holds.
  if (live()) apply();
}

bool TreeViewWidget::notify(NMHDR& header, LRESULT&) {
  // Changes made while mirroring, or after the view is gone, are not the user's.
  if (!live() || mirroring_) return false;
  switch (header.code) {
    case TVN_SELCHANGEDA: {
      const auto& change = reinterpret_cast<NMTREEVIEWA&>(header);
      // Only the user's changes count; changes made in code have another action.
      if (change.action != TVC_BYMOUSE && change.action != TVC_BYKEYBOARD) return false;
      // The mouse press's own NM_CLICK, which follows, must then not click again.
      pressSelected_ = change.action == TVC_BYMOUSE;
      click(IndexOf(hwnd(), change.itemNew.hItem));
      return false;
    }
    case NM_CLICK: {
      // A click on the node already selected opens its page again.
      const bool alreadyClicked = pressSelected_;
      pressSelected_ = false;
      if (alreadyClicked) return false;
      // Where the mouse was when it was let go.
      const DWORD at = GetMessagePos();
      TVHITTESTINFO hit{};
      hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
      ScreenToClient(hwnd(), &hit.pt);
      auto item = reinterpret_cast<HTREEITEM>(
          SendMessageA(hwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // Only a hit on the item itself counts, not on its buttons or the empty space.
      if (item && (hit.flags & TVHT_ONITEM)) click(IndexOf(hwnd(), item));
      return false;
    }
    default:
      return false;
  }
}

}  // namespace win32ui
