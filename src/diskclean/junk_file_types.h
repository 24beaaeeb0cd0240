#pragma once

#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/file_service.h"
#include "ui/button.h"
#include "ui/check_list.h"

namespace diskclean {

// The mask lists as the list files beside the executable hold them (spvMask.ini,
// spvIdleMask.ini), with the built-in defaults.
struct MaskLists {
  std::vector<std::string> DefaultMasks;
  std::vector<std::string> MaskList;
  std::vector<std::string> UncheckedMasks;
  // A list file that is there but could not be read; its list was taken as missing.
  std::vector<std::string> unreadableFiles;
};
// Reads the lists from `folder`. A missing or empty spvMask.ini gives the defaults, which are
// written to it; one that cannot be read is left as it is. A missing spvIdleMask.ini unchecks
// nothing.
MaskLists ReadMaskLists(platform::FileService& files, const std::string& folder);
// The masks a junk scan uses: the masks of MaskList that are not unchecked, in order.
std::vector<std::string> ActiveMasks(const std::vector<std::string>& MaskList,
                                     const std::vector<std::string>& UncheckedMasks);

// The Disk Cleaner's masks and excluded drives: the lists in memory, their files beside the
// executable (spvMask.ini, spvIdleMask.ini, spvDrive.ini) and the "Type of Files" page.
class JunkFileTypes {
 public:
  explicit JunkFileTypes(app::TForm1& form);
  JunkFileTypes(const JunkFileTypes&) = delete;
  JunkFileTypes& operator=(const JunkFileTypes&) = delete;

  std::vector<std::string> DefaultMasks;
  std::vector<std::string> MaskList;
  std::vector<std::string> UncheckedMasks;
  std::vector<std::string> ExcludedDrives;

  ui::CheckList clbFileTypes{"clbFileTypes"};
  ui::Button xpbAddFileType{"xpbAddFileType", "&Add", "Add new file type"};
  ui::Button xpbEditFileType{"xpbEditFileType", "&Edit", "Edit the exsiting file type"};
  ui::Button xpbRemoveFileType{"xpbRemoveFileType", "&Remove", "Remove the exsiting file type"};
  ui::Button xpbDefaultFileType{"xpbDefaultFileType", "&Default", "Restore default settings"};

  // The masks a junk scan uses: MaskList without the unchecked ones, in order.
  std::vector<std::string> ActiveMasks() const;

  void LoadMaskLists();
  void ShowDrives();
  void ShowFileTypes();
  void SaveMaskLists();
  void xpbAddFileTypeClick();
  void xpbEditFileTypeClick();
  void xpbRemoveFileTypeClick();
  void xpbDefaultFileTypeClick();
  void clbFileTypesClick();

 private:
  std::string ListPath(const char* name) const;
  void UncheckExcludedDrives();
  void FillFileTypes();
  void DeclarePage();

  app::TForm1& form_;
};

}  // namespace diskclean
