#pragma once

// The Windows headers as the renderer includes them: the ANSI functions take the program's UTF-8
// text (the process's code page is UTF-8, set by its manifest), and the macros that would rename
// the widget model's own members are taken back.

// The program's own headers come first: they name constants as Windows names them
// (HKEY_CURRENT_USER, DRIVE_FIXED, MB_OK ...), which the Windows headers define as macros.
// Once read, they are not read again after them.
#include "program/program.h"
#include "ui/dialogs.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the others build on it.
#include <commctrl.h>
#include <windowsx.h>

#undef MessageBox

namespace win32ui {

// Messages the renderer sends itself.
constexpr UINT WM_APP_LAYOUT = WM_APP + 1;  // lay the window out again
constexpr UINT WM_APP_RUN = WM_APP + 2;     // run a call queued for after the current one
constexpr UINT WM_APP_TRAY = WM_APP + 3;    // the tray icon's callback
constexpr UINT WM_APP_SHOW = WM_APP + 4;    // another copy asks for the main window

}  // namespace win32ui
