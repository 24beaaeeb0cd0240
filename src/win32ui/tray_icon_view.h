#pragma once

#include <functional>

#include "ui/signal.h"
#include "ui/tray_icon.h"
#include "win32ui/gdi.h"
#include "win32ui/windows_api.h"

namespace win32ui {

// The notification-area icon (Shell_NotifyIconA): the drawn emblem, hinted and shown as the
// model says; a double-click is the model's. It has no menu. It comes back when the task bar is
// made again (Explorer restarted).
class TrayIconView {
 public:
  explicit TrayIconView(ui::TrayIcon& tray);
  ~TrayIconView();
  TrayIconView(const TrayIconView&) = delete;
  TrayIconView& operator=(const TrayIconView&) = delete;

  // Whether the icon stands in the notification area (the shell may have none).
  bool inTray() const { return added_; }
  // The window that takes the icon's messages.
  HWND hwnd() const { return hwnd_; }

  // Runs when the icon came into the tray or left it.
  std::function<void()> onPlaced;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void apply();
  NOTIFYICONDATAA data() const;

  ui::TrayIcon& tray_;
  Icon icon_;
  HWND hwnd_ = nullptr;
  bool added_ = false;
  UINT taskbarCreated_ = 0;
  ui::Connection connection_;
};

}  // namespace win32ui
