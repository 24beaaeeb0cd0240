/*
 * Answers Windows drive queries for the machine. Each call reads the drive's dosdevices link
 * through Machine and the Wine Drives key through the registry, and uses the mount table and
 * device folders captured at construction; the error mode is the only state a call changes.
 * GetDriveTypeA lets the registry setting decide first, then the mount's file-system type and
 * device. GetVolumeInformationA takes the label and serial from files at the drive's root before
 * asking the file system. SHGetFileInfoA combines the type and label into the shell's display name
 * and icon.
 */
#include "platform/machine/machine_drives.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <fstream>

#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace platform {

namespace {

// Icons of the system image list, by drive type.
enum Icon { kFixedIcon, kRemovableIcon, kOpticalIcon, kRemoteIcon, kRamIcon, kFloppyIcon };
// Listed in the order of Icon, so an Icon value indexes its name.
const std::vector<std::string> kIconNames{
    "drive-harddisk", "drive-removable-media",     "drive-optical",
    "folder-remote",  "drive-harddisk-solidstate", "media-floppy"};

// "C:\" and "c:" both give 'c'; anything without a letter and colon gives 0, which callers treat
// as no drive.
char LetterOf(std::string_view root) {
  if (root.size() < 2 || root[1] != ':' || !std::isalpha(static_cast<unsigned char>(root[0]))) {
    return 0;
  }
  return ToLowerAscii(root[0]);
}

// A missing file leaves the line empty. A trailing CR is dropped, so files with Windows line ends
// read the same.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool IsOneOf(const std::string& type, std::initializer_list<std::string_view> types) {
  for (std::string_view candidate : types) {
    if (type == candidate) return true;
  }
  return false;
}

std::string FileSystemName(const std::string& type) {
  if (type == "vfat") return "FAT32";
  if (type == "msdos") return "FAT";
  if (type == "exfat") return "exFAT";
  if (type == "iso9660") return "CDFS";
  if (type == "udf") return "UDF";
  // Also the answer when no mount was found and the type is empty.
  return "NTFS";  // what Wine reports for Unix file systems
}

}  // namespace

unsigned DriveTypeOfMount(const Mount& mount, bool removableDevice) {
  const std::string& type = mount.type;
  // Optical types are checked first, then network, then memory types. Only other file systems
  // consult the device, so a removable device holding iso9660 is a CD-ROM.
  if (IsOneOf(type, {"iso9660", "udf"})) return DRIVE_CDROM;
  if (IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs",
                     "sshfs", "davfs", "fuse.davfs2"})) {
    return DRIVE_REMOTE;
  }
  if (IsOneOf(type, {"tmpfs", "ramfs"})) return DRIVE_RAMDISK;
  if (removableDevice) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

MachineDrives::MachineDrives(const Machine& machine, RegistryService& registry,
                             std::vector<Mount> mounts, DeviceFolders devices)
    : machine_(machine),
      registry_(registry),
      mounts_(std::move(mounts)),
      devices_(std::move(devices)) {}

std::optional<std::string> MachineDrives::Folder(std::string_view root) const {
  char letter = LetterOf(root);
  if (letter == 0) return std::nullopt;
  return machine_.DriveFolder(letter);
}

std::optional<std::string> MachineDrives::RealFolder(std::string_view root) const {
  std::optional<std::string> folder = Folder(root);
  if (!folder) return std::nullopt;
  char resolved[PATH_MAX];
  // When resolution fails, the unresolved folder is returned rather than nothing.
  if (::realpath(folder->c_str(), resolved) == nullptr) return folder;
  return std::string(resolved);
}

std::string MachineDrives::ConfiguredType(char letter) {
  try {
    // Reads the value named like "d:" and lower-cases it, so "CDROM" matches "cdrom".
    return ToLowerAscii(RegReadValue(registry_, vkString, RegistryRoot::HKEY_LOCAL_MACHINE,
                                     "Software\\Wine\\Drives", std::string(1, letter) + ":"));
  } catch (const Error&) {
    // A damaged system.reg or a value of another type: the file system decides.
    return {};
  }
}

std::uint32_t MachineDrives::GetLogicalDrives() {
  std::uint32_t bits = 0;
  // Bit 0 is A:, so drives C: and Z: give 0x2000004. A drive whose link dangles still sets its
  // bit.
  for (const DriveMapping& drive : machine_.Drives()) bits |= 1u << (drive.letter - 'a');
  return bits;
}

unsigned MachineDrives::GetDriveTypeA(std::string_view root) {
  char letter = LetterOf(root);
  if (letter == 0) return DRIVE_NO_ROOT_DIR;
  std::optional<std::string> folder = RealFolder(root);
  // Without a folder or a link the drive is not there at all; GetLogicalDrives reads every link
  // again.
  if (!folder && !(GetLogicalDrives() & (1u << (letter - 'a')))) return DRIVE_NO_ROOT_DIR;
  // Wine's own setting comes first.
  std::string configured = ConfiguredType(letter);
  if (!folder) {
    // A drive for removable media is one even with nothing in it (its link leads nowhere while
    // no disc is mounted); any other drive without its folder is not there.
    if (configured == "cdrom") return DRIVE_CDROM;
    if (configured == "floppy") return DRIVE_REMOVABLE;
    return DRIVE_NO_ROOT_DIR;
  }
  // With a folder present, the registry setting wins over whatever the mount says.
  if (configured == "hd") return DRIVE_FIXED;
  if (configured == "network") return DRIVE_REMOTE;
  if (configured == "floppy") return DRIVE_REMOVABLE;
  if (configured == "cdrom") return DRIVE_CDROM;
  if (configured == "ramdisk") return DRIVE_RAMDISK;
  std::optional<Mount> mount = MountOf(mounts_, *folder);
  // A folder on no known mount counts as fixed.
  if (!mount) return DRIVE_FIXED;
  return DriveTypeOfMount(*mount, IsRemovableDevice(mount->source, devices_));
}

