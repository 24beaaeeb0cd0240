/*
 * Declares the OEM page and moves its contents between the page's controls and two files in the
 * system folder: the logo bitmap and the information file. Load fills the controls from those
 * files and Save writes the controls back. Clear deletes both files after a confirmation, while
 * Reset only blanks the controls through EmptyPage. logoUnread_ is set when a logo file exists but
 * cannot be read, and makes Save leave that file untouched; browsing for a picture, deleting the
 * picture and emptying the page all clear it again.
 */
#include "sysrepair/oem_page.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/private_profile.h"
#include "platform/system_dirs.h"
#include "sysrepair/windows_bitmap.h"

namespace sysrepair {

namespace {

constexpr char kLogoFile[] = "Oemlogo.bmp";
// The information file is read under one spelling and written under another; names in the
// system folder ignore letter case, so both reach the same file.
constexpr char kInfoFileToRead[] = "OEMInfo.ini";
constexpr char kInfoFileToWrite[] = "Oeminfo.ini";
// Manufacturer and Model are kept under General, and each support line is a key of its own in the
// support section.
constexpr char kGeneralSection[] = "General";
constexpr char kSupportSection[] = "Support Information";

// The file name in quotes, then the system's reason.
std::string FileError(const char* what, const std::string& path, const std::string& reason) {
  // For example, FileError("Cannot delete file", "sys/Oemlogo.bmp", "Access is denied") gives:
  // Cannot delete file "sys/Oemlogo.bmp". Access is denied
  std::string message = std::string(what) + " \"" + path + "\"";
  if (!reason.empty()) message += ". " + reason;
  return message;
}

}  // namespace

OEMPage::OEMPage(app::TForm1& form) : form_(form) {
  Declare();
  // The page's own buttons and the form's shared Reset, Clear and Save buttons are wired to this
  // page's handlers, each lambda capturing this.
  xpbBrowse.onClick = [this] { xpbBrowseClick(); };
  xpbOEMDelPic.onClick = [this] { xpbOEMDelPicClick(); };
  form_.sgbSysRepairActionReset.onClick = [this] { sgbSysRepairActionResetClick(); };
  form_.sgbSysRepairActionClear.onClick = [this] { sgbSysRepairActionClearClick(); };
  form_.sgbSysRepairActionSave.onClick = [this] { sgbSysRepairActionSaveClick(); };
}

void OEMPage::Declare() {
  using namespace ui::layout;
  // The page is looked up by name in form_.nbRight. The layout nests the fields in a group, with
  // Browse and delete stacked beside the picture.
  ui::Page& page = form_.nbRight.page("snbOEM");
  auto text = [&page](const char* name, const char* caption) {
    return item(page.make<ui::Label>(name, caption));
  };
  page.layout = column(
      {text("lblOEMText", "Specify Logo and Infomation of the System Properties dialog box"),
       group(
           "grpOEM", "OEM Infomation",
           {row({text("lblOEMCompany", "OEM Company:"), item(edtOEMCompany)}),
            row({text("lblOEMModel", "OEM Model:"), item(edtOEMModel)}),
            text("lblOEMSupportInfo", "Technology Support Infomation:"), item(mmoOEMSupportInfo),
            text("lblOEMPicture", "OEM Manufacturer Logo:"),
            row({item(imgOEMPicture), column({item(xpbBrowse), item(xpbOEMDelPic), stretch()})})}),
       stretch()});
}

std::string OEMPage::SystemFolder() const {
  // Paths are formed by appending file names directly to this result, so it has to end with a
  // separator.
  return platform::GetSystemDirPath(form_.services.system, 1);
}

void OEMPage::Load() {
  const std::string folder = SystemFolder();
  const std::string logo = folder + kLogoFile;
  // The information is read even when the logo is not a picture: otherwise the boxes would keep
  // older text, and a Save would write that over the file.
  std::exception_ptr logoError;
  // The flag is reset first, so a failure from an earlier Load does not stop Save from writing a
  // logo that now reads fine.
  logoUnread_ = false;
  if (form_.services.files.FileExists(logo)) {
    try {
      imgOEMPicture.setImage(form_.services.pictures.Load(logo));
    } catch (...) {
      // The error is held rather than thrown, so the text fields still load; it is rethrown once
      // they are filled.
      logoError = std::current_exception();
      // An earlier picture must not show in its place: Save would not write it.
      imgOEMPicture.clear();
      logoUnread_ = true;
    }
  }

  const platform::PrivateProfile info(form_.services.files, folder + kInfoFileToRead);
  // The support section's key names are read first, and their values become the memo's lines in
  // the order the keys come back.
  const std::vector<std::string> keys = info.ReadSection(kSupportSection);
  edtOEMCompany.setText(info.ReadString(kGeneralSection, "Manufacturer", ""));
  edtOEMModel.setText(info.ReadString(kGeneralSection, "Model", ""));
  std::vector<std::string> lines;
  lines.reserve(keys.size());
  for (const std::string& key : keys) lines.push_back(info.ReadString(kSupportSection, key, ""));
  mmoOEMSupportInfo.setLines(std::move(lines));

  // The caller sees the logo failure only after every field has been filled.
  if (logoError) std::rethrow_exception(logoError);
}

void OEMPage::xpbBrowseClick() {
  std::optional<std::string> path = form_.application.dialogs().OpenPicture("Open");
  // Cancelling the dialog leaves the picture as it was. A load that throws also leaves the picture
  // as it was and leaves logoUnread_ unchanged.
  if (!path) return;
  imgOEMPicture.setImage(form_.services.pictures.Load(*path));
  logoUnread_ = false;
}

void OEMPage::xpbOEMDelPicClick() {
  // Clearing is a decision about the logo, so the next Save deletes the file.
  imgOEMPicture.clear();
  logoUnread_ = false;
}

void OEMPage::EmptyPage() {
  edtOEMCompany.setText("");
  edtOEMModel.setText("");
  mmoOEMSupportInfo.setLines({});
  imgOEMPicture.clear();
  logoUnread_ = false;
}

void OEMPage::sgbSysRepairActionResetClick() {
  EmptyPage();
}

void OEMPage::DeleteSystemFile(const std::string& path) {
  platform::FileService& files = form_.services.files;
  // A missing file counts as deleted; only a failed delete of an existing file throws, carrying
  // the system's reason.
  if (!files.FileExists(path) || files.DeleteFile(path)) return;
  throw platform::Error(FileError("Cannot delete file", path, files.LastError()));
}

void OEMPage::sgbSysRepairActionClearClick() {
  // Anything but Yes, including closing the box, leaves both the files and the page as they are.
  if (form_.application.dialogs().MessageBox("Are you sure you want to clear OEM Info", "OEM Info",
                                             ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
    return;
  }
  const std::string folder = SystemFolder();
  // The information file is deleted first; if that fails, the throw leaves the logo file and the
  // page untouched.
  DeleteSystemFile(folder + kInfoFileToWrite);
  DeleteSystemFile(folder + kLogoFile);
  EmptyPage();
}

void OEMPage::sgbSysRepairActionSaveClick() {
  const std::string folder = SystemFolder();
  const std::string logo = folder + kLogoFile;
  platform::FileService& files = form_.services.files;
  // While a logo on disk is unreadable, the picture box is empty, and writing from it would delete
  // or overwrite that file. So the logo is skipped and only the text is saved.
  if (!logoUnread_) {
    if (imgOEMPicture.image().empty()) {
      DeleteSystemFile(logo);
    } else if (!files.ReplaceWholeFile(logo, EncodeWindowsBitmap(imgOEMPicture.image()))) {
      throw platform::Error(FileError("Cannot create file", logo, files.LastError()));
    }
  }

  platform::PrivateProfile info(files, folder + kInfoFileToWrite);
  info.WriteString(kGeneralSection, "Manufacturer", edtOEMCompany.text());
  info.WriteString(kGeneralSection, "Model", edtOEMModel.text());
  // Old support keys are removed first so that a shorter memo leaves no stale lines: three lines
  // saved over five old ones leave Line1 to Line3 and nothing after.
  for (const std::string& key : info.ReadSection(kSupportSection)) {
    info.DeleteKey(kSupportSection, key);
  }
  const std::vector<std::string>& lines = mmoOEMSupportInfo.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Keys are numbered from 1, so the first line is written as Line1.
    info.WriteString(kSupportSection, "Line" + std::to_string(i + 1), lines[i]);
  }
}

}  // namespace sysrepair
