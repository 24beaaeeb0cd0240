/*
 * Checks Win32Drives against the machine's own drives: the bit mask of present drives, the kind of
 * a root and of a non-root path, volume and free-space data, the shell's names and icon indexes,
 * the Unix root under Wine, and the process error mode. Only C: is assumed to exist; a missing
 * letter is found from the mask.
 */
#include "platform/win32/win32_drives.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "win32_test_support.h"

namespace platform {
namespace {

// Bit i of the mask stands for letter 'A' + i, so C is bit 2 and Z bit 25.
constexpr std::uint32_t kDriveC = 1u << 2;
constexpr std::uint32_t kDriveZ = 1u << 25;

TEST(Win32DrivesTest, ThePrefixsDrivesAreSeenWithTheirKindsAndSizes) {
  Win32Drives drives;
  const std::uint32_t present = drives.GetLogicalDrives();
  ASSERT_TRUE(present & kDriveC);
  EXPECT_EQ(drives.GetDriveTypeA("C:\\"), DRIVE_FIXED);
  // A path below the root, not a root itself, is reported as DRIVE_NO_ROOT_DIR.
  EXPECT_EQ(drives.GetDriveTypeA("C:\\nowhere\\"), DRIVE_NO_ROOT_DIR);

  std::optional<VolumeInformation> volume = drives.GetVolumeInformationA("C:\\");
  ASSERT_TRUE(volume);
  EXPECT_FALSE(volume->fileSystemName.empty());
  DiskSpace space = drives.GetDiskFreeSpaceExA("C:\\");
  EXPECT_GT(space.totalBytes, 0);
  EXPECT_GE(space.freeBytesAvailable, 0);
  EXPECT_LE(space.freeBytesAvailable, space.totalBytes);
  // A letter no drive has.
  for (int i = 0; i < 26; ++i) {
    // The first letter whose bit is clear is checked, then the loop stops; e.g. with A, C and D
    // present, i = 1 gives "B:\". With all 26 present nothing is checked.
    if (present & (1u << i)) continue;
    const std::string missing = std::string(1, static_cast<char>('A' + i)) + ":\\";
    EXPECT_FALSE(drives.GetVolumeInformationA(missing)) << missing;
    // A failed space query is told by totalBytes of -1, not by an empty result.
    EXPECT_EQ(drives.GetDiskFreeSpaceExA(missing).totalBytes, -1) << missing;
    break;
  }
}

TEST(Win32DrivesTest, TheShellNamesTheDrivesAndItsImageListHoldsTheirIcons) {
  Win32Drives drives;
  const std::vector<std::string> images = drives.SystemImageList(true);
  ASSERT_FALSE(images.empty());
  EXPECT_EQ(images.front(), SystemImageName(0));
  std::optional<ShellFileInfo> info = drives.SHGetFileInfoA(
      "C:\\", SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
  ASSERT_TRUE(info);
  EXPECT_TRUE(EndsWithNoCase(info->displayName, "(C:)")) << info->displayName;
  EXPECT_FALSE(info->typeName.empty());
  EXPECT_GE(info->iconIndex, 0);
  // The icon index is checked to lie inside the list SystemImageList gave.
  EXPECT_LT(info->iconIndex, static_cast<int>(images.size()));
}

TEST(Win32DrivesTest, OnlyTheDriveOfTheUnixRootIsTheUnixRoot) {
  Win32Drives drives;
  // Checked before the skip, so it also runs on Windows.
  EXPECT_FALSE(drives.IsUnixRootDrive("C:\\"));
  if (!win32_testing::UnderWine()) GTEST_SKIP() << "Windows has no Unix root";
  ASSERT_TRUE(drives.GetLogicalDrives() & kDriveZ);
  EXPECT_TRUE(drives.IsUnixRootDrive("Z:\\"));
}

TEST(Win32DrivesTest, TheErrorModeIsSetAndTheOldOneGivenBack) {
  Win32Drives drives;
  const unsigned before = drives.SetErrorMode(SEM_FAILCRITICALERRORS);
  // SetErrorMode returns the previous mode, so restoring `before` both checks the return and
  // leaves the process as it was.
  EXPECT_EQ(drives.SetErrorMode(before), SEM_FAILCRITICALERRORS);
}

}  // namespace
}  // namespace platform
