#pragma once

#include "win32ui/windows_api.h"

namespace win32ui {

// The keyboard by Windows' conventions, in the program's top-level windows: Tab and the arrows
// go through the controls in the order they were made (the order of the pages' trees), Alt with
// a caption's marked letter presses or reaches its control, Escape is the window's Cancel and
// Enter presses the focused button, all by the dialog manager (IsDialogMessage).

// Marks a top-level window as one whose keys the dialog manager handles.
void MarkForKeyboard(HWND root);

// Hands a message to its window: the dialog manager first, for the marked windows' keys.
void DispatchWindowMessage(MSG& msg);

// Enter in a window with no default button: presses the focused button or link.
void PressFocused(HWND root);

// A page with the focus in it is about to be hidden: the focus goes to the first control Tab
// reaches in `shown` (the page shown instead), else to the window's first. Left on a hidden
// control, the focus would take keys no one sees, and the dialog manager would look for a
// mnemonic's control for ever.
void MoveFocusOutOf(HWND hidden, HWND shown);

// The focused control of a window that is not active, given back when the window is active
// again (or the first control Tab reaches), as dialogs keep theirs.
class FocusMemory {
 public:
  // The window's WM_ACTIVATE. `first` takes the focus when the window has none to give back
  // (a dialog's button), else the first control Tab reaches.
  void activated(HWND root, WPARAM state, HWND first = nullptr);

 private:
  HWND focus_ = nullptr;
};

}  // namespace win32ui
