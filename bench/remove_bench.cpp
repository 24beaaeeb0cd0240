// Runs the whole program with its window (offscreen under the script) on a scratch machine whose
// drive D: is a folder, scans D: with the Disk Cleaner or the Empty Folder Finder, then times that
// tool's Remove with every row checked and the confirmation answered Yes. Prints the seconds the
// Remove took, the rows it removed and the rows left.
//   remove_bench junk <folder>
//   remove_bench empty <folder>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/main_form.h"
#include "diskclean/drive_inventory.h"
#include "platform/machine/machine_services.h"
#include "platform/machine/machine_setup.h"
#include "program/machine_program_services.h"
#include "program/program.h"
#include "qt/main_window_view.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_pictures.h"
#include "qt/qt_pump.h"
#include "ui/application.h"

namespace {

namespace fs = std::filesystem;

struct ScratchMachine {
  explicit ScratchMachine(const std::string& folder) {
    prefix = fs::temp_directory_path() / ("sparvane-remove-machine-" + std::to_string(::getpid()));
    program = prefix / "program";
    fs::create_directories(program);
    platform::PrepareEmbeddedMachine(prefix.string(), platform::CurrentUserName());
    fs::create_directory_symlink(fs::absolute(folder), prefix / "dosdevices" / "d:");
  }
  ~ScratchMachine() {
    std::error_code ignored;
    fs::remove_all(prefix, ignored);
  }
  fs::path prefix;
  fs::path program;
};

// The user's answers: Yes to the confirmation; error boxes are counted.
class AnsweringDialogs : public ui::Dialogs {
 public:
  int MessageBox(std::string_view, std::string_view caption, unsigned) override {
    if (caption == "Confirm") return ui::IDYES;
    ++errors;
    return ui::IDOK;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenPicture(std::string_view) override { return std::nullopt; }

  int errors = 0;
};

// Only drive D: stays checked.
void CheckDriveDOnly(ui::ListView& drives) {
  for (int i = 0; i < drives.rowCount(); ++i) {
    drives.setChecked(i, diskclean::DriveLetterOf(drives.row(i).cells[0]) == 'D');
  }
}

int Usage() {
  std::cerr << "usage: remove_bench junk|empty <folder>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string mode = argv[1];
  if (mode != "junk" && mode != "empty") return Usage();
  int qtArgc = 1;
  QApplication qtApplication(qtArgc, argv);
  ScratchMachine scratch(argv[2]);
  platform::MachineServices machine(scratch.prefix.string(), scratch.program.string());
  qtui::QtPictures pictures(
      [&machine](std::string_view path) { return machine.machine.ToUnix(path); });
  qtui::QtClipboard clipboard;
  app::Services services = program::ServicesOf(machine, pictures, clipboard);
  AnsweringDialogs dialogs;
  qtui::QtPump pump;
  ui::Application application(dialogs, pump, app::kProductName);
  program::Program program(application, services);
  qtui::MainWindowView window(program.form1, {{}, false});
  app::TForm1& form = program.form1;

  ui::ListView* results = nullptr;
  ui::Button* remove = nullptr;
  if (mode == "junk") {
    form.lblDiskCleaner.click();
    CheckDriveDOnly(form.lvDisk);
    form.sgbDiskCleanScan.click();
    results = &program.diskCleaner.lvDiskCleaner;
    remove = &form.sgbDiskCleanRemove;
  } else {
    form.lblEmptyFolderFinder.click();
    CheckDriveDOnly(form.lvEmptyScanIn);
    form.bgEmptyFolderScan.click();
    results = &program.emptyFolderFinder.lvEmptyFolderResult;
    remove = &form.bgEmptyFolderRemove;
  }
  QCoreApplication::processEvents();
  const int listed = results->rowCount();

  const auto start = std::chrono::steady_clock::now();
  remove->click();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cerr << "seconds " << seconds << " removed " << listed - results->rowCount() << " left "
            << results->rowCount() << " errors " << dialogs.errors << '\n';
  return 0;
}
