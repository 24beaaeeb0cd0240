#pragma once

#include <string>
#include <string_view>

#include "win32ui/windows_api.h"

namespace win32ui {

// The program's text as Windows controls show it: every line break (CR, LF or CR LF) as CR LF.
std::string DisplayText(std::string_view text);

// A caption without its mnemonic marks ("&Save" as "Save", "&&" as "&"), as assistive tools
// read it.
std::string WithoutMnemonics(std::string_view caption);

// The program's UTF-8 text as UTF-16, for the functions that take no other (GDI's drawing, the
// picture decoders' file names).
std::wstring WideText(std::string_view text);

// The text of a window, as the program keeps text.
std::string WindowText(HWND hwnd);

// Sets a window's text unless it already shows it (a change repaints the control).
void SetWindowTextIfChanged(HWND hwnd, const std::string& text);

}  // namespace win32ui
