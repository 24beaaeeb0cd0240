#include <unordered_set>
#include <utility>

#include "diskclean/junk_file_types.h"
#include "diskclean/junk_removal.h"
#include "diskclean/junk_scan.h"
#include "oneclick/one_click_form.h"
#include "platform/error.h"
#include "platform/user_locale.h"
#include "ui/disabled_while_running.h"

namespace oneclick {

namespace {

// The items of the main window's 1-Click list.
enum OneClickItem { kIERepairer = 0, kSystemRepairer = 1, kHistoryCleaner = 2, kDiskCleaner = 3 };

}  // namespace

void TForm2::xpbOneClickExecuteClick() {
  // The disk scan lets messages through, and a second run must not start inside the first.
  const ui::DisabledWhileRunning running(xpbOneClickExecute);
  FoundFileCount = 0;
  FoundSizeKB = 0;
  IECount = 0;
  SystemCount = 0;
  HistoryCount = 0;
  const std::string time = main_.GetTimeStr();
  nbOneClick.setActivePage("snbExecute");

  // The marks count as they are now, saved or not.
  auto marked = [this](OneClickItem item) {
    return item < main_.clbOneClick.count() && main_.clbOneClick.checked(item);
  };
  auto run = [&](OneClickItem item, const app::TForm1::QuickStartExecutor& executor) {
    return marked(item) && executor ? executor(false, spStatus1) : 0;
  };
  try {
    IECount = run(kIERepairer, main_.quickStarts.RepairIE);
    SystemCount = run(kSystemRepairer, main_.quickStarts.RepairSystem);
    HistoryCount = run(kHistoryCleaner, main_.quickStarts.CleanHistory);
    if (marked(kDiskCleaner)) RunDiskStep();
    RecordResults(time);
  } catch (...) {
    // A run that ends in an error deletes nothing: no row is left for a later Cancel either.
    lvDiskCleaner.clear();
    throw;
  }
  if (!OneClickCancelled) nbOneClick.setActivePage("snbReport");
  xpbOneClickNext.setEnabled(true);
  CleanDisk();
}

void TForm2::RunDiskStep() {
  platform::FileService& files = main_.services.files;
  diskclean::MaskLists lists =
      diskclean::ReadMaskLists(files, main_.services.system.ExecutableFolder());
  // Without the user's own lists the run would delete by masks nobody chose.
  if (!lists.unreadableFiles.empty()) {
    throw platform::Error(platform::FormatMessage("Unable to read %s", lists.unreadableFiles[0]));
  }
  DefaultMasks = std::move(lists.DefaultMasks);
  MaskList = std::move(lists.MaskList);
  UncheckedMasks = std::move(lists.UncheckedMasks);

  lvDiskCleaner.clear();
  OneClickCancelled = false;
  FoundFileCount = 0;
  FoundSizeKB = 0;
  diskclean::JunkScan scan(
      main_.services.fileSystem, diskclean::ActiveMasks(MaskList, UncheckedMasks),
      {lvDiskCleaner, spStatus1, nullptr, nullptr, [this] { main_.application.ProcessMessages(); },
       OneClickCancelled, platform::ThousandSeparator(main_.services.registry)});
  scan.ScanDrives(main_.lvDisk, main_.services.drives);
  FoundFileCount = scan.FoundFileCount;
  FoundSizeKB = scan.FoundSizeKB;
}

void TForm2::CleanDisk() {
  // Every row, last to first, checked or not; a file that stays keeps its row for the next try.
  // A file listed under several masks goes with its first row, and its other rows go with it,
  // so a later try never reaches a new file of that name.
  std::unordered_set<std::string> deleted;
  std::vector<int> gone;
  for (int i = lvDiskCleaner.rowCount() - 1; i >= 0; --i) {
    const std::string& path = lvDiskCleaner.row(i).data;
    if (deleted.contains(path) || diskclean::DeleteJunkFile(main_.services.fileSystem, path)) {
      deleted.insert(path);
      gone.push_back(i);
    }
  }
  lvDiskCleaner.removeRows(std::move(gone));
}

void TForm2::StopRun() {
  // The run's own end deletes what its scan found, as after Cancel; the window is going.
  OneClickCancelled = true;
}

void TForm2::xpbOneClickRunCancelClick() {
  // During the disk scan this click comes through its message pumping: the scan stops at its
  // next look at the flag, and the files found so far go now.
  OneClickCancelled = true;
  xpbOneClickNext.setEnabled(true);
  CleanDisk();
}

}  // namespace oneclick
