/*
 * Tests Win32Files reading, replacing, finding and deleting whole files in a fresh temporary
 * folder, and the error text it keeps after a failure. Results are checked through the system's
 * own calls or the test helpers rather than the class itself. NamesIn lists a folder with
 * FindFirstFileA, so that a replace can be shown to leave no extra file beside the one it wrote.
 */
#include "platform/win32/win32_files.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/win32/windows_api.h"
#include "win32_test_support.h"

namespace platform {
namespace {

using win32_testing::ReadFileText;
using win32_testing::TemporaryFolder;
using win32_testing::WriteFile;

// The names in a folder, through the system's own listing.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  // The "\*" pattern matches every entry; a missing folder gives an empty list.
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    // The system lists "." and ".." as well; they are not names of files.
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search, &data));
  ::FindClose(search);
  return names;
}

class Win32FilesTest : public ::testing::Test {
 protected:
  TemporaryFolder temporary;
  Win32Files files;
};

TEST_F(Win32FilesTest, AFileIsMadeAndReplacedWholeLeavingNothingElseBehind) {
  const std::string path = temporary / "spvProfile.dat";
  // Reading a file that does not exist tells Missing, not an error.
  EXPECT_EQ(files.ReadWholeFile(path).status, ReadStatus::Missing);
  EXPECT_FALSE(files.FileExists(path));
  ASSERT_TRUE(files.ReplaceWholeFile(path, "[General]\r\nItem1=1\r\n"));
  EXPECT_TRUE(files.FileExists(path));
  // The length is given so the string keeps its embedded NUL: 11 bytes, not the 5 before it.
  ASSERT_TRUE(files.ReplaceWholeFile(path, std::string("short\0bytes", 11)));
  FileContent read = files.ReadWholeFile(path);
  EXPECT_EQ(read.status, ReadStatus::Ok);
  EXPECT_EQ(read.bytes, std::string("short\0bytes", 11));
  // Only the file remains, so no temporary or backup file is left beside it.
  EXPECT_EQ(NamesIn(temporary.path()), std::vector<std::string>{"spvProfile.dat"});
}

TEST_F(Win32FilesTest, AReplacedFileKeepsItsLooks) {
  const std::string path = temporary / "OEMInfo.ini";
  WriteFile(path, "old");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(files.ReplaceWholeFile(path, "new"));
  EXPECT_EQ(ReadFileText(path), "new");
  // The hidden bit set before the replace is still on after it.
  EXPECT_TRUE(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Win32FilesTest, ReadOnlyFilesAndFoldersAreNeitherReplacedNorDeleted) {
  const std::string locked = temporary / "locked.lst";
  WriteFile(locked, "keep");
  ASSERT_TRUE(::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(files.ReplaceWholeFile(locked, "lost"));
  // A refused replace leaves a message in LastError.
  EXPECT_FALSE(files.LastError().empty());
  EXPECT_FALSE(files.DeleteFile(locked));
  EXPECT_EQ(ReadFileText(locked), "keep");

  const std::string folder = temporary / "Folder";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  // A folder is not a file: FileExists says no, reading tells Unreadable, and neither replace nor
  // delete touches it.
  EXPECT_FALSE(files.FileExists(folder));
  EXPECT_EQ(files.ReadWholeFile(folder).status, ReadStatus::Unreadable);
  EXPECT_FALSE(files.ReplaceWholeFile(folder, "x"));
  EXPECT_FALSE(files.DeleteFile(folder));
  EXPECT_NE(::GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32FilesTest, DeletionTellsWhyItFailedInTheSystemsWords) {
  const std::string path = temporary / "gone.txt";
  EXPECT_FALSE(files.DeleteFile(path));
  // The system's own message for a missing file, whatever its language.
  const std::string expected = win32_testing::SystemText(win32::kErrorFileNotFound);
  ASSERT_GT(expected.size(), 2u);
  EXPECT_EQ(files.LastError() + "\r\n", expected);
  WriteFile(path, "x");
  EXPECT_TRUE(files.DeleteFile(path));
  EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32FilesTest, ALinkKeepsLeadingToTheFileItNames) {
  if (!win32_testing::UnderWine()) GTEST_SKIP() << "links are made on Wine's Unix side";
  TemporaryFolder elsewhere;
  WriteFile(elsewhere / "real.ini", "old");
  win32_testing::MakeUnixLink(elsewhere / "real.ini", temporary / "link.ini");
  // The replace writes through the link into real.ini.
  ASSERT_TRUE(files.ReplaceWholeFile(temporary / "link.ini", "new"));
  EXPECT_EQ(ReadFileText(elsewhere / "real.ini"), "new");
  // Still the link: a change through it reaches the same file.
  ASSERT_TRUE(files.ReplaceWholeFile(temporary / "link.ini", "newer"));
  EXPECT_EQ(ReadFileText(elsewhere / "real.ini"), "newer");
  // Deleting the link never deletes the file; Wine cannot delete the link alone.
  files.DeleteFile(temporary / "link.ini");
  EXPECT_EQ(ReadFileText(elsewhere / "real.ini"), "newer");
}

}  // namespace
}  // namespace platform
