/*
 * Tests Win32FileOperations, built over a Win32FileSystem, in a fresh temporary folder for each
 * test: deletes through the Recycle Bin and for good, recycling of folders that hold no files,
 * refusal to touch drive roots or what links lead to, and the recent-documents list. Tests that
 * look at Wine's trash or make Unix links skip when not under Wine. Delete builds each FO_DELETE
 * request, and Exists asks the system directly so results are not checked through the code under
 * test.
 */
#include "platform/win32/win32_file_operations.h"

#include <gtest/gtest.h>

#include "platform/win32/win32_file_system.h"
#include "platform/win32/windows_api.h"
#include "platform/win32/wine_paths.h"
#include "win32_test_support.h"

namespace platform {
namespace {

using win32_testing::TemporaryFolder;
using win32_testing::WriteFile;

bool Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Environment(const char* name) {
  char value[MAX_PATH * 2];
  const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
  // GetEnvironmentVariableA returns 0 for a missing name and the needed size, at least sizeof
  // value, when the buffer is too small; both give an empty string.
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Where Wine's shell puts what it recycles: the freedesktop.org trash of the Unix home (the
// build's own, as the tests run), which Wine names in WINEHOMEDIR as "\??\Z:\...".
std::string WineTrash() {
  std::string home = Environment("WINEHOMEDIR");
  if (home.rfind("\\??\\", 0) == 0) home.erase(0, 4);
  return home + "\\.local\\share\\Trash";
}

ShellFileOperation Delete(const std::string& path, unsigned flags) {
  ShellFileOperation operation;
  operation.wFunc = FO_DELETE;
  operation.pFrom = path;
  operation.fFlags = flags;
  return operation;
}

class Win32FileOperationsTest : public ::testing::Test {
 protected:
  TemporaryFolder temporary;
  Win32FileSystem fileSystem;
  Win32FileOperations operations{fileSystem};
};

TEST_F(Win32FileOperationsTest, FoldersGoToTheRecycleBinWhereWinesShellPutsThemAndItEmpties) {
  if (!win32_testing::UnderWine()) GTEST_SKIP() << "the Recycle Bin looked at is Wine's";
  // Wine makes the trash at its first use; the build's home may have none yet.
  const std::string trash = WineTrash();
  // Names of this test's own, so that nothing else in the trash is mistaken for them.
  const std::string full = temporary.path().substr(temporary.path().rfind('\\') + 1) + " Full";
  // full is "<leaf> Full"; cutting its last four characters leaves "<leaf> ", so a folder leaf
  // "T1" gives "T1 Full", "T1 Empty" here and "T1 File.txt" below.
  const std::string empty = full.substr(0, full.size() - 4) + "Empty";
  ASSERT_TRUE(::CreateDirectoryA((temporary / full).c_str(), nullptr));
  WriteFile(temporary / (full + "\\note.txt"), "recycled");
  ASSERT_TRUE(::CreateDirectoryA((temporary / empty).c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA((temporary / (empty + "\\Inner")).c_str(), nullptr));

  EXPECT_EQ(operations.SHFileOperationA(Delete(temporary / full, FOF_ALLOWUNDO)), 0);
  EXPECT_FALSE(Exists(temporary / full));
  // The trash keeps each item under files and its record as name.trashinfo under info.
  EXPECT_EQ(win32_testing::ReadFileText(trash + "\\files\\" + full + "\\note.txt"), "recycled");
  EXPECT_TRUE(Exists(trash + "\\info\\" + full + ".trashinfo"));

  // A tree holding only folders counts as empty: the result is 0 and Inner goes along into the
  // trash.
  EXPECT_EQ(operations.RecycleEmptyFolder(temporary / empty), 0);
  EXPECT_FALSE(Exists(temporary / empty));
  EXPECT_TRUE(Exists(trash + "\\files\\" + empty + "\\Inner"));

  const std::string file = full.substr(0, full.size() - 4) + "File.txt";
  WriteFile(temporary / file, "recycled");
  EXPECT_EQ(operations.SHFileOperationA(Delete(temporary / file, FOF_ALLOWUNDO)), 0);
  EXPECT_TRUE(Exists(trash + "\\files\\" + file));

  // Wine's shell erases only the files of the bin: the result says whether everything went.
  const int emptied = operations.SHEmptyRecycleBinA("", SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI);
  EXPECT_FALSE(Exists(trash + "\\files\\" + file));
  const bool foldersGone =
      !Exists(trash + "\\files\\" + full) && !Exists(trash + "\\files\\" + empty);
  // Either outcome passes, as long as a result of 0 comes exactly when both folders are gone.
  EXPECT_EQ(emptied == 0, foldersGone) << emptied;

  // What Wine left in the build's trash goes with the test.
  for (const std::string& name : {full, empty, file}) {
    for (const std::string& left :
         {trash + "\\files\\" + name, trash + "\\info\\" + name + ".trashinfo"}) {
      if (std::optional<std::string> unixPath = win32::WineUnixPath(left)) {
        win32_testing::RunUnix("/bin/rm", {"-rf", *unixPath});
      }
    }
  }
}

TEST_F(Win32FileOperationsTest, AFolderHoldingAFileAtAnyDepthIsNotRecycledAsEmpty) {
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree").c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree\\Deep").c_str(), nullptr));
  WriteFile(temporary / "Tree\\Deep\\kept.txt", "");
  // One file two levels down is enough for ERROR_DIR_NOT_EMPTY, and the file stays; a missing
  // folder gives some nonzero result.
  EXPECT_EQ(operations.RecycleEmptyFolder(temporary / "Tree"), ERROR_DIR_NOT_EMPTY);
  EXPECT_TRUE(Exists(temporary / "Tree\\Deep\\kept.txt"));
  EXPECT_NE(operations.RecycleEmptyFolder(temporary / "Missing"), 0);
}

TEST_F(Win32FileOperationsTest, ATreeIsDeletedForGoodButNeverADrive) {
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree").c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree\\Sub").c_str(), nullptr));
  WriteFile(temporary / "Tree\\Sub\\a.tmp", "a");
  WriteFile(temporary / "Tree\\b.tmp", "b");
  // Without FOF_ALLOWUNDO the tree is removed for good, subfolder and files included.
  EXPECT_EQ(operations.SHFileOperationA(Delete(temporary / "Tree", FOF_NOERRORUI)), 0);
  EXPECT_FALSE(Exists(temporary / "Tree"));
  // Both spellings of the root, with or without FOF_ALLOWUNDO, get this same result, and system32
  // still being there shows nothing was deleted.
  constexpr int kInvalidFiles = 0x7C;
  EXPECT_EQ(operations.SHFileOperationA(Delete("C:\\", 0)), kInvalidFiles);
  EXPECT_EQ(operations.SHFileOperationA(Delete("C:", FOF_ALLOWUNDO)), kInvalidFiles);
  EXPECT_TRUE(Exists("C:\\windows\\system32"));
}

