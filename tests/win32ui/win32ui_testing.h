#pragma once

#include <string>

// The program's headers before the Windows headers (see win32ui/windows_api.h).
#include "support/scripted_dialogs.h"
#include "support/test_machine.h"
#include "win32ui/windows_api.h"

namespace win32ui_testing {

// Runs the messages that wait, the renderer's own (layouts, calls run later) included.
void Pump();

// The window of a model control within `root`; fails the test when there is none.
HWND Find(HWND root, const std::string& name);

// A window's place in its parent's client area.
RECT PlaceOf(HWND hwnd);

// A left click in the middle of a window, as the mouse makes it.
void Click(HWND hwnd);

// A key pressed and let go, as the keyboard sends it to the window with the focus, through the
// dialog manager as the program's message loop hands it on.
void PressKey(WPARAM key);

// What assistive tools read as the window's name (IAccessible::get_accName).
std::string AccessibleName(HWND hwnd);

}  // namespace win32ui_testing
