#pragma once

#include "program/program.h"
#include "win32ui/main_window_view.h"
#include "win32ui/window_view.h"

namespace win32ui {

// The program's three windows as they are shown: the main window, then the 1-Click and About
// windows over it.
class ProgramWindows {
 public:
  explicit ProgramWindows(program::Program& program);

  MainWindowView main;
  WindowView oneClick;
  WindowView about;
};

}  // namespace win32ui
