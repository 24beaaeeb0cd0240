/*
 * Keeps the Disk Cleaner's file masks and excluded drives in memory, in three list files beside
 * the executable, and on the "Type of Files" check list. LoadMaskLists reads the files, unchecks
 * the excluded drives in the drive list and fills the check list. ShowDrives and ShowFileTypes
 * apply the memory lists to the pages again. SaveMaskLists reads both pages back into memory and
 * rewrites all three files. The buttons change only the check list, so their edits reach memory
 * and disk through SaveMaskLists; ActiveMasks hands the scan the checked masks.
 */
#include "diskclean/junk_file_types.h"

#include <algorithm>
#include <utility>

#include "diskclean/list_file.h"

namespace diskclean {

namespace {

constexpr char kMaskFile[] = "spvMask.ini";
constexpr char kIdleMaskFile[] = "spvIdleMask.ini";
constexpr char kDriveFile[] = "spvDrive.ini";

const std::vector<std::string> kDefaultMasks = {
    "*.tmp",       "*.temp", "~*.*",  "*.~*",      "~*.*",         "*.*~",         "*.^*",  "*.??$",
    "*.?~?",       "*.??~",  "*.---", "*._mp",     "*.~mp",        "*.old",        "*.chk", "*.nch",
    "*.ncb",       "*.wri",  "*.exp", "chklist.*", "file????._dd", "mscreate.dir", "*.aps", "*.bak",
    "*.bk?",       "*.bsc",  "*.dmp", "*.dsm",     "*.ilk",        "*.pch",        "*.rws", "*.sbr",
    "backup*.wbk", "*.fts",  "*.ftg", "*.$$$",     "*.gid"};

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

MaskLists ReadMaskLists(platform::FileService& files, const std::string& folder) {
  MaskLists lists;
  lists.DefaultMasks = kDefaultMasks;
  // The idle file is used only when it reads Ok; a missing one leaves UncheckedMasks empty, so
  // every mask stays checked.
  if (ListFile idle = ReadListFile(files, folder + kIdleMaskFile);
      idle.status == platform::ReadStatus::Ok) {
    lists.UncheckedMasks = idle.lines;
  } else if (idle.status == platform::ReadStatus::Unreadable) {
    lists.unreadableFiles.push_back(folder + kIdleMaskFile);
  }
  ListFile masks = ReadListFile(files, folder + kMaskFile);
  // An empty mask file counts as missing: the defaults are used and written back, so the next
  // start reads them from the file.
  if (masks.status == platform::ReadStatus::Ok && !masks.lines.empty()) {
    lists.MaskList = masks.lines;
  } else {
    lists.MaskList = lists.DefaultMasks;
    // A file that is there but cannot be read is left as it is.
    if (masks.status == platform::ReadStatus::Unreadable) {
      lists.unreadableFiles.push_back(folder + kMaskFile);
    } else {
      RewriteListFile(files, folder + kMaskFile, lists.MaskList);
    }
  }
  return lists;
}

// Example: MaskList {"*.tmp", "*.bak"} with UncheckedMasks {"*.bak", "*.old"} gives {"*.tmp"}.
// Unchecked entries absent from MaskList have no effect, and matching is exact and case-sensitive.
std::vector<std::string> ActiveMasks(const std::vector<std::string>& MaskList,
                                     const std::vector<std::string>& UncheckedMasks) {
  std::vector<std::string> active;
  for (const std::string& mask : MaskList) {
    if (!Contains(UncheckedMasks, mask)) active.push_back(mask);
  }
  return active;
}

JunkFileTypes::JunkFileTypes(app::TForm1& form) : form_(form) {
  DeclarePage();
  // Edit and Remove stay disabled until the check list is first clicked, since both act on its
  // selected item.
  xpbEditFileType.setEnabled(false);
  xpbRemoveFileType.setEnabled(false);
  xpbAddFileType.onClick = [this] { xpbAddFileTypeClick(); };
  xpbEditFileType.onClick = [this] { xpbEditFileTypeClick(); };
  xpbRemoveFileType.onClick = [this] { xpbRemoveFileTypeClick(); };
  xpbDefaultFileType.onClick = [this] { xpbDefaultFileTypeClick(); };
  clbFileTypes.onClick = [this] { clbFileTypesClick(); };
  // These hooks capture this, so the object must outlive the form's calls through startup and
  // settings.
  form_.startup.LoadMaskLists = [this] { LoadMaskLists(); };
  form_.settings.ShowDrives = [this] { ShowDrives(); };
  form_.settings.ShowFileTypes = [this] { ShowFileTypes(); };
  form_.settings.SaveMaskLists = [this] { SaveMaskLists(); };
}

void JunkFileTypes::DeclarePage() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbTypeOfFiles");
  page.layout =
      column({item(page.make<ui::Label>(
                  "lblTypeOfFilesText",
                  "You can define the type of files which you would like to search for here")),
              row({item(clbFileTypes),
                   column({item(xpbAddFileType), item(xpbEditFileType), item(xpbRemoveFileType),
                           item(xpbDefaultFileType), stretch()})})});
}

std::string JunkFileTypes::ListPath(const char* name) const {
  return form_.services.system.ExecutableFolder() + name;
}

std::vector<std::string> JunkFileTypes::ActiveMasks() const {
  return diskclean::ActiveMasks(MaskList, UncheckedMasks);
}

void JunkFileTypes::LoadMaskLists() {
  // A drive file that is missing or unreadable keeps whatever ExcludedDrives already held.
  if (ListFile drives = ReadListFile(form_.services.files, ListPath(kDriveFile));
      drives.status == platform::ReadStatus::Ok) {
    ExcludedDrives = drives.lines;
  }
  MaskLists lists = ReadMaskLists(form_.services.files, form_.services.system.ExecutableFolder());
  DefaultMasks = std::move(lists.DefaultMasks);
  MaskList = std::move(lists.MaskList);
  UncheckedMasks = std::move(lists.UncheckedMasks);
  // Only rows already in lvDisk are compared here; ShowDrives applies the list again later.
  UncheckExcludedDrives();
  FillFileTypes();
}

void JunkFileTypes::UncheckExcludedDrives() {
  ui::ListView& drives = form_.lvDisk;
  for (int i = 0; i < drives.rowCount(); ++i) {
    // Drives are matched by their whole caption, so a changed display name no longer matches; this
    // only unchecks and never checks.
    if (Contains(ExcludedDrives, drives.row(i).cells[0])) drives.setChecked(i, false);
  }
}

void JunkFileTypes::FillFileTypes() {
  clbFileTypes.setItems(MaskList);
  for (int i = 0; i < clbFileTypes.count(); ++i) {
    clbFileTypes.setChecked(i, !Contains(UncheckedMasks, clbFileTypes.text(i)));
  }
}

void JunkFileTypes::ShowDrives() {
  form_.nbRight.setActivePage("snbSelectDisk");
  UncheckExcludedDrives();
}

void JunkFileTypes::ShowFileTypes() {
  form_.nbRight.setActivePage("snbTypeOfFiles");
  FillFileTypes();
}

void JunkFileTypes::SaveMaskLists() {
  platform::FileService& files = form_.services.files;
  ExcludedDrives.clear();
  for (int i = 0; i < form_.lvDisk.rowCount(); ++i) {
    // Excluded drives are the unchecked rows, stored by caption, the same key
    // UncheckExcludedDrives compares.
    if (!form_.lvDisk.checked(i)) ExcludedDrives.push_back(form_.lvDisk.row(i).cells[0]);
  }
  RewriteListFile(files, ListPath(kDriveFile), ExcludedDrives);
  MaskList.clear();
  UncheckedMasks.clear();
  for (int i = 0; i < clbFileTypes.count(); ++i) {
    // MaskList takes the check list's order; UncheckedMasks is the subset whose boxes are clear.
    MaskList.push_back(clbFileTypes.text(i));
    if (!clbFileTypes.checked(i)) UncheckedMasks.push_back(clbFileTypes.text(i));
  }
  RewriteListFile(files, ListPath(kMaskFile), MaskList);
  RewriteListFile(files, ListPath(kIdleMaskFile), UncheckedMasks);
}

void JunkFileTypes::xpbAddFileTypeClick() {
  auto answer =
      form_.application.dialogs().InputBox("Add New File Type", "Input a new file type:", "");
  // A cancelled or empty answer adds nothing. A new type starts unchecked and is not compared with
  // the existing items.
  if (answer && !answer->empty()) clbFileTypes.addItem(*answer, false);
}

void JunkFileTypes::xpbEditFileTypeClick() {
  const int selected = clbFileTypes.selectedIndex();
  if (selected < 0) return;
  auto answer = form_.application.dialogs().InputBox(
      "Modify File Type", "Input a new file type:", clbFileTypes.text(selected));
  if (answer && !answer->empty()) clbFileTypes.setItemText(selected, *answer);
}

void JunkFileTypes::xpbRemoveFileTypeClick() {
  const int selected = clbFileTypes.selectedIndex();
  if (selected < 0) return;
  const char* question =
      "Are you sure you want to permanently remove the selected File Type? This can not\r\nbe "
      "reversed.\r\n\r\nIf you only want to exclude this item you may do so by unchecking it's "
      "corresponding\r\nbox.";
  if (form_.application.dialogs().MessageBox(question, "Confirm", ui::kConfirmFlags) == ui::IDYES) {
    clbFileTypes.removeItem(selected);
    // Clearing the selection makes a later Remove click with no new selection stop at its guard.
    clbFileTypes.setSelectedIndex(-1);
  }
}

void JunkFileTypes::xpbDefaultFileTypeClick() {
  // Puts the defaults on the page with every box checked; memory and files keep the old lists
  // until SaveMaskLists.
  clbFileTypes.setItems(DefaultMasks);
  ui::CheckAll(clbFileTypes);
}

void JunkFileTypes::clbFileTypesClick() {
  xpbEditFileType.setEnabled(true);
  xpbRemoveFileType.setEnabled(true);
}

}  // namespace diskclean
