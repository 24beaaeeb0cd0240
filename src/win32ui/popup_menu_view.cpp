#include "win32ui/popup_menu_view.h"

#include "win32ui/display_text.h"
#include "win32ui/later.h"

namespace win32ui {

namespace {

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using Menu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Commands are the items' places plus one: 0 is no choice.
constexpr UINT kFirstCommand = 1;

}  // namespace

PopupMenuView::PopupMenuView(ui::PopupMenu& menu, HWND owner) : model_(menu), owner_(owner) {
  // Shown without waiting for the handler that asked to finish its call: the menu's own loop
  // runs, and the chosen item runs as a handler of its own afterwards.
  connection_ = model_.popupRequested.connect([this] { popup(); });
}

HMENU PopupMenuView::build() const {
  HMENU menu = CreatePopupMenu();
  UINT command = kFirstCommand;
  for (const auto& entry : model_.items()) {
    const ui::MenuItem& item = *entry;
    const UINT id = command++;
    if (!item.visible()) continue;
    if (item.separator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT flags = MF_STRING | (item.enabled() ? MF_ENABLED : MF_GRAYED);
    AppendMenuA(menu, flags, id, DisplayText(item.caption()).c_str());
  }
  return menu;
}

ui::MenuItem* PopupMenuView::itemOf(UINT command) const {
  if (command < kFirstCommand || command - kFirstCommand >= model_.items().size()) return nullptr;
  return model_.items()[command - kFirstCommand].get();
}

void PopupMenuView::popup() {
  Menu menu(build());
  POINT at{};
  GetCursorPos(&at);
  // A menu closes when its owner is not in front, as a click elsewhere should close it.
  SetForegroundWindow(owner_);
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, owner_, nullptr));
  PostMessageA(owner_, WM_NULL, 0, 0);
  ui::MenuItem* item = itemOf(chosen);
  if (!item) return;
  RunLater([alive = std::weak_ptr<bool>(alive_), item] {
    if (alive.lock()) item->click();
  });
}

}  // namespace win32ui
