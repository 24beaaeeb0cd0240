/*
 * Fills the drive list with one row per present drive letter, skipping CD drives. Each row holds
 * the shell's display name and icon, the drive type, the file system, the size and the free space.
 * GetDiskInfo queries a drive with critical-error boxes turned off through ErrorModeScope.
 * FormatKB gives the size text, and DriveLetterOf reads the letter back from a row caption.
 */
#include "diskclean/drive_inventory.h"

#include <exception>
#include <optional>

#include "platform/text.h"

namespace diskclean {

namespace {

// Sets the drives' error mode and puts the previous one back however the scope is left.
class ErrorModeScope {
 public:
  // previous_ holds whatever SetErrorMode returned, so the destructor puts it back even when a
  // query throws.
  ErrorModeScope(platform::Drives& drives, unsigned mode)
      : drives_(drives), previous_(drives.SetErrorMode(mode)) {}
  ~ErrorModeScope() { drives_.SetErrorMode(previous_); }
  ErrorModeScope(const ErrorModeScope&) = delete;
  ErrorModeScope& operator=(const ErrorModeScope&) = delete;

 private:
  platform::Drives& drives_;
  unsigned previous_;
};

}  // namespace

std::string DriveTypeName(unsigned type) {
  // Indexed by the Win32 drive type code: 0 is unknown and 5 is a CD-ROM; codes 7 and up give an
  // empty name.
  static const char* const kNames[] = {"Unknown", "NotExists", "Removable", "Fixed",
                                       "Remote",  "CDROM",     "RAMDisk"};
  return type < std::size(kNames) ? kNames[type] : "";
}

void GetDiskInfo(platform::Drives& drives, std::string_view root, DiskInfo& info) {
  // Reset first, so fields that a skipped query leaves alone stay zero or empty; a serial number
  // of 0 later tells AddDisks to blank the detail cells.
  info = DiskInfo{};
  // A drive without a medium must make the queries fail quietly.
  ErrorModeScope errorMode(drives, platform::SEM_FAILCRITICALERRORS);
  info.TypeName = DriveTypeName(drives.GetDriveTypeA(root));
  if (root != "A:\\") {
    platform::DiskSpace space = drives.GetDiskFreeSpaceExA(root);
    info.DiskFree = space.freeBytesAvailable;
    info.DiskSize = space.totalBytes;
    if (auto volume = drives.GetVolumeInformationA(root)) {
      info.VolumeName = volume->volumeName.substr(0, 256);
      info.SerialNumber = volume->serialNumber;
      info.FileSystem = volume->fileSystemName.substr(0, 256);
    }
  }
}

std::string FormatKB(std::int64_t bytes, std::string_view separator) {
  // Division truncates toward zero: 40,000,000,000 bytes give 39,062,500, and -1,023 bytes give 0,
  // shown without a sign.
  std::int64_t kb = bytes / 1024;
  bool negative = kb < 0;
  return (negative ? "-" : "") +
         platform::GroupThousands(static_cast<std::uint64_t>(negative ? -kb : kb), separator) +
         " KB";
}

char DriveLetterOf(const std::string& caption) {
  // "Local Disk (C:)" has 15 characters, so index 12 gives 'C'; a caption shorter than three
  // characters gives '\0'.
  return caption.size() >= 3 ? caption[caption.size() - 3] : '\0';
}

void ShowDriveColumns(ui::ListView& list) {
  list.setCheckBoxes(true);
  list.setColumns({{"Name", 120, false},
                   {"Type", 60, false},
                   {"File System", 72, false},
                   {"Disk Size", 94, true},
                   {"Free Space", 94, true}});
}

void GetSystemIcons(platform::Drives& drives, ui::ListView& list) {
  list.setIconNames(drives.SystemImageList(true));
}

void AddDisks(platform::Drives& drives, ui::ListView& list, std::string_view separator) {
  list.beginUpdate();
  list.clear();
  std::uint32_t present = drives.GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 of the mask stands for A: and bit 25 for Z:.
    if ((present & (1u << i)) == 0) continue;
    const char letter = static_cast<char>('A' + i);
    const std::string root = std::string(1, letter) + ":\\";
    // An error on one drive leaves it with what was filled; the next letter goes on as usual.
    std::optional<platform::ShellFileInfo> shellInfo;
    try {
      shellInfo =
          drives.SHGetFileInfoA(root, platform::SHGFI_SYSICONINDEX | platform::SHGFI_TYPENAME |
                                          platform::SHGFI_DISPLAYNAME);
    } catch (const std::exception&) {
    }
    DiskInfo info;
    try {
      GetDiskInfo(drives, root, info);
    } catch (const std::exception&) {
    }
    // A drive whose queries threw before its type was set has an empty type name and is still
    // listed.
    if (info.TypeName == "CDROM") continue;
    ui::ListRow row;
    // Without the shell's name the caption still ends in the drive, as the scans read it.
    row.cells.push_back(shellInfo ? shellInfo->displayName : "(" + std::string(1, letter) + ":)");
    if (!list.iconNames().empty() && shellInfo) row.imageIndex = shellInfo->iconIndex;
    row.cells.push_back(info.TypeName);
    if (info.SerialNumber == 0) {
      row.cells.insert(row.cells.end(), 4, "");
    } else {
      row.cells.push_back(info.FileSystem);
      row.cells.push_back(FormatKB(info.DiskSize, separator));
      row.cells.push_back(FormatKB(info.DiskFree, separator));
    }
    row.data = root;
    list.addRow(std::move(row));
  }
  list.endUpdate();
}

}  // namespace diskclean
