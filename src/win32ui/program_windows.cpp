/*
 * Builds the program's three windows from its forms. main is declared first, so it exists before
 * the other two, which take its window handle as their owner.
 */
#include "win32ui/program_windows.h"

#include "win32ui/palette.h"

namespace win32ui {

namespace {

WindowOptions OneClickLook() {
  WindowOptions look;
  look.build.background = palette::kWhite;
  look.margin = 8;
  return look;
}

// The About window has a fixed size, no outer margin and a 9-pixel inset.
WindowOptions AboutLook() {
  WindowOptions look;
  look.fixedSize = true;
  look.build.background = palette::kWhite;
  look.margin = 0;
  look.inset = 9;
  // Small print: the notice's lines are long.
  look.build.font.pixels = 11;
  return look;
}

}  // namespace

ProgramWindows::ProgramWindows(program::Program& program)
    : main(program.form1),
      oneClick(program.form2.Form2, main.hwnd(), OneClickLook()),
      about(program.form3.Form3, main.hwnd(), AboutLook()) {}

}  // namespace win32ui
