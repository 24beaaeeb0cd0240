#pragma once

#include <memory>

#include "ui/popup_menu.h"
#include "ui/signal.h"
#include "win32ui/windows_api.h"

namespace win32ui {

// A pop-up menu, made from the model's items each time it opens at the mouse cursor. The chosen
// item runs once the menu is gone, as a handler of its own.
class PopupMenuView {
 public:
  // `owner` is the window the menu belongs to while it is open.
  PopupMenuView(ui::PopupMenu& menu, HWND owner);
  PopupMenuView(const PopupMenuView&) = delete;
  PopupMenuView& operator=(const PopupMenuView&) = delete;

  // The menu the model has now, for a caller that shows it itself.
  HMENU build() const;
  // The item of a command `build` gave it, or null.
  ui::MenuItem* itemOf(UINT command) const;

 private:
  void popup();

  ui::PopupMenu& model_;
  HWND owner_;
  // The items chosen and not yet run belong to a menu that still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ui::Connection connection_;
};

}  // namespace win32ui