std::optional<VolumeInformation> MachineDrives::GetVolumeInformationA(std::string_view root) {
  std::optional<std::string> folder = RealFolder(root);
  if (!folder) return std::nullopt;
  struct statvfs volume {};
  struct stat info {};
  // Both calls are needed: statvfs gives the file-system id and stat the device number.
  if (::statvfs(folder->c_str(), &volume) != 0 || ::stat(folder->c_str(), &info) != 0) {
    return std::nullopt;
  }
  VolumeInformation result;
  result.volumeName = FirstLine(*folder + "/.windows-label");
  std::string serial = FirstLine(*folder + "/.windows-serial");
  try {
    result.serialNumber =
        serial.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(serial, nullptr, 16));
  } catch (const std::exception&) {
    result.serialNumber = 0;
  }
  if (serial.empty()) {
    // Stable for the file system: its id, else its device number.
    std::uint64_t id = volume.f_fsid != 0 ? volume.f_fsid : info.st_dev;
    // Folds the high half onto the low: id 0x500000003 gives 5 ^ 3 = 6. A result of 0 is replaced
    // by 1 below.
    result.serialNumber = static_cast<std::uint32_t>(id ^ (id >> 32));
    if (result.serialNumber == 0) result.serialNumber = 1;
  }
  std::optional<Mount> mount = MountOf(mounts_, *folder);
  // Without a mount the type is empty, which reports NTFS.
  result.fileSystemName = FileSystemName(mount ? mount->type : "");
  // A drive that is a whole labelled volume shows its label; a folder inside one does not.
  if (result.volumeName.empty() && mount && mount->point == *folder) {
    result.volumeName = DeviceLabel(mount->source, devices_);
  }
  return result;
}

DiskSpace MachineDrives::GetDiskFreeSpaceExA(std::string_view root) {
  std::optional<std::string> folder = Folder(root);
  struct statvfs volume {};
  // Uses the unresolved folder; any failure gives a zeroed DiskSpace.
  if (!folder || ::statvfs(folder->c_str(), &volume) != 0) return {};
  // The fragment size is the block unit, falling back to f_bsize when it is 0. For example, 1000
  // available blocks of 4096 give 4,096,000 bytes free.
  auto unit = static_cast<std::int64_t>(volume.f_frsize ? volume.f_frsize : volume.f_bsize);
  return {static_cast<std::int64_t>(volume.f_bavail) * unit,
          static_cast<std::int64_t>(volume.f_blocks) * unit};
}

unsigned MachineDrives::SetErrorMode(unsigned mode) {
  // Nothing on this machine shows a system error dialog; the mode is only remembered.
  return std::exchange(errorMode_, mode);
}

std::optional<ShellFileInfo> MachineDrives::SHGetFileInfoA(std::string_view root, unsigned) {
  char letter = LetterOf(root);
  if (letter == 0) return std::nullopt;
  unsigned type = GetDriveTypeA(root);
  // A listed drive whose folder is missing still gets an entry, as a Local Disk without a label.
  if (type == DRIVE_NO_ROOT_DIR && !(GetLogicalDrives() & (1u << (letter - 'a')))) {
    return std::nullopt;
  }
  std::string label;
  if (type != DRIVE_NO_ROOT_DIR) {
    if (auto volume = GetVolumeInformationA(root)) label = volume->volumeName;
  }
  std::string kind;
  int icon = kFixedIcon;
  switch (type) {
    case DRIVE_REMOVABLE:
      // Removable A: and B: show as floppies; other removable drives show as removable disks.
      kind = letter <= 'b' ? "3\xC2\xBD Floppy" : "Removable Disk";
      icon = letter <= 'b' ? kFloppyIcon : kRemovableIcon;
      break;
    case DRIVE_CDROM:
      kind = "CD Drive";
      icon = kOpticalIcon;
      break;
    case DRIVE_REMOTE:
      kind = "Network Drive";
      icon = kRemoteIcon;
      break;
    case DRIVE_RAMDISK:
      kind = "RAM Disk";
      icon = kRamIcon;
      break;
    default:
      kind = "Local Disk";
      break;
  }
  std::string upper(1, static_cast<char>(std::toupper(letter)));
  // With no label, a CD in D: shows as "CD Drive (D:)".
  return ShellFileInfo{(label.empty() ? kind : label) + " (" + upper + ":)", kind, icon};
}

std::vector<std::string> MachineDrives::SystemImageList(bool) {
  // The same names are returned for both icon sizes.
  return kIconNames;
}

bool MachineDrives::IsUnixRootDrive(std::string_view root) {
  // A drive whose folder resolves to "/" counts, such as Z: linked to "/". An unmapped drive gives
  // nullopt, which never equals "/".
  return RealFolder(root) == "/";
}

}  // namespace platform
