#include "diskclean/disk_cleaner.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/summary.h"
#include "diskclean/drive_inventory.h"
#include "diskclean/junk_removal.h"
#include "diskclean/junk_scan.h"
#include "platform/text.h"
#include "platform/user_locale.h"
#include "ui/disabled_while_running.h"

namespace diskclean {

namespace {

constexpr char kScan[] = "S&can";
constexpr char kStop[] = "&Stop";

// The caption of the Scan button returns to "S&can" however the scan ends.
class ScanCaption {
 public:
  explicit ScanCaption(ui::Button& button) : button_(button) { button_.setCaption(kStop); }
  ~ScanCaption() { button_.setCaption(kScan); }
  ScanCaption(const ScanCaption&) = delete;
  ScanCaption& operator=(const ScanCaption&) = delete;

 private:
  ui::Button& button_;
};

}  // namespace

DiskCleaner::DiskCleaner(app::TForm1& form) : fileTypes(form), form_(form) {
  form_.sgbDiskCleanScan.setHint("Scan the marked drives");
  form_.sgbDiskCleanRemove.setHint("Remove the checked files from drives");
  form_.sgbDiskCleanSettings.setHint("Customize settings");
  form_.lblDiskCleaner.setHint("Find and remove  junk files");
  DeclarePages();
  form_.startup.GetSystemIcons = [this] { GetSystemIcons(); };
  form_.startup.AddDisks = [this] { AddDisks(); };
  form_.lblDiskCleaner.onClick = [this] { lblDiskCleanerClick(); };
  form_.sgbDiskCleanScan.onClick = [this] { sgbDiskCleanScanClick(); };
  form_.sgbDiskCleanRemove.onClick = [this] { sgbDiskCleanRemoveClick(); };
  form_.sgbDiskCleanSettings.onClick = [this] { sgbDiskCleanSettingsClick(); };
  xpbDiskCleanSelAll.onClick = [this] { xpbDiskCleanSelAllClick(); };
  xpbDiskCleanUnselAll.onClick = [this] { xpbDiskCleanUnselAllClick(); };
}

void DiskCleaner::DeclarePages() {
  using namespace ui::layout;
  ShowDriveColumns(form_.lvDisk);
  ui::Page& drives = form_.nbRight.page("snbSelectDisk");
  drives.layout = column({item(drives.make<ui::Label>(
                              "lblSelectDiskText", "Select the drives to search for Junk Files")),
                          item(form_.lvDisk)});

  lvDiskCleaner.setCheckBoxes(true);
  lvDiskCleaner.setColumns({{"Name", 150, false}, {"Size", 80, true}, {"Location", 220, false}});
  ui::Page& results = form_.nbRight.page("snbDiskCleaner");
  results.layout = column(
      {item(results.make<ui::Label>("lblDiskCleanerText",
                                    "You can remove junk files from your hard disks and recovers "
                                    "disk space")),
       item(lvDiskCleaner),
       row({item(xpbDiskCleanSelAll), item(xpbDiskCleanUnselAll), stretch()})});
}

void DiskCleaner::GetSystemIcons() {
  diskclean::GetSystemIcons(form_.services.drives, form_.lvDisk);
}

void DiskCleaner::AddDisks() {
  diskclean::AddDisks(form_.services.drives, form_.lvDisk,
                      platform::ThousandSeparator(form_.services.registry));
}

void DiskCleaner::lblDiskCleanerClick() {
  form_.ShowPages("snbDiskCleaner", "snbDiskCleaner");
}

void DiskCleaner::sgbDiskCleanScanClick() {
  if (form_.sgbDiskCleanScan.caption() == kStop) {
    // This click arrives through the message pumping of the running scan.
    form_.sgbDiskCleanScan.setCaption(kScan);
    form_.ScanStopped = true;
    form_.spStatus1.setText("Stop");
    return;
  }
  lvDiskCleaner.clear();
  ScanCaption caption(form_.sgbDiskCleanScan);
  form_.ScanStopped = false;
  JunkScan scan(form_.services.fileSystem, fileTypes.ActiveMasks(),
                {lvDiskCleaner, form_.spStatus1, &form_.spStatus2, &form_.spStatus3,
                 [this] { form_.application.ProcessMessages(); }, form_.ScanStopped,
                 platform::ThousandSeparator(form_.services.registry)});
  FoundFileCount = 0;
  FoundSizeKB = 0;
  scan.ScanDrives(form_.lvDisk, form_.services.drives);
  FoundFileCount = scan.FoundFileCount;
  FoundSizeKB = scan.FoundSizeKB;
}

void DiskCleaner::sgbDiskCleanRemoveClick() {
  const std::string time = form_.GetTimeStr();
  ui::Dialogs& dialogs = form_.application.dialogs();
  if (dialogs.MessageBox("Do you really want to delete check marked items permanently? ", "Confirm",
                         ui::kConfirmFlags) != ui::IDYES) {
    return;
  }
  // Messages run between rows, so the window stays painted; meanwhile nothing else may scan or
  // remove, which would move the rows under this loop.
  const ui::DisabledWhileRunning scanning(form_.sgbDiskCleanScan);
  const ui::DisabledWhileRunning removing(form_.sgbDiskCleanRemove);
  int removed = 0;
  std::int64_t removedKB = 0;
  platform::FolderOpener folders(form_.services.fileSystem);
  // A file matched by several masks has several rows: the first of them that deletes it takes
  // the others with it, and one that fails reports the file once.
  std::unordered_set<std::string> deleted;
  std::unordered_set<std::string> failed;
  deleted.reserve(static_cast<std::size_t>(lvDiskCleaner.rowCount()));
  for (int i = lvDiskCleaner.rowCount() - 1; i >= 0; --i) {
    if (!lvDiskCleaner.checked(i)) continue;
    const ui::ListRow& row = lvDiskCleaner.row(i);
    // Rows go from the bottom up, one by one, so the list never has to be read again as a whole.
    if (deleted.contains(row.data)) {
      lvDiskCleaner.removeRow(i);
    } else if (failed.contains(row.data)) {
      continue;
    } else if (DeleteJunkFile(folders, row.data)) {
      ++removed;
      removedKB += SizeKB(row.number);
      deleted.insert(row.data);
      lvDiskCleaner.removeRow(i);
    } else {
      failed.insert(row.data);
      dialogs.MessageBox("The file: \r\n\r\n" + platform::Trim(row.cells[2] + row.cells[0]) +
                             "\r\n\r\n" + "can not be deleted, Perhaps this file is in use, " +
                             "or is write-protected!",
                         "Error", ui::kErrorFlags);
      continue;
    }
    form_.application.ProcessMessages();
  }
  // Only files really deleted are recorded.
  if (removed > 0) {
    platform::PrivateProfile profile = form_.profile.Open();
    app::WriteSummary(profile, app::kDiskCleanerRecord, removed, time,
                      Megabytes(removedKB, platform::DecimalSeparator(form_.services.registry)));
  }
}

// The Drives node is selected, but the right page stays on the general settings until the user
// clicks a node.
void DiskCleaner::sgbDiskCleanSettingsClick() {
  form_.ShowPages("snbSettings", "snbSettings");
  form_.ReturnPages = {"snbDiskCleaner", "snbDiskCleaner"};
  form_.tvSettings.setSelectedIndex(app::kDrivesNode);
}

void DiskCleaner::MarkAll(bool checked) {
  lvDiskCleaner.beginUpdate();
  for (int i = 0; i < lvDiskCleaner.rowCount(); ++i) lvDiskCleaner.setChecked(i, checked);
  lvDiskCleaner.endUpdate();
}

void DiskCleaner::xpbDiskCleanSelAllClick() {
  MarkAll(true);
}

void DiskCleaner::xpbDiskCleanUnselAllClick() {
  MarkAll(false);
}

}  // namespace diskclean
