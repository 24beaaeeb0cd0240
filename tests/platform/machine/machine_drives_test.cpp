/*
 * Tests the drive model that MachineDrives builds over a prefix's mapped letters. The helpers
 * parse mountinfo text and find the mount holding a path, tell removable devices from a
 * block-device folder tree, and read volume labels from by-label links. Drive types come from
 * Wine's HKLM\Software\Wine\Drives setting when it is readable text and otherwise from the file
 * system type and source of the mount that holds the drive's resolved folder. Each test creates a
 * TemporaryMachine, maps letters with MapDrive, and passes MachineDrives an explicit mount list
 * and, where needed, DeviceFolders built by FakeDevices rather than the live system's.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/machine/machine_drives.h"
#include "platform/machine/wine_registry.h"
#include "platform/memory/memory_registry.h"
#include "platform/registry.h"
#include "support/temporary_machine.h"

namespace {

using namespace platform;
using testing_support::TemporaryMachine;
using testing_support::WriteUnixFile;

// Mount points are written with every link resolved.
std::string Real(const std::string& path) {
  // canonical throws when the path does not exist, so it is only applied to the prefix, which
  // TemporaryMachine has already created.
  return std::filesystem::canonical(path).string();
}

// Parent folders are created first, so a link can be placed deep, as under dev/disk/by-label.
void Link(const std::string& target, const std::string& link) {
  std::filesystem::create_directories(std::filesystem::path(link).parent_path());
  std::filesystem::create_symlink(target, link);
}

// A block-device folder laid out as /sys/class/block (sdb a removable disk, sda a fixed one,
// each with a partition), and a by-label folder where "My\x20Stick" leads to sdb1.
DeviceFolders FakeDevices(const std::string& top) {
  // The removable flag sits only on each disk's folder; a partition carries a partition file
  // instead, so for /dev/sdb1 the answer must come from its disk sdb (case at 377).
  WriteUnixFile(top + "/devices/usb/sdb/removable", "1\n");
  WriteUnixFile(top + "/devices/usb/sdb/sdb1/partition", "1\n");
  WriteUnixFile(top + "/devices/ata/sda/removable", "0\n");
  WriteUnixFile(top + "/devices/ata/sda/sda1/partition", "1\n");
  // The block entries are relative links into the devices tree, so each partition's resolved
  // folder lies inside its disk's folder.
  Link("../devices/usb/sdb", top + "/block/sdb");
  Link("../devices/usb/sdb/sdb1", top + "/block/sdb1");
  Link("../devices/ata/sda", top + "/block/sda");
  Link("../devices/ata/sda/sda1", top + "/block/sda1");
  // Empty regular files at dev/sdb1 and dev/sda1 give the by-label and mapper links real targets
  // to resolve to.
  WriteUnixFile(top + "/dev/sdb1", "");
  WriteUnixFile(top + "/dev/sda1", "");
  // "../../sdb1", taken from dev/disk/by-label, resolves to dev/sdb1; the test at 519 expects this
  // label to read "My Stick".
  Link("../../sdb1", top + "/dev/disk/by-label/My\\x20Stick");
  Link("../../sda1", top + "/dev/disk/by-label/SYSTEM");
  // A mapper link lets a mount whose source is itself a link be traced to sdb1 (drive F: at 521).
  Link("../sdb1", top + "/dev/mapper/stick");
  return {top + "/block", top + "/dev/disk/by-label"};
}

TEST(Mounts, MountInfoLinesGiveTheirPointTypeAndSource) {
  // In each mountinfo line the fifth field is the mount point and the two fields after " - " are
  // the type and source; "\040" is the octal escape for a space. The line without that layout is
  // dropped, leaving 3 mounts.
  auto mounts = ParseMountInfo(
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:35 / /media/bob/My\\040Disk rw shared:2 master:3 - vfat /dev/sdb1 rw\n"
      "41 22 0:36 / /mnt/nas rw - nfs4 nas:/export rw\n"
      "broken line\n");
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[1].point, "/media/bob/My Disk");
  EXPECT_EQ(mounts[1].type, "vfat");
  EXPECT_EQ(mounts[2].source, "nas:/export");
  // The lookup works on whole path components: "My Disk/photos" lies in the vfat mount, while "My
  // Diskette" only shares characters with it and falls to the ext4 root.
  EXPECT_EQ(MountOf(mounts, "/media/bob/My Disk/photos")->type, "vfat");
  EXPECT_EQ(MountOf(mounts, "/media/bob/My Diskette")->type, "ext4");
}

TEST(Mounts, RemovableDevicesAreKnownByTheirDisksFlag) {
  testing_support::TemporaryFolder folder;
  DeviceFolders devices = FakeDevices(folder.path());
  // sdc1 has no entry under the block folder, and nas:/export and tmpfs are not device paths, so
  // all three count as not removable.
  const std::pair<const char*, bool> kCases[] = {
      {"/dev/sdb1", true},     // a partition: its disk's flag
      {"/dev/sdb", true},      // the disk itself
      {"/dev/sda1", false},    // a fixed disk
      {"/dev/sdc1", false},    // no such device
      {"nas:/export", false},  // not a device
      {"tmpfs", false},
  };
  for (const auto& [source, removable] : kCases) {
    EXPECT_EQ(IsRemovableDevice(source, devices), removable) << source;
  }
}

TEST(MachineDrives, DriveTypesComeFromWinesSettingElseFromTheFileSystem) {
  struct Case {
    const char* fileSystem;
    const char* source;
    const char* configured;  // HKLM\Software\Wine\Drives, or null
    unsigned type;
    const char* displayName;
  };
  // With no setting, the type follows the file system and device: vfat on sdb1 is removable by
  // sdb's flag, while iso9660 on the same sdb1 is still a CD drive, so the file system type
  // outranks the removable flag. A setting overrides both, "hd" making an iso9660 disc fixed, and
  // "RamDisk" shows mixed case is accepted.
  const Case kCases[] = {
      {"ext4", "/dev/loop9", nullptr, DRIVE_FIXED, "Local Disk (D:)"},
      {"btrfs", "/dev/loop9", nullptr, DRIVE_FIXED, "Local Disk (D:)"},
      {"ext4", "/dev/sda1", nullptr, DRIVE_FIXED, "Local Disk (D:)"},
      {"vfat", "/dev/sdb1", nullptr, DRIVE_REMOVABLE, "Removable Disk (D:)"},
      {"exfat", "/dev/sdb", nullptr, DRIVE_REMOVABLE, "Removable Disk (D:)"},
      {"iso9660", "/dev/sr0", nullptr, DRIVE_CDROM, "CD Drive (D:)"},
      {"udf", "/dev/sr0", nullptr, DRIVE_CDROM, "CD Drive (D:)"},
      {"iso9660", "/dev/sdb1", nullptr, DRIVE_CDROM, "CD Drive (D:)"},  // an image on a stick
      {"nfs", "nas:/export", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"nfs4", "nas:/export", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"cifs", "//nas/share", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"smb3", "//nas/share", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"smbfs", "//nas/share", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"fuse.sshfs", "bob@host:", nullptr, DRIVE_REMOTE, "Network Drive (D:)"},
      {"tmpfs", "tmpfs", nullptr, DRIVE_RAMDISK, "RAM Disk (D:)"},
      {"ramfs", "ramfs", nullptr, DRIVE_RAMDISK, "RAM Disk (D:)"},
      {"ext4", "/dev/loop9", "cdrom", DRIVE_CDROM, "CD Drive (D:)"},
      {"iso9660", "/dev/sr0", "hd", DRIVE_FIXED, "Local Disk (D:)"},
      {"ext4", "/dev/loop9", "network", DRIVE_REMOTE, "Network Drive (D:)"},
      {"ext4", "/dev/sda1", "floppy", DRIVE_REMOVABLE, "Removable Disk (D:)"},
      {"vfat", "/dev/sdb1", "RamDisk", DRIVE_RAMDISK, "RAM Disk (D:)"},
  };
  for (const Case& c : kCases) {
    TemporaryMachine temp;
    // The drive's folder is built under the resolved prefix, so it matches the mount list entry
    // exactly.
    std::string folder = Real(temp.prefix()) + "/disk";
    temp.MapDrive('d', folder);
    MemoryRegistry registry;
    if (c.configured) {
      RegWriteValue(registry, vkString, RegistryRoot::HKEY_LOCAL_MACHINE, "Software\\Wine\\Drives",
                    "d:", c.configured);
    }
    // The "/" mount also holds the drive's folder, so the drive must take the longer, more
    // specific folder mount instead.
    MachineDrives drives(temp.machine, registry,
                         {{"/", "ext4", "/dev/vda"}, {folder, c.fileSystem, c.source}},
                         FakeDevices(temp.prefix()));
    EXPECT_EQ(drives.GetDriveTypeA("D:\\"), c.type)
        << c.fileSystem << " " << c.source << " " << (c.configured ? c.configured : "");
    auto info = drives.SHGetFileInfoA("D:\\", SHGFI_DISPLAYNAME);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->displayName, c.displayName) << c.fileSystem << " " << c.source;
  }
}

TEST(MachineDrives, AnUnreadableDriveSettingCountsAsNoneAndTheFileSystemDecides) {
  TemporaryMachine temp;
  std::string folder = Real(temp.prefix()) + "/cdrom";
  temp.MapDrive('d', folder);
  std::vector<Mount> mounts{{"/", "ext4", "/dev/vda"}, {folder, "iso9660", "/dev/sr0"}};

  // A value of another type than text.
  MemoryRegistry memory;
  // The setting has the right name but is stored as an integer, not text; it is ignored and
  // iso9660 makes D: a CD drive.
  RegWriteValue(memory, vkInteger, RegistryRoot::HKEY_LOCAL_MACHINE, "Software\\Wine\\Drives",
                "d:", "3");
  EXPECT_EQ(MachineDrives(temp.machine, memory, mounts).GetDriveTypeA("D:\\"), DRIVE_CDROM);

  // A system.reg that cannot be parsed.
  WriteUnixFile(temp.prefix() + "/system.reg",
                "WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1\n\"d:\" oops\n");
  WineRegistry wine(temp.prefix());
  ASSERT_THROW(RegReadValue(wine, vkString, RegistryRoot::HKEY_LOCAL_MACHINE,
                            "Software\\Wine\\Drives", "d:"),
               Error);
  MachineDrives drives(temp.machine, wine, mounts);
  EXPECT_EQ(drives.GetDriveTypeA("D:\\"), DRIVE_CDROM);
  EXPECT_EQ(drives.GetDriveTypeA("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(drives.SHGetFileInfoA("C:\\", SHGFI_DISPLAYNAME)->displayName, "Local Disk (C:)");
}

TEST(MachineDrives, ADriveReachedThroughLinksGetsTheMountOfItsRealFolder) {
  struct Case {
    const char* name;
    const char* driveLink;  // what dosdevices/d: holds; "@" stands for the prefix
    unsigned type;
    const char* fileSystem;
  };
  // media/cdrom -> cdrom0, where the disc is mounted; the stick is mounted on media/stick, and
  // "home" is a link to the folder that holds a link to it.
  const Case kCases[] = {
      {"through a link, as Debian lays out /media/cdrom", "@/media/cdrom", DRIVE_CDROM, "CDFS"},
      {"relative", "../media/cdrom", DRIVE_CDROM, "CDFS"},
      {"straight to the mount point", "@/media/cdrom0", DRIVE_CDROM, "CDFS"},
      {"through a linked folder", "@/home/stick", DRIVE_FIXED, "FAT32"},
      {"to a folder inside a mount, through a link", "@/home/stick/photos", DRIVE_FIXED, "FAT32"},
  };
  for (const Case& c : kCases) {
    TemporaryMachine temp;
    const std::string top = Real(temp.prefix());
    std::filesystem::create_directories(top + "/media/cdrom0");
    std::filesystem::create_directories(top + "/media/stick/photos");
    // The link chains: media/cdrom leads to cdrom0, home to users, and users/stick to media/stick,
    // so each drive link must be fully resolved before its mount is chosen.
    Link("cdrom0", top + "/media/cdrom");
    Link("../media/stick", top + "/users/stick");
    Link("users", top + "/home");
    std::string target = c.driveLink;
    if (target.front() == '@') target = top + target.substr(1);
    temp.MapDrive('d', target);
    MemoryRegistry registry;
    MachineDrives drives(temp.machine, registry,
                         {{"/", "ext4", "/dev/vda"},
                          {top + "/media/cdrom0", "iso9660", "/dev/sr0"},
                          {top + "/media/stick", "vfat", "/dev/loop9"}});
    // The file system names reported are CDFS for iso9660 and FAT32 for vfat; the test expects
    // vfat on a loop device to make a fixed drive.
    EXPECT_EQ(drives.GetDriveTypeA("D:\\"), c.type) << c.name;
    auto volume = drives.GetVolumeInformationA("D:\\");
    ASSERT_TRUE(volume.has_value()) << c.name;
    EXPECT_EQ(volume->fileSystemName, c.fileSystem) << c.name;
  }
}

TEST(MachineDrives, AWholeLabelledVolumeShowsItsDevicesLabel) {
  TemporaryMachine temp;
  const std::string top = Real(temp.prefix());
  DeviceFolders devices = FakeDevices(top);
  temp.MapDrive('e', top + "/media/stick");
  temp.MapDrive('f', top + "/media/mapped");
  temp.MapDrive('g', top + "/media/stick/photos");
  MemoryRegistry registry;
  // C: lies inside the labelled root volume, which is not the drive itself.
  MachineDrives drives(temp.machine, registry,
                       {{"/", "ext4", top + "/dev/sda1"},
                        {top + "/media/stick", "vfat", top + "/dev/sdb1"},
                        {top + "/media/mapped", "vfat", top + "/dev/mapper/stick"}},
                       devices);

  // E: maps the whole mount of sdb1, so its by-label name is shown, also in the display name; F:'s
  // mount source is the mapper link, which resolves to the same device; G: is a folder inside the
  // mount, not the whole volume, so it gets no label.
  EXPECT_EQ(drives.GetVolumeInformationA("E:\\")->volumeName, "My Stick");
  EXPECT_EQ(drives.SHGetFileInfoA("E:\\", SHGFI_DISPLAYNAME)->displayName, "My Stick (E:)");
  EXPECT_EQ(drives.GetVolumeInformationA("F:\\")->volumeName, "My Stick");  // source is a link
  EXPECT_EQ(drives.GetVolumeInformationA("G:\\")->volumeName, "");
  EXPECT_EQ(drives.SHGetFileInfoA("C:\\", SHGFI_DISPLAYNAME)->displayName, "Local Disk (C:)");
  // Wine's own label file comes first.
  WriteUnixFile(top + "/media/stick/.windows-label", "HOLIDAYS\n");
  EXPECT_EQ(drives.GetVolumeInformationA("E:\\")->volumeName, "HOLIDAYS");
  // No by-label folder, or a device without a label: no label.
  EXPECT_EQ(DeviceLabel(top + "/dev/sdb1", {top + "/block", top + "/nowhere"}), "");
  WriteUnixFile(top + "/dev/sdc1", "");
  EXPECT_EQ(DeviceLabel(top + "/dev/sdc1", devices), "");
  EXPECT_EQ(DeviceLabel("nas:/export", devices), "");
}

TEST(MachineDrives, OnlyADriveOnTheUnixRootHoldsTheWholeUnixTree) {
  TemporaryMachine temp;
  // Z: maps "/" directly and Y: through a link to "/", and both count; Q: is a dangling link, M:
  // is unmapped and an empty path is no drive, so none of these three does.
  temp.MapDrive('z', "/");
  Link("/", temp.prefix() + "/everything");
  temp.MapDrive('y', temp.prefix() + "/everything");
  std::filesystem::create_directory_symlink(temp.prefix() + "/gone",
                                            temp.prefix() + "/dosdevices/q:");
  MemoryRegistry registry;
  MachineDrives drives(temp.machine, registry);
  EXPECT_TRUE(drives.IsUnixRootDrive("Z:\\"));
  EXPECT_TRUE(drives.IsUnixRootDrive("Y:\\"));
  EXPECT_FALSE(drives.IsUnixRootDrive("C:\\"));
  EXPECT_FALSE(drives.IsUnixRootDrive("Q:\\"));
  EXPECT_FALSE(drives.IsUnixRootDrive("M:\\"));
  EXPECT_FALSE(drives.IsUnixRootDrive(""));
}

TEST(MachineDrives, LettersLabelsSerialsAndSpaceOfTheMappedDrives) {
  TemporaryMachine temp;
  std::filesystem::create_directory_symlink(temp.prefix() + "/gone",
                                            temp.prefix() + "/dosdevices/q:");
  testing_support::WriteUnixFile(temp.driveC() + "/.windows-label", "SYSTEM\n");
  testing_support::WriteUnixFile(temp.driveC() + "/.windows-serial", "1a2b3c4d\n");
  MemoryRegistry registry;
  MachineDrives drives(temp.machine, registry);

  // Bit n stands for letter 'A'+n: C: is bit 2 and Q: bit 16, so 1<<2 | 1<<16 = 65540. The
  // dangling Q: link still sets its bit, though its type is DRIVE_NO_ROOT_DIR.
  EXPECT_EQ(drives.GetLogicalDrives(), (1u << 2) | (1u << 16));
  EXPECT_EQ(drives.GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(drives.GetDriveTypeA("M:\\"), DRIVE_NO_ROOT_DIR);
  auto volume = drives.GetVolumeInformationA("C:\\");
  ASSERT_TRUE(volume.has_value());
  EXPECT_EQ(volume->volumeName, "SYSTEM");
  // The .windows-serial text is read as hexadecimal: "1a2b3c4d" gives 0x1a2b3c4d.
  EXPECT_EQ(volume->serialNumber, 0x1a2b3c4du);
  // With a label, the display name shows it in place of "Local Disk".
  EXPECT_EQ(drives.SHGetFileInfoA("C:\\", SHGFI_DISPLAYNAME)->displayName, "SYSTEM (C:)");
  EXPECT_FALSE(drives.GetVolumeInformationA("Q:\\").has_value());
  DiskSpace space = drives.GetDiskFreeSpaceExA("C:\\");
  EXPECT_GT(space.totalBytes, 0);
  EXPECT_GE(space.totalBytes, space.freeBytesAvailable);
  // A drive whose folder is missing reports -1 total bytes.
  EXPECT_EQ(drives.GetDiskFreeSpaceExA("Q:\\").totalBytes, -1);

  // Without Wine's files the serial number comes from the file system, never 0.
  std::filesystem::remove(temp.driveC() + "/.windows-serial");
  // With the serial file removed, the number is taken from the file system and must not be 0.
  EXPECT_NE(drives.GetVolumeInformationA("C:\\")->serialNumber, 0u);
}

TEST(MachineDrives, ADriveForRemovableMediaIsOneWithNothingInIt) {
  // Wine's setting against a link that leads nowhere (no disc mounted).
  struct Case {
    const char* configured;
    unsigned type;
  };
  // D: is a link to a media/cdrom folder that does not exist; only "cdrom" and "floppy" still give
  // a drive type, while "hd", "network" and no setting give DRIVE_NO_ROOT_DIR.
  const Case kCases[] = {{"cdrom", DRIVE_CDROM},
                         {"floppy", DRIVE_REMOVABLE},
                         {"hd", DRIVE_NO_ROOT_DIR},
                         {"network", DRIVE_NO_ROOT_DIR},
                         {nullptr, DRIVE_NO_ROOT_DIR}};
  for (const Case& c : kCases) {
    TemporaryMachine temp;
    std::filesystem::create_directory_symlink(temp.prefix() + "/media/cdrom",
                                              temp.prefix() + "/dosdevices/d:");
    MemoryRegistry registry;
    // The same setting is written for the unmapped M:, which must stay DRIVE_NO_ROOT_DIR whatever
    // it says.
    for (const char* letter : {"d:", "m:"}) {
      if (c.configured) {
        RegWriteValue(registry, vkString, RegistryRoot::HKEY_LOCAL_MACHINE,
                      "Software\\Wine\\Drives", letter, c.configured);
      }
    }
    MachineDrives drives(temp.machine, registry);
    const char* configured = c.configured ? c.configured : "(none)";
    EXPECT_EQ(drives.GetDriveTypeA("D:\\"), c.type) << configured;
    // A setting for a letter that is not mapped makes no drive.
    EXPECT_EQ(drives.GetDriveTypeA("M:\\"), DRIVE_NO_ROOT_DIR) << configured;
  }
}

}  // namespace
