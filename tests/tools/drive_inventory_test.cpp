/*
 * Tests how the disk cleaner's drive list is filled. AddDisks reads each drive from a drives
 * source, either the in-memory MemoryDrives or MachineDrives on a real prefix. It adds one row per
 * non-optical drive to a ListView whose columns come from ShowDriveColumns and whose icons come
 * from GetSystemIcons. A full row holds name, type, file system, total size and free size, the
 * sizes formatted by FormatKB. A drive whose type query throws still gets a row with what was
 * filled, and the recorded error mode must be back at 0 afterwards.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <filesystem>

#include "diskclean/drive_inventory.h"
#include "platform/error.h"
#include "platform/machine/machine_drives.h"
#include "platform/memory/memory_drives.h"
#include "platform/memory/memory_registry.h"
#include "support/temporary_machine.h"

namespace {

using diskclean::AddDisks;
using platform::MemoryDrives;

// Copies the row's cells so that whole rows compare as vectors.
std::vector<std::string> Cells(const ui::ListView& list, int row) {
  return list.row(row).cells;
}

TEST(DriveInventory, ListsEveryDriveButOpticalOnesWithTheirDetails) {
  MemoryDrives drives;
  drives.Add('A', {platform::DRIVE_REMOVABLE,
                   platform::VolumeInformation{"", 7, "FAT"},
                   {1024, 1474560},
                   "3\xC2\xBD Floppy (A:)",
                   5});
  drives.Add('C', {platform::DRIVE_FIXED,
                   platform::VolumeInformation{"System", 0xABCD, "NTFS"},
                   {1023, 40'000'000'000LL},
                   "",
                   0});
  drives.Add('D', {platform::DRIVE_CDROM,
                   platform::VolumeInformation{"DVD", 9, "CDFS"},
                   {0, 700'000'000},
                   "CD Drive (D:)",
                   2});
  drives.Add('E', {platform::DRIVE_REMOVABLE, std::nullopt, {}, "Removable Disk (E:)", 1});
  drives.Add('F', {platform::DRIVE_FIXED,
                   platform::VolumeInformation{"Blank", 0, "NTFS"},
                   {5 << 20, 10 << 20},
                   "Blank (F:)",
                   0});
  ui::ListView list("lvDisk");
  diskclean::ShowDriveColumns(list);
  diskclean::GetSystemIcons(drives, list);

  AddDisks(drives, list);

  // Five drives were added but there are four rows, since D: is the CD-ROM.
  ASSERT_EQ(list.rowCount(), 4);
  // The floppy's volume is never read: its type only.
  EXPECT_EQ(Cells(list, 0),
            (std::vector<std::string>{"3\xC2\xBD Floppy (A:)", "Removable", "", "", "", ""}));
  // C: has an empty display name, so its name is built as "Local Disk (C:)". The size pair is free
  // bytes then total: 40,000,000,000 / 1024 gives 39,062,500 KB, and 1023 free bytes give 0 KB.
  // This full row has five cells, while the type-only rows carry six.
  EXPECT_EQ(Cells(list, 1), (std::vector<std::string>{"Local Disk (C:)", "Fixed", "NTFS",
                                                      "39,062,500 KB", "0 KB"}));
  // No medium, or a serial number of 0: the type only.
  EXPECT_EQ(Cells(list, 2),
            (std::vector<std::string>{"Removable Disk (E:)", "Removable", "", "", "", ""}));
  // F: has a medium, but its serial number is 0, so like E: it shows its type only.
  EXPECT_EQ(Cells(list, 3), (std::vector<std::string>{"Blank (F:)", "Fixed", "", "", "", ""}));
  EXPECT_EQ(list.row(0).imageIndex, 5);
  EXPECT_EQ(list.row(2).imageIndex, 1);
  // No volume query ever named A:'s root.
  for (const std::string& root : drives.queried) EXPECT_NE(root, "A:\\");
  EXPECT_EQ(drives.errorMode, 0u);  // restored
  // DriveLetterOf takes the letter back out of the name cell, here "Blank (F:)".
  EXPECT_EQ(diskclean::DriveLetterOf(list.row(3).cells[0]), 'F');
}

TEST(DriveInventory, AnErrorOnOneDriveListsItWithWhatWasFilledAndGoesOn) {
  MemoryDrives drives;
  MemoryDrives::Drive broken;
  // The type query of C: throws this error. Its row keeps only the name, and D: is still listed
  // after it.
  broken.typeError = "The registry file system.reg cannot be read: line 3";
  drives.Add('C', broken);
  drives.Add('D', {platform::DRIVE_FIXED,
                   platform::VolumeInformation{"Data", 5, "NTFS"},
                   {1 << 20, 2 << 20},
                   "",
                   0});
  ui::ListView list("lvDisk");
  diskclean::ShowDriveColumns(list);

  AddDisks(drives, list);

  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(Cells(list, 0), (std::vector<std::string>{"Local Disk (C:)", "", "", "", "", ""}));
  EXPECT_EQ(list.row(0).data, "C:\\");
  // 2 << 20 bytes total / 1024 = 2,048 KB, and 1 << 20 bytes free = 1,024 KB.
  EXPECT_EQ(Cells(list, 1),
            (std::vector<std::string>{"Local Disk (D:)", "Fixed", "NTFS", "2,048 KB", "1,024 KB"}));
  EXPECT_EQ(drives.errorMode, 0u);

  // GetDiskInfo puts the error mode back when a query fails.
  diskclean::DiskInfo info;
  // Called directly on the broken drive, GetDiskInfo throws and still puts the error mode back.
  EXPECT_THROW(diskclean::GetDiskInfo(drives, "C:\\", info), platform::Error);
  EXPECT_EQ(drives.errorMode, 0u);
}

// The machine backend as the program runs it: C: on its real file system, a CD drive mounted
// on D:, and a dangling link on Q:.
TEST(DriveInventory, RowsOfTheMachinesDrivesLeaveTheCdOut) {
  testing_support::TemporaryMachine temp;
  const std::string cdrom = std::filesystem::canonical(temp.prefix()).string() + "/cdrom";
  temp.MapDrive('d', cdrom);
  std::filesystem::create_directory_symlink(temp.prefix() + "/gone",
                                            temp.prefix() + "/dosdevices/q:");
  std::vector<platform::Mount> mounts = platform::ReadMounts();
  // The added iso9660 entry marks the folder mapped to D: as a CD mount, so only C: and Q: get
  // rows.
  mounts.push_back({cdrom, "iso9660", "/dev/sr0"});
  platform::MemoryRegistry registry;
  platform::MachineDrives drives(temp.machine, registry, mounts);
  ui::ListView list("lvDisk");
  diskclean::ShowDriveColumns(list);
  diskclean::GetSystemIcons(drives, list);

  AddDisks(drives, list);

  ASSERT_EQ(list.rowCount(), 2);
  const std::vector<std::string> c = Cells(list, 0);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0], "Local Disk (C:)");
  EXPECT_EQ(c[1], "Fixed");
  EXPECT_FALSE(c[2].empty());
  struct statvfs volume {};
  ASSERT_EQ(::statvfs(temp.driveC().c_str(), &volume), 0);
  // The expected total is f_blocks times f_frsize, formatted by FormatKB, so it follows the host
  // file system. Free space is only checked for its " KB" ending, since it can change between
  // calls.
  const auto unit = static_cast<std::int64_t>(volume.f_frsize);
  EXPECT_EQ(c[3], diskclean::FormatKB(static_cast<std::int64_t>(volume.f_blocks) * unit));
  EXPECT_TRUE(c[4].ends_with(" KB")) << c[4];
  EXPECT_EQ(list.row(0).imageIndex, 0);
  // Q:'s link points at a folder that does not exist, so the row gives the type NotExists and
  // nothing more.
  EXPECT_EQ(Cells(list, 1),
            (std::vector<std::string>{"Local Disk (Q:)", "NotExists", "", "", "", ""}));
}

TEST(DriveInventory, WithoutASystemImageListRowsHaveNoIcons) {
  MemoryDrives drives;
  drives.imageList.clear();
  drives.Add('C', {});
  ui::ListView list("lvDisk");
  diskclean::GetSystemIcons(drives, list);
  AddDisks(drives, list);
  ASSERT_EQ(list.rowCount(), 1);
  // With the image list emptied, no icon is chosen and imageIndex stays -1.
  EXPECT_EQ(list.row(0).imageIndex, -1);
}

TEST(DriveInventory, SizesAreWholeKilobytesGroupedInThrees) {
  // Bytes are divided by 1024 and truncated: 1,048,575 bytes are 1023.99 KB, shown as 1,023 KB. A
  // negative count shows as 0 KB.
  const std::pair<std::int64_t, const char*> kCases[] = {
      {0, "0 KB"},
      {1023, "0 KB"},
      {1024, "1 KB"},
      {1'048'575, "1,023 KB"},
      {1'048'576, "1,024 KB"},
      {40'000'000'000LL, "39,062,500 KB"},
      {-1, "0 KB"},
  };
  for (const auto& [bytes, text] : kCases) EXPECT_EQ(diskclean::FormatKB(bytes), text) << bytes;
}

TEST(DriveInventory, TypeNamesFollowTheDriveTypeNumbers) {
  // The list is indexed by type number: 0 to 6 have names, and 7 gives an empty string.
  const char* kNames[] = {"Unknown", "NotExists", "Removable", "Fixed",
                          "Remote",  "CDROM",     "RAMDisk",   ""};
  for (unsigned type = 0; type < 8; ++type) EXPECT_EQ(diskclean::DriveTypeName(type), kNames[type]);
}

}  // namespace
