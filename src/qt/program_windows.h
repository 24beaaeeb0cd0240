#pragma once

#include "program/program.h"
#include "qt/main_window_view.h"
#include "qt/window_view.h"

namespace qtui {

// The program's three windows as they are shown: the main window, then the 1-Click and About
// windows over it.
class ProgramWindows {
 public:
  ProgramWindows(program::Program& program, bool trayAvailable);

  MainWindowView main;
  WindowView oneClick;
  WindowView about;
};

}  // namespace qtui
