/*
 * Builds the program's three windows from its forms, giving the 1-Click and About windows their
 * own look and the main window as owner. main is declared first, so it exists before the other two
 * take its address.
 */
#include "qt/program_windows.h"

namespace qtui {

namespace {

WindowOptions OneClickLook() {
  WindowOptions look;
  look.background = Qt::white;
  look.margin = 8;
  return look;
}

WindowOptions AboutLook() {
  WindowOptions look;
  look.fixedSize = true;
  look.background = Qt::white;
  look.margin = 0;
  look.inset = 9;
  look.pointSize = 8;  // small print: the notice's lines are long
  return look;
}

}  // namespace

ProgramWindows::ProgramWindows(program::Program& program, bool trayAvailable)
    : main(program.form1, {{}, trayAvailable}),
      oneClick(program.form2.Form2, &main, OneClickLook()),
      about(program.form3.Form3, &main, AboutLook()) {}

}  // namespace qtui
