#include <chrono>
#include <exception>

#include "app/main_form.h"
#include "app/services.h"
#include "platform/win32/win32_services.h"
#include "program/program.h"
#include "ui/application.h"
#include "win32ui/one_copy.h"
#include "win32ui/program_windows.h"
#include "win32ui/win32_dialogs.h"
#include "win32ui/win32_pictures.h"
#include "win32ui/win32_pump.h"
#include "win32ui/windows_api.h"

namespace {

// How long a second copy tries to reach the machine's copy, which may still be starting.
constexpr std::chrono::seconds kReachRunningCopy{10};

// COM for the program's one thread: the picture decoders, the file dialog and the URL history
// store use it.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

int Run() {
  // One copy per machine: a second start brings the first copy's window back and ends.
  win32ui::OneCopy oneCopy;
  if (oneCopy.heldElsewhere()) {
    if (!win32ui::OneCopy::AskRunningCopyToShow(kReachRunningCopy)) {
      MessageBoxA(nullptr, "Sparvane Utilities 2006 already runs on this computer.",
                  app::kProductName, MB_OK | MB_ICONINFORMATION);
    }
    return 0;
  }
  ComApartment com;
  platform::Win32Services machine;
  win32ui::Win32Pictures pictures;
  app::Services services{.registry = machine.registry,
                         .files = machine.files,
                         .fileSystem = machine.fileSystem,
                         .fileOperations = machine.fileOperations,
                         .drives = machine.drives,
                         .clock = machine.clock,
                         .shell = machine.shell,
                         .system = machine.system,
                         .dde = machine.dde,
                         .pictures = pictures,
                         .urlCache = machine.urlCache,
                         .urlHistory = machine.urlHistory,
                         .clipboard = machine.clipboard,
                         .autostart = machine.autostart};

  win32ui::Win32Dialogs dialogs;
  win32ui::Win32Pump pump;
  ui::Application application(dialogs, pump, app::kProductName);
  program::Program program(application, services);

  win32ui::ProgramWindows windows(program);
  // The other windows close with the main window.
  windows.main.onClosed = [] { PostQuitMessage(0); };
  if (program.form1.Form1.state() == ui::WindowState::Closed) return 0;
  return win32ui::RunMessageLoop();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The program takes no command-line options.
  try {
    return Run();
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), app::kProductName, MB_OK | MB_ICONERROR);
    return 1;
  }
}
