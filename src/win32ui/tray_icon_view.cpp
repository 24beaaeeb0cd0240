/*
 * Keeps a shell notification-area icon in line with the TrayIcon model. A hidden top-level window
 * owns the icon: its procedure gets the icon's mouse messages and the shell's broadcast that the
 * task bar was made again. apply adds, modifies or deletes the icon from the model's visibility
 * and added_, and calls onPlaced only when the icon's presence changed. The destructor removes the
 * icon before destroying its window.
 */
#include "win32ui/tray_icon_view.h"

#include <shellapi.h>

#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/drawn_art.h"

namespace win32ui {

namespace {

const char* TrayWindowClass() {
  // The class is registered once, on the first call, and its name is kept for every later window.
  static const char* name = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SparvaneTray";
    RegisterClassExA(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

}  // namespace

TrayIconView::TrayIconView(ui::TrayIcon& tray)
    : tray_(tray), icon_(DrawnAppIcon(GetSystemMetrics(SM_CXSMICON))) {
  // A top-level window that is never shown: the shell's broadcast that the task bar was made
  // again reaches top-level windows only.
  hwnd_ = CreateWindowExA(0, TrayWindowClass(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  // The object pointer is stored before the procedure is swapped in, and Proc checks it for null,
  // so messages during creation go to DefWindowProcA.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayIconView::Proc));
  // 0 when registration fails; Proc ignores the message then.
  taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
  connection_ = tray_.changed.connect([this] { apply(); });
  apply();
}

TrayIconView::~TrayIconView() {
  if (added_) {
    NOTIFYICONDATAA icon = data();
    Shell_NotifyIconA(NIM_DELETE, &icon);
  }
  DestroyWindow(hwnd_);
}

NOTIFYICONDATAA TrayIconView::data() const {
  NOTIFYICONDATAA icon{};
  // The size every Windows since 2000 takes.
  icon.cbSize = NOTIFYICONDATAA_V2_SIZE;
  icon.hWnd = hwnd_;
  // The window and this fixed id together name the icon in every call.
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = WM_APP_TRAY;
  icon.hIcon = icon_.get();
  // Copied with truncation to the tip buffer's size, always terminated.
  lstrcpynA(icon.szTip, DisplayText(tray_.hint()).c_str(), sizeof(icon.szTip));
  return icon;
}

void TrayIconView::apply() {
  NOTIFYICONDATAA icon = data();
  const bool wasAdded = added_;
  if (tray_.visible()) {
    if (added_) {
      Shell_NotifyIconA(NIM_MODIFY, &icon);
    } else {
      // added_ becomes true only if the shell took the icon, so a failed add is tried again at the
      // next apply.
      added_ = Shell_NotifyIconA(NIM_ADD, &icon) != FALSE;
    }
  } else if (added_) {
    Shell_NotifyIconA(NIM_DELETE, &icon);
    added_ = false;
  }
  // onPlaced runs only on a change, and only if it is set.
  if (added_ != wasAdded && onPlaced) onPlaced();
}

LRESULT CALLBACK TrayIconView::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TrayIconView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && msg == WM_APP_TRAY) {
    // The low word of lParam holds the mouse message.
    if (LOWORD(lParam) == WM_LBUTTONDBLCLK) ui::CallModel([self] { self->tray_.doubleClick(); });
    return 0;
  }
  if (self && msg == self->taskbarCreated_ && self->taskbarCreated_ != 0) {
    // The icons went with the old task bar.
    self->added_ = false;
    self->apply();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace win32ui
