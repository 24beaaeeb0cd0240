/*
 * Keyboard handling for the program's windows. A window property marks the top-level windows whose
 * messages pass through IsDialogMessage. The other helpers press the focused button, move the
 * focus off a page that is being hidden, and give the focus back when a window is activated again.
 */
#include "win32ui/keyboard.h"

namespace win32ui {

namespace {

constexpr char kKeyboardProperty[] = "Sparvane.Keyboard";

}  // namespace

void MarkForKeyboard(HWND root) {
  SetPropA(root, kKeyboardProperty, reinterpret_cast<HANDLE>(1));
}

void DispatchWindowMessage(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  // Messages for unmarked windows, and those that IsDialogMessage does not take, are translated
  // and dispatched as usual.
  if (root && GetPropA(root, kKeyboardProperty) && IsDialogMessageA(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void PressFocused(HWND root) {
  HWND focus = GetFocus();
  if (!focus || !IsChild(root, focus)) return;
  // Push buttons and the drawn ones; a check box has no default action for Enter, and a link
  // takes Enter itself.
  const auto code = SendMessageA(focus, WM_GETDLGCODE, 0, 0);
  const auto kind = GetWindowLongA(focus, GWL_STYLE) & BS_TYPEMASK;
  const bool push = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
  // An owner-drawn button reports DLGC_BUTTON but no push code, so its style type tells it apart
  // from check boxes.
  const bool drawn = (code & DLGC_BUTTON) != 0 && kind == BS_OWNERDRAW;
  if (push || drawn) SendMessageA(focus, BM_CLICK, 0, 0);
}

void MoveFocusOutOf(HWND hidden, HWND shown) {
  HWND focus = GetFocus();
  if (!focus || (focus != hidden && !IsChild(hidden, focus))) return;
  HWND root = GetAncestor(hidden, GA_ROOT);
  // Walks the tab order from the first stop and stops when it wraps back to it, looking for the
  // first stop inside `shown`.
  HWND first = GetNextDlgTabItem(root, nullptr, FALSE);
  for (HWND at = first; at;) {
    if (shown && IsChild(shown, at)) {
      SetFocus(at);
      return;
    }
    at = GetNextDlgTabItem(root, at, FALSE);
    if (at == first) break;
  }
  // When nothing in `shown` is reached, the first tab stop takes the focus, or the root when there
  // is none.
  SetFocus(first ? first : root);
}

void FocusMemory::activated(HWND root, WPARAM state, HWND first) {
  if (LOWORD(state) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Only a focus inside this window is remembered; any other focus clears the memory.
    focus_ = focus && IsChild(root, focus) ? focus : nullptr;
    return;
  }
  if (focus_ && IsWindow(focus_) && IsChild(root, focus_) && IsWindowVisible(focus_) &&
      IsWindowEnabled(focus_)) {
    SetFocus(focus_);
    return;
  }
  if (!first || !IsWindowVisible(first) || !IsWindowEnabled(first)) {
    first = GetNextDlgTabItem(root, nullptr, FALSE);
  }
  if (first) SetFocus(first);
}

}  // namespace win32ui
