// The whole program on the memory machine, shown by the native renderer: for looking at the
// windows (screenshots) while the machine's own services are not there. Not shipped.
//
//   win32ui_preview [left-page right-page | oneclick | about] [--seconds N]

#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "win32ui/keyboard.h"
#include "win32ui/program_windows.h"
#include "win32ui/win32_dialogs.h"
#include "win32ui/win32_pump.h"

int main(int argc, char** argv) {
  std::vector<std::string> pages;
  int seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--seconds" && i + 1 < argc) {
      seconds = std::atoi(argv[++i]);
    } else {
      pages.push_back(argument);
    }
  }
  testing_support::TestMachine machine;
  win32ui::Win32Dialogs dialogs;
  win32ui::Win32Pump pump;
  ui::Application application(dialogs, pump, "Sparvane Utilities 2006");
  program::Program program(application, machine.services);
  win32ui::ProgramWindows windows(program);
  windows.main.onClosed = [] { PostQuitMessage(0); };

  if (pages.size() == 1 && pages[0] == "oneclick") {
    program.form1.xpbOneClick.click();
  } else if (pages.size() == 1 && pages[0] == "about") {
    program.form1.About1Click();
  } else if (pages.size() == 2) {
    program.form1.ShowPages(pages[0], pages[1]);
  }
  if (seconds > 0) SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr) break;
    win32ui::DispatchWindowMessage(msg);
  }
  return 0;
}
