#pragma once

#include "win32ui/fonts.h"
#include "win32ui/windows_api.h"

namespace win32ui {

// Where a control's window stands: in a column it may wrap its text and grow across; in a row
// it keeps to one line.
enum class Placement { InColumn, InRow };

// Choices the page builder passes down to every window it makes.
struct BuildOptions {
  // The colour under the controls.
  COLORREF background = RGB(255, 255, 255);
  // Pages that show what lies under them (the left column's drawn background) rather than
  // their own colour, which the controls on them still take.
  bool seeThrough = false;
  // Buttons drawn flat, as the left column's page buttons are.
  bool flatButtons = false;
  // The font of the controls (bold and underline are the controls' own).
  FontStyle font;
};

}  // namespace win32ui
