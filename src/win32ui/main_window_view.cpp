/*
 * Runs the frameless main window: a popup window with rounded corners that paints its own title
 * band, left column, content box and outline. Child views, namely two notebooks, the title
 * buttons, the web label and the status bar, are placed in rectangles that AreasOf computes from
 * the model's width and height. The window state follows the model: model changes call
 * applyWindowState, while the user's minimize and restore come back through WM_SIZE and CallModel.
 * applying_ keeps the window's own ShowWindow calls from being reported back to the model. Proc
 * finds the instance in GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY and hands it every
 * message in between.
 */
#include "win32ui/main_window_view.h"

#include <string>

#include "ui/main_window_metrics.h"
#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/drawn_art.h"
#include "win32ui/fonts.h"
#include "win32ui/keyboard.h"
#include "win32ui/label_view.h"
#include "win32ui/palette.h"
#include "win32ui/title_button.h"

namespace win32ui {

namespace {

using namespace ui::main_window_metrics;
// Each title button is 20 pixels high from this top.
constexpr int kTitleButtonTop = 13;

struct Areas {
  RECT title, left, leftStack, webMark, right, rightHeader, rightStack, status;
};

// The status bar stands 5 pixels above the bottom, and the content ends 5 pixels above it. The web
// mark takes the foot of the left column, and the left pages sit 6 pixels inside that column and
// end 4 pixels above the mark.
Areas AreasOf(int width, int height) {
  Areas a;
  const int statusTop = height - 5 - kStatusHeight;
  const int contentBottom = statusTop - 5;
  a.title = {0, 0, width, kTitleHeight};
  a.left = {kMargin, kContentTop, kMargin + kLeftWidth, contentBottom};
  a.webMark = {a.left.left, a.left.bottom - kWebMarkHeight, a.left.right, a.left.bottom};
  a.leftStack = {a.left.left + 6, a.left.top + 6, a.left.right - 6, a.webMark.top - 4};
  a.right = {a.left.right + kGap, kContentTop, width - kMargin, contentBottom};
  a.rightHeader = {a.right.left + 1, a.right.top + 1, a.right.right - 1,
                   a.right.top + 1 + kPageHeaderHeight};
  // Set in from the box, so that its rounded corners show.
  a.rightStack = {a.right.left + 4, a.rightHeader.bottom + 1, a.right.right - 4,
                  a.right.bottom - 6};
  a.status = {kMargin, statusTop, width - kMargin, statusTop + kStatusHeight};
  return a;
}

std::string WebHost() {
  std::string host = app::kWebAddress;
  // A leading scheme and a single trailing slash are removed, so only the host is drawn.
  for (const char* scheme : {"https://", "http://"}) {
    if (host.rfind(scheme, 0) == 0) host.erase(0, std::char_traits<char>::length(scheme));
  }
  if (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

// RoundRect takes the corner ellipse's size, hence twice the radius. A null fill selects
// NULL_BRUSH, so only the outline is drawn. The pen is declared first, so it outlives its
// selection into the DC.
void RoundedBox(HDC dc, const RECT& area, int radius, COLORREF border, HBRUSH fill) {
  Pen pen(CreatePen(PS_SOLID, 1, border));
  Selected selectedPen(dc, pen.get());
  Selected selectedBrush(dc, fill ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
  RoundRect(dc, area.left, area.top, area.right, area.bottom, 2 * radius, 2 * radius);
}

void Text(HDC dc, const std::string& text, RECT area, HFONT font, COLORREF colour, UINT flags) {
  Selected selected(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // DT_NOPREFIX draws '&' as it is instead of as an underline.
  DrawProgramText(dc, text, area, flags | DT_NOPREFIX | DT_SINGLELINE);
}

}  // namespace

const char* MainWindowView::WindowClass() {
  // The static's initializer registers the class only once per process, after ViewWindowClass has
  // set up the common controls.
  static const char* name = [] {
    ViewWindowClass();  // the common controls, registered
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &MainWindowView::Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "SparvaneMainWindow";
    RegisterClassExA(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

MainWindowView::MainWindowView(app::TForm1& form)
    : form_(form), bodyBrush_(SolidBrush(palette::kWindow)) {
  // AnswerChild uses this colour and brush when children ask what their background is.
  surface_ = {palette::kWindow, bodyBrush_.get()};
  const int width = form_.Form1.width();
  const int height = form_.Form1.height();
  // No frame: the system menu and the minimize box give Alt+F4, Alt+Space and the task bar's
  // minimize and restore.
  hwnd_ = CreateWindowExA(
      WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, WindowClass(), form_.Form1.caption().c_str(),
      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, width,
      height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  // The region reaches one past the width and height, so the last pixel row and column stay in the
  // window. It is built from the model's size at creation.
  SetWindowRgn(
      hwnd_, CreateRoundRectRgn(0, 0, width + 1, height + 1, 2 * kCornerRadius, 2 * kCornerRadius),
      FALSE);
  // The icons are kept as members, so they outlive the window's use of them.
  bigIcon_ = DrawnAppIcon(GetSystemMetrics(SM_CXICON));
  smallIcon_ = DrawnAppIcon(GetSystemMetrics(SM_CXSMICON));
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  MarkForKeyboard(hwnd_);
  buildChrome();

  connections_.push_back(form_.Form1.changed.connect([this] {
    SetWindowTextIfChanged(hwnd_, form_.Form1.caption());
    applyWindowState();
  }));
  connections_.push_back(form_.Form1.broughtToFront.connect([this] {
    // A hidden or tray-parked window is not pushed to the front.
    if (!IsWindowVisible(hwnd_)) return;
    SetForegroundWindow(hwnd_);
  }));
  connections_.push_back(form_.Form1.closed.connect([this] {
    if (onClosed) onClosed();
  }));
  // The header text is drawn from the active page, so only the header area is repainted.
  connections_.push_back(form_.nbRight.pageChanged.connect([this] {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT header = AreasOf(client.right, client.bottom).rightHeader;
    InvalidateRect(hwnd_, &header, FALSE);
  }));
  // The children are placed before the first show, so they appear already laid out.
  layoutNow();
  applyWindowState();
}

MainWindowView::~MainWindowView() {
  // The model's signals are cut first, so none of them reaches a view that is being torn down.
  connections_.clear();
  if (hwnd_) DestroyWindow(hwnd_);
}

void MainWindowView::buildChrome() {
  const Areas areas = AreasOf(form_.Form1.width(), form_.Form1.height());
  // Made in the order Tab goes: the left column's pages, the right page, then the title band
  // and the web link, in their places' order.
  BuildOptions leftLook;
  leftLook.background = palette::kColumnPage;
  leftLook.flatButtons = true;
  leftLook.seeThrough = true;
  left_ = std::make_unique<NotebookView>(form_.nbLeft, hwnd_, leftLook);
  BuildOptions rightLook;
  right_ = std::make_unique<NotebookView>(form_.nbRight, hwnd_, rightLook, Margins{10, 8, 10, 8});

  auto help = std::make_unique<TitleButton>(form_.FlatButton1, TitleButton::Glyph::None, hwnd_);
  struct Chrome {
    ui::Button& button;
    TitleButton::Glyph glyph;
  };
  const Chrome glyphs[] = {{form_.ibMinimize, TitleButton::Glyph::Minimize},
                           {form_.ibMiniToTray, TitleButton::Glyph::MinimizeToTray},
                           {form_.ibClose, TitleButton::Glyph::Close}};
  std::vector<std::unique_ptr<TitleButton>> buttons;
  for (const Chrome& entry : glyphs) {
    buttons.push_back(std::make_unique<TitleButton>(entry.button, entry.glyph, hwnd_));
  }
  // The buttons are laid out right to left from x0 = width − kMargin − 4, so the close button ends
  // up rightmost. With each 20 wide: close spans x0−20..x0, tray x0−44..x0−24, minimize
  // x0−68..x0−48, and x ends at x0−72.
  int x = form_.Form1.width() - kMargin - 4;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    const int width = (*it)->preferredWidth();
    x -= width;
    (*it)->place({x, kTitleButtonTop, x + width, kTitleButtonTop + 20});
    x -= 4;
  }
  const int helpWidth = help->preferredWidth();
  // The help button ends 8 pixels left of the minimize button's gap; in the example above it ends
  // at x0−80.
  help->place({x - 8 - helpWidth, kTitleButtonTop, x - 8, kTitleButtonTop + 20});
  chrome_.push_back(std::move(help));
  for (auto& button : buttons) chrome_.push_back(std::move(button));

  std::unique_ptr<View> web = MakeLabelView(form_.lblWebSite, hwnd_, {}, Placement::InRow);
  web->place(areas.webMark);
  chrome_.push_back(std::move(web));

  status_ = std::make_unique<StatusBarView>(form_.sbStatusBar, hwnd_, BuildOptions{});
  menu_ = std::make_unique<PopupMenuView>(form_.PopupMenu1, hwnd_);
  tray_ = std::make_unique<TrayIconView>(form_.ctiTrayIcon);
  // The Hidden case depends on whether the tray icon is placed, so the state is applied again once
  // it is.
  tray_->onPlaced = [this] { applyWindowState(); };
}

void MainWindowView::layoutNow() {
  LayoutRequestTaken(hwnd_);
  // The areas come from the model's size, not from the client rectangle.
  const Areas areas = AreasOf(form_.Form1.width(), form_.Form1.height());
  left_->place(areas.leftStack);
  right_->place(areas.rightStack);
  status_->place(areas.status);
}

void MainWindowView::showOnRequest() {
  // A show request is handled as a double-click on the tray icon.
  ui::CallModel([this] { form_.ctiTrayIconDblClick(); });
}

bool MainWindowView::parkedInTray() const {
  return form_.Form1.state() == ui::WindowState::Hidden && !form_.Form1.taskbarButton();
}

void MainWindowView::placeOnFirstShow() {
  if (placed_) return;
  placed_ = true;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int width = form_.Form1.width();
  const int height = form_.Form1.height();
  // Centred in the work area only once. Example: a work area 1280 wide and a window 600 wide give
  // a left edge of 340; later shows keep wherever the window is.
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindowView::applyWindowState() {
  // Set around the ShowWindow calls, so the WM_SIZE messages they cause are not sent back to the
  // model.
  applying_ = true;
  switch (form_.Form1.state()) {
    case ui::WindowState::Hidden:
      // Without a notification area a window sent to the tray could never come back: it goes
      // to the task bar instead, and coming back from there counts as the tray's double-click.
      if (parkedInTray() && form_.ctiTrayIcon.visible() && !tray_->inTray()) {
        placeOnFirstShow();
        // Shown minimized without taking activation, and only when the window is not already
        // minimized and visible.
        if (!IsIconic(hwnd_) || !IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
      } else {
        ShowWindow(hwnd_, SW_HIDE);
      }
      break;
    case ui::WindowState::Normal:
      placeOnFirstShow();
      // A minimized window is restored and a hidden one shown; a visible normal window is left
      // alone.
      if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
      } else if (!IsWindowVisible(hwnd_)) {
        ShowWindow(hwnd_, SW_SHOW);
      }
      break;
    case ui::WindowState::Minimized:
      placeOnFirstShow();
      if (!IsIconic(hwnd_) || !IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOWMINIMIZED);
      break;
    case ui::WindowState::Closed:
      ShowWindow(hwnd_, SW_HIDE);
      break;
  }
  applying_ = false;
}

bool MainWindowView::requestClose() {
  // The model may refuse to close, so the result comes from reading the state again afterwards.
  if (form_.Form1.state() != ui::WindowState::Closed)
    ui::CallModel([this] { form_.Form1.close(); });
  return form_.Form1.state() == ui::WindowState::Closed;
}

LRESULT MainWindowView::hitTest(LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(hwnd_, &at);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The background moves the window; the page area does not.
  const RECT right = AreasOf(client.right, client.bottom).right;
  // Dragging anywhere outside the content box moves the window. The title buttons are child
  // windows and answer their own hit tests.
  return PtInRect(&right, at) ? HTCLIENT : HTCAPTION;
}

void MainWindowView::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const Areas areas = AreasOf(client.right, client.bottom);

  // Body and title band.
  PaintVerticalGradient(dc, {0, kTitleHeight, client.right, client.bottom}, palette::kWindow,
                        RGB(0xd3, 0xdc, 0xee));
  PaintVerticalGradient(dc, areas.title, palette::kBrightBlue, palette::kDeepBlue);
  Brush accent = SolidBrush(palette::kAccent);
  const RECT rule{0, kTitleHeight - 2, client.right, kTitleHeight};
  FillRect(dc, &rule, accent.get());
  PaintEmblem(dc, 14, 9, 28);
  Text(dc, form_.Form1.caption(), {52, 0, 412, kTitleHeight - 2},
       ProgramFont({.bold = true, .pixels = 18}), palette::kWhite, DT_VCENTER | DT_LEFT);

  // Left column, with the web mark under its pages.
  {
    // SaveDC and RestoreDC undo the clip, so later drawing is not clipped to the column.
    const int saved = SaveDC(dc);
    ClipToRoundRect(dc, areas.left, 7);
    PaintVerticalGradient(dc, areas.left, RGB(0xee, 0xf2, 0xfa), palette::kColumn);
    RestoreDC(dc, saved);
  }
  RoundedBox(dc, areas.left, 7, palette::kLine, nullptr);
  Pen line(CreatePen(PS_SOLID, 1, palette::kLine));
  {
    Selected pen(dc, line.get());
    MoveToEx(dc, areas.webMark.left + 10, areas.webMark.top, nullptr);
    LineTo(dc, areas.webMark.right - 10, areas.webMark.top);
  }
  PaintEmblem(dc, areas.webMark.left + 12, areas.webMark.top + 10, 22);
  Text(dc, WebHost(),
       {areas.webMark.left + 42, areas.webMark.top, areas.webMark.right - 4, areas.webMark.bottom},
       ProgramFont({.pixels = 11}), palette::kDeepBlue, DT_VCENTER | DT_LEFT);

  // Content area with the right page's header.
  Brush white = SolidBrush(palette::kWhite);
  RoundedBox(dc, areas.right, 7, palette::kLine, white.get());
  {
    const int saved = SaveDC(dc);
    // The clip reaches 7 pixels below the header, so the rounding of radius 6 falls outside it and
    // only the header's top corners come out rounded.
    ClipToRoundRect(dc,
                    {areas.rightHeader.left, areas.rightHeader.top, areas.rightHeader.right,
                     areas.rightHeader.bottom + 7},
                    6);
    PaintVerticalGradient(dc, areas.rightHeader, RGB(0xe9, 0xf0, 0xfc), palette::kWhite);
    RestoreDC(dc, saved);
  }
  PaintHorizontalGradient(dc,
                          {areas.rightHeader.left + 12, areas.rightHeader.bottom - 2,
                           areas.rightHeader.right - 12, areas.rightHeader.bottom},
                          palette::kBrightBlue, palette::kWhite);
  // No header text is drawn while no page is active.
  if (form_.nbRight.activeIndex() >= 0) {
    Text(dc, DisplayText(form_.nbRight.activePage().header()),
         {areas.rightHeader.left + 16, areas.rightHeader.top, areas.rightHeader.right - 12,
          areas.rightHeader.bottom - 2},
         ProgramFont({.bold = true, .pixels = 16}), palette::kDeepBlue, DT_VCENTER | DT_LEFT);
  }

  // The outline last, over everything drawn.
  RoundedBox(dc, {0, 0, client.right, client.bottom}, kCornerRadius, palette::kDeepBlue, nullptr);
}

LRESULT CALLBACK MainWindowView::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages before WM_NCCREATE find no instance and go to DefWindowProcA.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<MainWindowView*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindowView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // Both links are cleared, so later messages and the destructor no longer reach the destroyed
    // window.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  return self->handle(msg, wParam, lParam);
}

LRESULT MainWindowView::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (AnswerChild(msg, wParam, lParam, surface_, result)) return result;
  switch (msg) {
    case WM_NCHITTEST: {
      // Results outside the client area are kept; only hits inside it are split between dragging
      // and the page area.
      const LRESULT hit = DefWindowProcA(hwnd_, msg, wParam, lParam);
      return hit == HTCLIENT ? hitTest(lParam) : hit;
    }
    case WM_ERASEBKGND:
      // paint covers the whole client area into a buffer, so erasing is skipped.
      return 1;
    case WM_PAINT: {
      PaintDc paintDc(hwnd_);
      BufferedDc buffer(paintDc.get(), paintDc.area());
      paint(buffer.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_APP_LAYOUT:
      layoutNow();
      return 0;
    case WM_APP_SHOW:
      showOnRequest();
      return 0;
    case WM_CLOSE:
      requestClose();
      return 0;
    case WM_QUERYENDSESSION:
      // The end of the session closes the window as its close button does; a close the window's
      // query refuses keeps the session.
      return requestClose() ? TRUE : FALSE;
    case WM_SIZE:
      // Minimize reaches the model only from Normal. A restore brings a tray-parked window back
      // through the tray's double-click, and otherwise restores a minimized one.
      if (!applying_) {
        ui::CallModel([this, wParam] {
          const ui::WindowState state = form_.Form1.state();
          if (wParam == SIZE_MINIMIZED) {
            if (state == ui::WindowState::Normal) form_.Form1.minimize();
          } else if (wParam == SIZE_RESTORED) {
            if (parkedInTray()) {
              // Back from the task bar, standing in for the missing tray.
              form_.ctiTrayIcon.doubleClick();
            } else if (state == ui::WindowState::Minimized) {
              form_.Form1.restore();
            }
          }
        });
      }
      return 0;
    case WM_COMMAND:
      // A command with no control handle and IDOK, as Enter produces under dialog key handling,
      // presses the focused control.
      if (lParam == 0 && LOWORD(wParam) == IDOK) PressFocused(hwnd_);
      return 0;
    case WM_ACTIVATE:
      focus_.activated(hwnd_, wParam);
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace win32ui
