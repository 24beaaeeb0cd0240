#include "emptyfolders/empty_folder_finder.h"

#include <vector>

#include "app/shell_open.h"
#include "diskclean/drive_inventory.h"
#include "emptyfolders/empty_folder_scan.h"
#include "platform/dir_and_file.h"
#include "ui/disabled_while_running.h"

namespace emptyfolders {

namespace {

constexpr char kScan[] = "S&can";
constexpr char kStop[] = "&Stop";
constexpr int kSwShowMaximized = 3;

// The caption of a scan button returns to "S&can" however the scan ends.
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

EmptyFolderFinder::EmptyFolderFinder(app::TForm1& form) : form_(form) {
  form_.bgEmptyFolderScan.setHint("Scan the drives you select  to find empty folders");
  form_.bgEmptyFolderRemove.setHint("Remove the checked items");
  form_.bgEmptyFolderSettings.setHint("Change the settings ");
  form_.sgbEmptyFolderSettingsOk.setHint("OK and back to Empty Folder Finder");
  form_.lblEmptyFolderFinder.setHint("Find and remove the empty folders");
  DeclarePages();
  form_.lblEmptyFolderFinder.onClick = [this] { lblEmptyFolderFinderClick(); };
  form_.bgEmptyFolderScan.onClick = [this] { bgEmptyFolderScanClick(); };
  form_.bgEmptyFolderRemove.onClick = [this] { bgEmptyFolderRemoveClick(); };
  form_.bgEmptyFolderSettings.onClick = [this] { bgEmptyFolderSettingsClick(); };
  form_.sgbEmptyFolderSettingsOk.onClick = [this] { sgbEmptyFolderSettingsOkClick(); };
  pmEmptyFolder.addItem("miExplorerFolder", "Ex&plorer Folder...").onClick = [this] {
    ExplorerFolderClick();
  };
  pmEmptyFolder.addItem("miFindFolder", "Find Folder...").onClick = [this] { FindFolderClick(); };
  pmEmptyFolder.addItem("N3", "-");
  pmEmptyFolder.addItem("miSelectAll", "&Select All").onClick = [this] { SelectAllClick(); };
  pmEmptyFolder.addItem("miUnselectAll", "&Unselect All").onClick = [this] { UnselectAllClick(); };
  lvEmptyFolderResult.contextMenu = &pmEmptyFolder;
}

void EmptyFolderFinder::DeclarePages() {
  using namespace ui::layout;
  lvEmptyFolderResult.setCheckBoxes(true);
  lvEmptyFolderResult.setColumns({{"Name", 160, false}, {"Location", 280, false}});
  ui::Page& results = form_.nbRight.page("snbEmptyFolder");
  results.layout = column({item(results.make<ui::Label>(
                               "lblEmptyFolderText",
                               "You can find and delete empty folders to enhance the performance "
                               "of your system")),
                           item(lvEmptyFolderResult)});
  ui::Page& settings = form_.nbRight.page("snbEmptyFolderSettings");
  settings.layout = column(
      {item(settings.make<ui::Label>("lblEmptyFolderSettingsText",
                                     "Select the drives you wish to scan from the following list")),
       group("grpScanIn", "Scan In", {item(form_.lvEmptyScanIn)}),
       group("grpOption", "Option", {item(chkEmptyFolderSendToRB)})});
}

void EmptyFolderFinder::ShowCount() {
  form_.spStatus3.setVisible(true);
  form_.spStatus3.setText(std::to_string(EmptyFolderCount) + " Folder(s)");
}

void EmptyFolderFinder::bgEmptyFolderScanClick() {
  if (form_.bgEmptyFolderScan.caption() == kStop) {
    // This click arrives through the message pumping of the running scan.
    form_.bgEmptyFolderScan.setCaption(kScan);
    form_.EmptyScanStopped = true;
    form_.spStatus1.setText("Stop");
    return;
  }
  EmptyFolderCount = 0;
  ScanCaption caption(form_.bgEmptyFolderScan);
  form_.EmptyScanStopped = false;
  lvEmptyFolderResult.clear();
  EmptyFolderScan scan(
      form_.services.fileSystem,
      {lvEmptyFolderResult, form_.spStatus1, form_.spStatus3,
       [this] { form_.application.ProcessMessages(); }, form_.EmptyScanStopped, EmptyFolderCount},
      ProtectedFolders::Read(form_.services.registry, form_.services.system,
                             form_.services.fileSystem));
  for (int i = 0; i < form_.lvEmptyScanIn.rowCount() && !form_.EmptyScanStopped; ++i) {
    if (!form_.lvEmptyScanIn.checked(i)) continue;
    const std::string root =
        std::string(1, diskclean::DriveLetterOf(form_.lvEmptyScanIn.row(i).cells[0])) + ":\\";
    if (form_.services.drives.GetDriveTypeA(root) == platform::DRIVE_CDROM) continue;
    std::vector<std::string> names;
    platform::ListSubDirs(form_.services.fileSystem, root, names);
    for (const std::string& name : names) {
      if (form_.EmptyScanStopped) break;
      scan.FindEmptyFolder(root + name);
    }
  }
}

void EmptyFolderFinder::bgEmptyFolderRemoveClick() {
  const bool toRecycleBin = chkEmptyFolderSendToRB.checked();
  const char* question = toRecycleBin
                             ? "Do you really want to send check marked items to Recycle Bin?"
                             : "Do you really want to delete check marked items permanently?";
  if (form_.application.dialogs().MessageBox(question, "Confirm", ui::kConfirmFlags) != ui::IDYES) {
    return;
  }
  // Messages run between rows, so the window stays painted and the counter moves; meanwhile
  // nothing else may scan or remove, which would move the rows under this loop.
  const ui::DisabledWhileRunning scanning(form_.bgEmptyFolderScan);
  const ui::DisabledWhileRunning removing(form_.bgEmptyFolderRemove);
  platform::FolderOpener folders(form_.services.fileSystem);
  for (int i = lvEmptyFolderResult.rowCount() - 1; i >= 0; --i) {
    if (!lvEmptyFolderResult.checked(i)) continue;
    // The row's real path as the scan found it: a name may end in a blank.
    const std::string path = lvEmptyFolderResult.row(i).data;
    // Only a folder still empty goes to the Recycle Bin: one that gains a file, even while it is
    // being sent, stays where it is with it. A folder that is still there (it has gained a file
    // since the scan) keeps its row; one removed is not looked up again.
    const bool gone = (toRecycleBin ? form_.services.fileOperations.RecycleEmptyFolder(path) == 0
                                    : RemoveEmptyTree(folders, path)) ||
                      !StillThere(folders, path);
    // Rows go from the bottom up, one by one, so the list never has to be read again as a whole.
    if (gone) {
      lvEmptyFolderResult.removeRow(i);
      --EmptyFolderCount;
      ShowCount();
    }
    form_.application.ProcessMessages();
  }
}

void EmptyFolderFinder::OpenInExplorer(const char* option, const char* whatFails) {
  const int selected = lvEmptyFolderResult.selectedIndex();
  if (selected < 0) return;
  // The row's own path, never one rebuilt from the texts shown.
  const std::string& path = lvEmptyFolderResult.row(selected).data;
  const std::string what = std::string(whatFails) + path;
  app::OpenThroughShell(form_.services.shell, {"", "explorer.exe", option + path, kSwShowMaximized,
                                               what, "a file manager"});
}

void EmptyFolderFinder::ExplorerFolderClick() {
  OpenInExplorer("/e, ", "The folder ");
}

void EmptyFolderFinder::FindFolderClick() {
  OpenInExplorer("/select, ", "The folder that holds ");
}

void EmptyFolderFinder::SelectAllClick() {
  lvEmptyFolderResult.beginUpdate();
  for (int i = 0; i < lvEmptyFolderResult.rowCount(); ++i) lvEmptyFolderResult.setChecked(i, true);
  lvEmptyFolderResult.endUpdate();
}

void EmptyFolderFinder::UnselectAllClick() {
  lvEmptyFolderResult.beginUpdate();
  for (int i = 0; i < lvEmptyFolderResult.rowCount(); ++i) {
    lvEmptyFolderResult.setChecked(i, false);
  }
  lvEmptyFolderResult.endUpdate();
}

void EmptyFolderFinder::lblEmptyFolderFinderClick() {
  form_.ShowPages("snbEmptyFolder", "snbEmptyFolder");
}

void EmptyFolderFinder::bgEmptyFolderSettingsClick() {
  form_.ShowPages("snbEmptyFolderSettings", "snbEmptyFolderSettings");
}

void EmptyFolderFinder::sgbEmptyFolderSettingsOkClick() {
  form_.ShowPages("snbEmptyFolder", "snbEmptyFolder");
}

}  // namespace emptyfolders
