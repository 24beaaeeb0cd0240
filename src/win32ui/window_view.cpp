/*
 * Builds and drives one top-level Win32 window for a model window. The constructor registers the
 * class once and creates the window with the default procedure. It then installs Proc with a
 * pointer back to the view, builds the content layout, and follows the model's caption and state
 * through signal connections. Model changes reach the window through applyState. User actions from
 * the title bar, the keyboard and sizing go back to the model through ui::CallModel, and the
 * applying_ flag keeps the two directions from echoing each other.
 */
#include "win32ui/window_view.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/drawn_art.h"
#include "win32ui/keyboard.h"
#include "win32ui/page_builder.h"

namespace win32ui {

namespace {

const char* WindowClass() {
  // The class is registered once per process, on the first call; later calls return the stored
  // name.
  static const char* name = [] {
    ViewWindowClass();  // the common controls, registered
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Messages sent during CreateWindowExA go to the default procedure, because the view's pointer
    // is not stored yet.
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "SparvaneWindow";
    RegisterClassExA(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

DWORD StyleOf(const WindowOptions& options) {
  // A window of fixed size is a dialog: a title bar with its close button.
  return options.fixedSize ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
}

}  // namespace

WindowView::WindowView(ui::Window& window, HWND owner, WindowOptions options)
    : window_(window),
      owner_(owner),
      options_(options),
      brush_(SolidBrush(options.build.background)) {
  surface_ = {options_.build.background, brush_.get()};
  const SIZE frame = frameFor(window_.width(), window_.height());
  hwnd_ =
      CreateWindowExA(WS_EX_CONTROLPARENT, WindowClass(), DisplayText(window_.caption()).c_str(),
                      StyleOf(options_) | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, frame.cx,
                      frame.cy, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The pointer is stored before the procedure is swapped, so Proc finds the view from its first
  // message on.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowView::Proc));
  bigIcon_ = DrawnAppIcon(GetSystemMetrics(SM_CXICON));
  smallIcon_ = DrawnAppIcon(GetSystemMetrics(SM_CXSMICON));
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  MarkForKeyboard(hwnd_);
  content_ = BuildLayout(window_.content, hwnd_, options_.build, options_.inset);

  // A window whose size may change starts large enough for its content, at the model's size
  // or more.
  if (!options_.fixedSize) {
    // For example, margin 12, model width 300 and content needing 400 give a client width of
    // max(300, 424) = 424.
    const int margins = 2 * options_.margin;
    const int width = std::max(window_.width(), content_->minimumWidth() + margins);
    const int height = std::max(window_.height(), content_->heightFor(width - margins) + margins);
    const SIZE grown = frameFor(width, height);
    SetWindowPos(hwnd_, nullptr, 0, 0, grown.cx, grown.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  connections_.push_back(window_.changed.connect([this] {
    SetWindowTextIfChanged(hwnd_, DisplayText(window_.caption()));
    applyState();
  }));
  connections_.push_back(window_.broughtToFront.connect([this] {
    if (IsWindowVisible(hwnd_)) SetForegroundWindow(hwnd_);
  }));
  layoutNow();
  applyState();
}

WindowView::~WindowView() {
  // Disconnected first, so no model signal reaches a view that is being torn down. The cleared
  // pointer sends any messages during DestroyWindow to the default procedure.
  connections_.clear();
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

SIZE WindowView::frameFor(int clientWidth, int clientHeight) const {
  RECT frame{0, 0, clientWidth, clientHeight};
  // Turns a client size into the outer window size for the same style and extended style.
  AdjustWindowRectEx(&frame, StyleOf(options_), FALSE, WS_EX_CONTROLPARENT);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void WindowView::layoutNow() {
  LayoutRequestTaken(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int m = options_.margin;
  // The max keeps the content rectangle from inverting: a client 20 wide with margin 12 gives left
  // 12 and right max(8, 12) = 12.
  content_->place({m, m, std::max<int>(client.right - m, m), std::max<int>(client.bottom - m, m)});
}

void WindowView::placeOnShow() {
  RECT over{};
  if (window_.placement() == ui::WindowPlacement::OwnerCenter && owner_ &&
      IsWindowVisible(owner_) && !IsIconic(owner_)) {
    GetWindowRect(owner_, &over);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
  }
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The window is centred over the owner or over the work area. For an area from 0 to 1920 and a
  // frame 400 wide, left is (0 + 1920 - 400) / 2 = 760.
  SetWindowPos(hwnd_, nullptr, (over.left + over.right - width) / 2,
               (over.top + over.bottom - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowView::applyState() {
  // While this flag is set, the WM_SIZE that these ShowWindow calls cause is not reported back to
  // the model.
  applying_ = true;
  switch (window_.state()) {
    case ui::WindowState::Normal:
      if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
      } else if (!IsWindowVisible(hwnd_)) {
        placeOnShow();
        ShowWindow(hwnd_, SW_SHOW);
      }
      break;
    case ui::WindowState::Minimized:
      // A hidden window is placed before it appears, minimized or not, so a later restore shows it
      // centred.
      if (!IsWindowVisible(hwnd_)) placeOnShow();
      if (!IsIconic(hwnd_)) ShowWindow(hwnd_, SW_SHOWMINIMIZED);
      break;
    case ui::WindowState::Hidden:
    case ui::WindowState::Closed:
      ShowWindow(hwnd_, SW_HIDE);
      break;
  }
  applying_ = false;
}

LRESULT CALLBACK WindowView::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<WindowView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // There is no view yet, or the destructor has already cleared it.
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return self->handle(msg, wParam, lParam);
}

LRESULT WindowView::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Child-control messages that AnswerChild takes, given this window's surface, are answered
  // before the cases below.
  if (AnswerChild(msg, wParam, lParam, surface_, result)) return result;
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush_.get());
      // A nonzero result tells Windows the background is erased.
      return 1;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush_.get());
      return 0;
    }
    case WM_APP_LAYOUT:
      layoutNow();
      return 0;
    case WM_SIZE:
      // Only size changes the user made, such as minimizing from the title bar, update the model's
      // state.
      if (!applying_) {
        ui::CallModel([this, wParam] {
          if (wParam == SIZE_MINIMIZED && window_.state() == ui::WindowState::Normal) {
            window_.minimize();
          } else if (wParam == SIZE_RESTORED && window_.state() == ui::WindowState::Minimized) {
            window_.restore();
          }
        });
      }
      // A minimized window has no client area to lay out.
      if (wParam != SIZE_MINIMIZED) layoutNow();
      return 0;
    case WM_GETMINMAXINFO: {
      // content_ is built after Proc is installed; until then the default limits stand.
      if (!content_) break;
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
      const int margins = 2 * options_.margin;
      const SIZE least = frameFor(content_->minimumWidth() + margins,
                                  content_->minimumHeightFor(content_->minimumWidth()) + margins);
      limits.ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_CLOSE:
      // Closing it from its title bar hides it.
      if (window_.state() != ui::WindowState::Closed) ui::CallModel([this] { window_.hide(); });
      // Returning without calling DefWindowProcA keeps the window from being destroyed.
      return 0;
    case WM_COMMAND:
      // This is a command with no control window behind it. IDCANCEL clicks the model's escape
      // button if it has one, and IDOK presses the focused control.
      if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
        if (ui::Button* escape = window_.escapeButton) ui::CallModel([escape] { escape->click(); });
      } else if (lParam == 0 && LOWORD(wParam) == IDOK) {
        PressFocused(hwnd_);
      }
      return 0;
    case WM_ACTIVATE: {
      // A window with a button for Escape is a dialog: that button has the focus first.
      HWND escape =
          window_.escapeButton ? FindControlWindow(hwnd_, window_.escapeButton->name()) : nullptr;
      focus_.activated(hwnd_, wParam, escape);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

}  // namespace win32ui
