/*
 * Connects model controls to Win32 windows. View::attach stores the view in a window property,
 * subclasses the window, adds its tooltip, subscribes to the control's changed signal and applies
 * the model state. Windows of the shared view class send their children's WM_COMMAND, WM_NOTIFY,
 * WM_DRAWITEM and colour messages back to each child's View through AnswerChild. Layout requests
 * are merged per top-level window, through a property and one posted WM_APP_LAYOUT, until
 * LayoutRequestTaken clears the property. The subclass also tracks hovering and, on WM_NCDESTROY,
 * detaches the view so that later calls find no window.
 */
#include "win32ui/control_view.h"

#include <string>

#include "ui/model_call.h"
#include "win32ui/display_text.h"

namespace win32ui {

namespace {

constexpr char kViewProperty[] = "Sparvane.View";
constexpr char kLayoutPending[] = "Sparvane.LayoutPending";
constexpr char kTooltips[] = "Sparvane.Tooltips";
constexpr int kTooltipWidth = 400;

// The tooltip window of a top-level window, made when its first control asks.
HWND TooltipsOf(HWND root) {
  // One tooltip window serves each top-level window and is kept as a property of it.
  if (auto* tooltips = static_cast<HWND>(GetPropA(root, kTooltips))) return tooltips;
  HWND tooltips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
  if (!tooltips) return nullptr;
  // Hints with their own line breaks show them.
  SendMessageA(tooltips, TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);
  SetPropA(root, kTooltips, tooltips);
  return tooltips;
}

// The control's hint shows as its tooltip, asked for when the tip is about to show.
void AddTooltip(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // A top-level window gets no tooltip; only controls inside one do.
  if (!root || root == hwnd) return;
  HWND tooltips = TooltipsOf(root);
  if (!tooltips) return;
  TOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  // The tool is the control's own window, which the tooltip subclasses to see its mouse messages.
  // The text is asked for each time through TTN_GETDISPINFO.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = root;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool AnswerTooltip(NMHDR& header) {
  // The tooltip reads lpszText after this returns, so the text lives in a static until the next
  // request.
  static std::string text;
  auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
  // With TTF_IDISHWND, idFrom is the control's window. No view, or a view without a control, gives
  // an empty tip.
  View* view = ViewOf(reinterpret_cast<HWND>(header.idFrom));
  text = view && view->control() ? DisplayText(view->control()->hint()) : std::string();
  info.lpszText = text.data();
  return true;
}

LRESULT CALLBACK ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (View* view = ViewOf(hwnd)) {
    LRESULT result = 0;
    // Children's messages are handled first, using this view's surface for their colours.
    if (const Surface* own = view->surface();
        own && AnswerChild(msg, wParam, lParam, *own, result)) {
      return result;
    }
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
      case WM_CLOSE:
        // A multi-line edit field posts this to its parent on Escape; a page is not closed.
        return 0;
      case WM_PAINT: {
        PaintDc paint(hwnd);
        RECT client{};
        GetClientRect(hwnd, &client);
        // Painting goes through an off-screen buffer of the damaged area, and WM_ERASEBKGND erases
        // nothing, so the window is painted once per update.
        BufferedDc buffer(paint.get(), paint.area());
        view->paint(buffer.get(), client);
        return 0;
      }
      case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(hwnd, &client);
        // Paints straight into the given DC; PaintParentBackground of a see-through child relies
        // on this.
        view->paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
      }
      default:
        break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct Search {
  std::string_view name;
  HWND found = nullptr;
};

bool Named(HWND hwnd, std::string_view name) {
  View* view = ViewOf(hwnd);
  return view && view->name() == name;
}

BOOL CALLBACK SearchChild(HWND hwnd, LPARAM lParam) {
  auto& search = *reinterpret_cast<Search*>(lParam);
  // Returning FALSE stops the enumeration at the first match.
  if (!Named(hwnd, search.name)) return TRUE;
  search.found = hwnd;
  return FALSE;
}

}  // namespace

View::~View() {
  // A view that goes before its window leaves the window to itself.
  if (hwnd_) {
    RemoveWindowSubclass(hwnd_, &View::Subclass, 1);
    RemovePropA(hwnd_, kViewProperty);
  }
}

std::string_view View::name() const {
  return control_ ? std::string_view(control_->name()) : std::string_view();
}

bool View::shown() const {
  // A view without a control counts as shown.
  return control_ == nullptr || control_->visible();
}

void View::attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropA(hwnd_, kViewProperty, this);
  SetWindowSubclass(hwnd_, &View::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
  AddTooltip(hwnd_);
  // Every later change of the control reapplies its state to the window.
  if (control_) keep(control_->changed.connect([this] { apply(); }));
  // Starts at the current visibility, so the first apply asks for no layout.
  shownBefore_ = shown();
  apply();
}

void View::apply() {
  if (!hwnd_) return;
  if (control_) {
    // Enabled and visible are written only when they differ from the window's, so apply can run
    // often at little cost.
    if ((IsWindowEnabled(hwnd_) != FALSE) != control_->enabled()) {
      EnableWindow(hwnd_, control_->enabled() ? TRUE : FALSE);
    }
    const bool visible = control_->visible();
    if (((GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0) != visible) {
      ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    }
    // A change of visibility changes the layout, so a layout is requested.
    if (visible != shownBefore_) {
      shownBefore_ = visible;
      relayout();
    }
  }
  mirror();
}

void View::relayout() const {
  if (hwnd_) RequestLayout(hwnd_);
}

LRESULT CALLBACK View::Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR self) {
  auto* view = reinterpret_cast<View*>(self);
  switch (msg) {
    case WM_MOUSEMOVE:
      // The mouse is tracked once per entry, so that WM_MOUSELEAVE follows; the model hears
      // mouseEnter only on the first move.
      if (!view->hovered_) {
        view->hovered_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        if (ui::Control* control = view->control_)
          ui::CallModel([control] { control->mouseEnter(); });
        view->hoverChanged();
      }
      break;
    case WM_MOUSELEAVE:
      view->hovered_ = false;
      if (ui::Control* control = view->control_)
        ui::CallModel([control] { control->mouseLeave(); });
      view->hoverChanged();
      break;
    case WM_DESTROY:
      view->destroying_ = true;
      break;
    case WM_NCDESTROY:
      // After this, the window no longer leads to the view, and the null hwnd_ makes the
      // destructor skip its own removal.
      RemoveWindowSubclass(hwnd, &View::Subclass, 1);
      RemovePropA(hwnd, kViewProperty);
      view->hwnd_ = nullptr;
      return DefSubclassProc(hwnd, msg, wParam, lParam);
    default:
      break;
  }
  LRESULT result = 0;
  // Every message then goes to the view's own handler, which may answer it in place of the
  // default.
  if (view->message(msg, wParam, lParam, result)) return result;
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

View* ViewOf(HWND hwnd) {
  return hwnd ? static_cast<View*>(GetPropA(hwnd, kViewProperty)) : nullptr;
}

HWND FindControlWindow(HWND root, std::string_view name) {
  if (!root) return nullptr;
  // The root is checked first, since EnumChildWindows only visits its descendants.
  if (Named(root, name)) return root;
  Search search{name};
  EnumChildWindows(root, &SearchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool AnswerChild(UINT msg, WPARAM wParam, LPARAM lParam, const Surface& surface, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      View* view = ViewOf(reinterpret_cast<HWND>(lParam));
      if (!view) return false;
      // The notification code is the high word; lParam is the sender's window.
      view->command(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      // Tooltip requests come from the tooltip window, which has no view, so they are answered
      // before the lookup by sender.
      if (header.code == TTN_GETDISPINFOA) return AnswerTooltip(header);
      View* view = ViewOf(header.hwndFrom);
      return view && view->notify(header, result);
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      View* view = ViewOf(item.hwndItem);
      if (!view) return false;
      view->drawItem(item);
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      auto dc = reinterpret_cast<HDC>(wParam);
      View* view = ViewOf(reinterpret_cast<HWND>(lParam));
      // A view may choose its own colours. Otherwise static and button children get the surface
      // colour, and fields are left to the system.
      HBRUSH brush = view ? view->colours(dc, surface) : nullptr;
      if (!brush) {
        // Fields keep the system's own white.
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX || !surface.brush) return false;
        SetBkColor(dc, surface.colour);
        brush = surface.brush;
      }
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

void RequestLayout(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // A request already pending for this root is dropped, so many changes in one pass produce one
  // layout message.
  if (!root || GetPropA(root, kLayoutPending)) return;
  SetPropA(root, kLayoutPending, reinterpret_cast<HANDLE>(1));
  PostMessageA(root, WM_APP_LAYOUT, 0, 0);
}

void LayoutRequestTaken(HWND root) {
  RemovePropA(root, kLayoutPending);
}

void PaintParentBackground(HWND hwnd, HDC dc) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  POINT origin{0, 0};
  // Shifting the viewport by the child's origin in parent coordinates makes the parent paint the
  // part behind the child at this DC's 0,0. The old origin is restored afterwards.
  MapWindowPoints(hwnd, parent, &origin, 1);
  POINT previous{};
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

const char* ViewWindowClass() {
  // The class is registered once, on first use, together with the common controls it needs.
  static const char* name = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &ViewWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = "SparvaneView";
    RegisterClassExA(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

HWND MakeViewWindow(HWND parent, DWORD style, DWORD exStyle) {
  return MakeControlWindow(parent, ViewWindowClass(), style, exStyle);
}

HWND MakeControlWindow(HWND parent, const char* className, DWORD style, DWORD exStyle,
                       const std::string& text) {
  // Numbered from 100 on: the dialog manager takes 1 and 2 for OK and Cancel.
  static UINT_PTR nextId = 100;
  // Each window is created at 0,0 with no size; place gives it its rectangle later.
  return CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(nextId++), GetModuleHandleA(nullptr), nullptr);
}

}  // namespace win32ui
