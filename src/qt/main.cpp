
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/main_form.h"
#include "app/profile_store.h"
#include "platform/machine/discovery_places.h"
#include "platform/machine/host_files.h"
#include "platform/machine/machine_services.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/one_copy_lock.h"
#include "platform/machine/prefix_machine_list.h"
#include "platform/machine/program_restart.h"
#include "platform/private_profile.h"
#include "program/changes_saving.h"
#include "program/machine_program_services.h"
#include "program/program.h"
#include "qt/accessibility.h"
#include "qt/main_window_view.h"
#include "qt/one_copy_channel.h"
#include "qt/program_look.h"
#include "qt/program_windows.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_pictures.h"
#include "qt/qt_pump.h"
#include "qt/termination_signals.h"
#include "ui/application.h"

namespace {

// How long a second copy tries to reach the machine's copy, which may still be starting.
constexpr std::chrono::seconds kReachRunningCopy{10};

// The prefix chosen on the Machine page, as the profile beside the program stores it; empty
// for the program's own machine.
std::string StoredMachine(const std::string& executableFolder) {
  platform::HostFiles files([](std::string_view path) { return std::optional<std::string>(path); });
  const platform::PrivateProfile profile(files, executableFolder + "/" + app::kProfileFileName);
  return profile.ReadString(app::kMachineSection, app::kMachineFolderKey, "");
}

// The machine to work on: the Wine prefix of $WINEPREFIX, else the one chosen in the settings,
// else the embedded one beside the program, whose folder is made here so that it can be locked
// before anything is written.
platform::MachineChoice ChosenMachine(const std::string& executableFolder) {
  const char* winePrefix = std::getenv("WINEPREFIX");
  platform::MachineChoice choice =
      platform::ChooseMachine(winePrefix ? std::optional<std::string>(winePrefix) : std::nullopt,
                              executableFolder, StoredMachine(executableFolder));
  if (choice.embedded) {
    std::filesystem::create_directories(choice.prefix);
  } else if (!platform::LooksLikePrefix(choice.prefix)) {
    throw std::runtime_error("WINEPREFIX names " + choice.prefix +
                             ", which is not a Wine prefix. Make it with wineboot, or unset "
                             "WINEPREFIX to use the program's own machine.");
  }
  return choice;
}

struct Outcome {
  int result = 0;
  bool startAgain = false;  // on the machine chosen in the settings
};

Outcome Run(QApplication& qtApplication) {
  // Heard from the start: a request to end that comes during start-up waits for the window.
  qtui::TerminationSignals endRequests;
  const std::string executableFolder = platform::RunningExecutableFolder();
  const platform::MachineChoice choice = ChosenMachine(executableFolder);
  // One copy per machine: a second start brings the first copy's window back and ends.
  platform::OneCopyLock oneCopy(choice.prefix);
  if (oneCopy.state() == platform::OneCopyLock::State::HeldElsewhere) {
    if (!qtui::AskRunningCopyToShow(oneCopy.channel(), kReachRunningCopy)) {
      std::fprintf(stderr, "sparvane: the program already runs on the machine in %s.\n",
                   choice.prefix.c_str());
    }
    return {};
  }
  if (choice.embedded) platform::PrepareEmbeddedMachine(choice.prefix, platform::CurrentUserName());
  platform::MachineServices machine(choice.prefix, executableFolder);
  if (oneCopy.state() == platform::OneCopyLock::State::Held) machine.RemoveLeftoverTemporaryFiles();
  auto toUnix = [&machine](std::string_view path) { return machine.machine.ToUnix(path); };
  qtui::QtPictures pictures(toUnix);
  qtui::QtClipboard clipboard;
  app::Services services = program::ServicesOf(machine, pictures, clipboard);
  // Starting again on another machine is an end of the program: the main window's close.
  bool startAgain = false;
  qtui::MainWindowView* closing = nullptr;
  platform::PrefixMachineList machines(
      platform::DiscoveryPlacesFromEnvironment(), choice,
      platform::ChooseMachine(std::nullopt, executableFolder).prefix, [&startAgain, &closing] {
        startAgain = closing && closing->requestClose();
        return startAgain;
      });
  services.machines = &machines;

  qtui::QtDialogs dialogs(
      [&machine](const std::string& unixPath) { return machine.machine.ToWindows(unixPath); });
  qtui::QtPump pump;
  ui::Application application(dialogs, pump, app::kProductName);
  program::ChangesSaving saving(application, {&machine.registry, &machine.urlCache});
  program::Program program(application, services);
  saving.SaveNow();

  qtui::ProgramWindows windows(program, QSystemTrayIcon::isSystemTrayAvailable());
  qtui::MainWindowView& mainWindow = windows.main;
  closing = &mainWindow;
  if (!choice.gone.empty()) {
    // Told once the window is up, over it.
    QTimer::singleShot(0, &mainWindow, [&dialogs, gone = choice.gone] {
      dialogs.MessageBox(platform::GoneMachineMessage(gone), "Warning",
                         ui::MB_OK | ui::MB_ICONWARNING | ui::MB_TOPMOST);
    });
  }

  // The other windows close with the main window.
  mainWindow.onClosed = [] { QCoreApplication::quit(); };
  // Every other way of ending goes through the main window's close too, so its close query runs
  // and a close it keeps open keeps the program running.
  endRequests.setHandler([&mainWindow] { mainWindow.requestClose(); });
  QObject::connect(&qtApplication, &QGuiApplication::commitDataRequest, &mainWindow,
                   [&mainWindow](QSessionManager& session) {
                     if (!mainWindow.requestClose()) session.cancel();
                   });
  std::optional<qtui::OneCopyChannel> requests;
  if (oneCopy.state() == platform::OneCopyLock::State::Held) {
    requests.emplace(oneCopy.channel(), [&mainWindow] { mainWindow.showOnRequest(); });
  }
  if (program.form1.Form1.state() == ui::WindowState::Closed) return {};
  int result = qtApplication.exec();
  saving.SaveNow();
  // Everything of this machine goes before a start on another: its lock first of all.
  return {result, startAgain};
}

}  // namespace

int main(int argc, char** argv) {
  // The program takes no command-line options, Qt's own included: Qt sees the program's name only.
  static char fallbackName[] = "sparvane";
  Outcome outcome;
  {
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication qtApplication(qtArgc, qtArgv);
    QApplication::setApplicationName(QString::fromUtf8(app::kProductName));
    qtui::ApplyProgramLook(qtApplication);
    qtui::InstallAccessibility();
    // A window in the tray is hidden; only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
      outcome = Run(qtApplication);
    } catch (const std::exception& error) {
      QMessageBox::critical(nullptr, QString::fromUtf8(app::kProductName),
                            QString::fromUtf8(error.what()));
      std::fprintf(stderr, "sparvane: %s\n", error.what());
      return 1;
    }
  }
  if (!outcome.startAgain) return outcome.result;
  // The same start as a fresh one, which finds the machine chosen in the profile.
  char* fallbackArgv[] = {fallbackName, nullptr};
  const std::string failure = platform::StartAgain(argc > 0 && argv[0] ? argv : fallbackArgv);
  std::fprintf(stderr, "sparvane: %s\n", failure.c_str());
  return 1;
}
