#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/machine/machine.h"
#include "support/temporary_machine.h"

namespace {

using testing_support::TemporaryMachine;
using testing_support::WriteUnixFile;

TEST(MachinePaths, WindowsPathsFindTheirFilesWithoutRegardToCase) {
  TemporaryMachine temp;
  WriteUnixFile(temp.driveC() + "/users/Bob/Temp/Report.TMP", "x");
  WriteUnixFile(temp.driveC() + "/users/Bob/été/Документы/a.txt", "y");
  const std::string c = temp.driveC();
  struct Case {
    const char* windows;
    std::string unixPath;
  };
  const Case kCases[] = {
      {"C:\\", c},
      {"c:", c},
      {"C:\\USERS\\bob\\TEMP\\report.tmp", c + "/users/Bob/Temp/Report.TMP"},
      {"C:/users/Bob/./Temp/../Temp/Report.TMP", c + "/users/Bob/Temp/Report.TMP"},
      {"C:\\users\\BOB\\ÉTÉ\\ДОКУМЕНТЫ\\A.TXT", c + "/users/Bob/été/Документы/a.txt"},
      {"C:\\..\\..\\users", c + "/users"},
      {"C:\\users\\Nobody\\New Folder\\a.txt", c + "/users/Nobody/New Folder/a.txt"},
      {"\\\\?\\C:\\users", c + "/users"},
      {"\\\\?\\unix\\etc\\hostname", "/etc/hostname"},
  };
  for (const Case& k : kCases) {
    EXPECT_EQ(temp.machine.ToUnix(k.windows), k.unixPath) << k.windows;
  }
  // This machine maps no D:, and UNC, relative and empty paths have no drive at all.
  for (const char* unmapped : {"D:\\x", "\\\\server\\share\\x", "relative\\path", ""}) {
    EXPECT_FALSE(temp.machine.ToUnix(unmapped).has_value()) << unmapped;
  }
}

TEST(MachinePaths, AnExactMatchComesFirstWhateverTheFolderOrder) {
  TemporaryMachine temp;
  const std::string bob = temp.driveC() + "/users/Bob";
  WriteUnixFile(bob + "/Temp/same.txt", "upper");
  WriteUnixFile(bob + "/temp/same.txt", "lower");
  // Each spelling finds its own folder, so the order the folder lists them in cannot decide.
  EXPECT_EQ(temp.machine.ToUnix("C:\\users\\Bob\\Temp\\same.txt"), bob + "/Temp/same.txt");
  EXPECT_EQ(temp.machine.ToUnix("C:\\users\\Bob\\temp\\same.txt"), bob + "/temp/same.txt");
  // Any other spelling finds one of the two.
  std::optional<std::string> other = temp.machine.ToUnix("C:\\USERS\\BOB\\TEMP\\SAME.TXT");
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(*other == bob + "/Temp/same.txt" || *other == bob + "/temp/same.txt") << *other;
}

TEST(MachinePaths, UnixPathsShowOnTheDeepestDriveOrAsUnmapped) {
  TemporaryMachine temp;
  // Z: maps "/" and D: a folder inside the prefix, so data/x lies under both; the deeper mapping
  // wins and gives D:\x, not Z:\...\data\x.
  temp.MapDrive('z', "/");
  std::string data = temp.prefix() + "/data";
  temp.MapDrive('d', data);
  EXPECT_EQ(temp.machine.ToWindows(temp.driveC() + "/windows/system32"), "C:\\windows\\system32");
  EXPECT_EQ(temp.machine.ToWindows(temp.driveC()), "C:\\");
  EXPECT_EQ(temp.machine.ToWindows(data + "/x"), "D:\\x");
  EXPECT_EQ(temp.machine.ToWindows("/etc/hostname"), "Z:\\etc\\hostname");

  TemporaryMachine only;
  EXPECT_EQ(only.machine.ToWindows("/etc/hostname"), "\\\\?\\unix\\etc\\hostname");
  EXPECT_EQ(*only.machine.ToUnix(only.machine.ToWindows("/etc/hostname")), "/etc/hostname");
}

// Windows paths of entries whose names Windows cannot spell carry their short names, and those
// lead back to the same Unix paths; a typed name Windows cannot spell names nothing.
TEST(MachinePaths, NamesWindowsCannotSpellTravelAsTheirShortNames) {
  TemporaryMachine temp;
  // q:1 and r\s.txt hold ':' and '\', which cannot appear in a Windows name.
  const std::string odd = temp.driveC() + "/data/q:1/r\\s.txt";
  WriteUnixFile(odd, "x");
  const std::string windows = temp.machine.ToWindows(odd);
  EXPECT_TRUE(windows.starts_with("C:\\data\\Q_1~~")) << windows;
  // Three backslashes mean C:\, data\, the short name of q:1, then one final component, so the
  // file name was also given as one short name without a backslash in it.
  EXPECT_EQ(std::count(windows.begin(), windows.end(), '\\'), 3) << windows;
  EXPECT_EQ(temp.machine.ToUnix(windows), odd);
  // The long spellings with ':' or '*' typed directly resolve to nothing.
  EXPECT_FALSE(temp.machine.ToUnix("C:\\data\\q:1").has_value());
  EXPECT_FALSE(temp.machine.ToUnix("C:\\data\\a*").has_value());
}

TEST(MachinePaths, DrivesAreTheDosdevicesLinks) {
  TemporaryMachine temp;
  temp.MapDrive('e', temp.prefix() + "/media");
  std::filesystem::create_directory_symlink(temp.prefix() + "/gone",
                                            temp.prefix() + "/dosdevices/f:");
  // Device entries ("c::") and other files are not drives.
  std::filesystem::create_symlink("/dev/null", temp.prefix() + "/dosdevices/c::");
  auto drives = temp.machine.Drives();
  // Three drives in letter order: c from the machine itself, then e and f.
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].letter, 'c');
  EXPECT_EQ(drives[1].letter, 'e');
  EXPECT_EQ(drives[2].letter, 'f');
  EXPECT_EQ(drives[2].target, "");
  EXPECT_FALSE(temp.machine.ToUnix("F:\\").has_value());
}

}  // namespace