TEST_F(Win32FileOperationsTest, ADeletedTreeNeverTakesWhatItsLinksLeadTo) {
  if (!win32_testing::UnderWine()) GTEST_SKIP() << "links are made on Wine's Unix side";
  TemporaryFolder outside;
  WriteFile(outside / "keep.txt", "precious");
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree").c_str(), nullptr));
  win32_testing::MakeUnixLink(outside.path(), temporary / "Tree\\ToFolder");
  win32_testing::MakeUnixLink(outside / "keep.txt", temporary / "Link.txt");

  // Deleting a tree that holds a link, or the link itself, fails instead of following it, and
  // keep.txt keeps its text.
  EXPECT_NE(operations.SHFileOperationA(Delete(temporary / "Tree", 0)), 0);
  EXPECT_NE(operations.SHFileOperationA(Delete(temporary / "Tree\\ToFolder", 0)), 0);
  EXPECT_EQ(win32_testing::ReadFileText(outside / "keep.txt"), "precious");
  // A link counts as something in a folder that is to be recycled as empty.
  EXPECT_EQ(operations.RecycleEmptyFolder(temporary / "Tree"), ERROR_DIR_NOT_EMPTY);
  EXPECT_TRUE(Exists(temporary / "Tree"));
}

TEST_F(Win32FileOperationsTest, RecentDocumentsAreAddedAndTheListIsEmptied) {
  char recent[MAX_PATH];
  // The shortcut for a recent document is looked for in the CSIDL_RECENT folder, named after the
  // file plus ".lnk".
  ASSERT_EQ(::SHGetFolderPathA(nullptr, CSIDL_RECENT, nullptr, 0, recent), S_OK);
  const std::string document = temporary / "report.txt";
  WriteFile(document, "x");
  operations.SHAddToRecentDocs(SHARD_PATHA, document);
  const std::string shortcut = std::string(recent) + "\\report.txt.lnk";
  EXPECT_TRUE(Exists(shortcut));
  // Passing no path clears the list, which removes the shortcut made above.
  operations.SHAddToRecentDocs(SHARD_PATHA, std::nullopt);
  EXPECT_FALSE(Exists(shortcut));
}

}  // namespace
}  // namespace platform
