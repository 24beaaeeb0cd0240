/*
 * Tests the Folder objects of Win32FileSystem: listing with names, masked attributes and sizes,
 * case-blind name lookup, creating, removing and deleting as Windows allows, and folders opened by
 * path or by name from a parent. Once opened, a Folder keeps working on the folder it opened, not
 * on whatever later holds the path, which the swap tests show by every call failing.
 * Win32FileSystemLinkTest adds, under Wine only, a Tree of Unix links to an outside folder, and
 * checks that walks, deletes and attribute changes never reach the targets. ListOf gathers a
 * listing into a map keyed by name for whole-set comparison.
 */
#include "platform/win32/win32_file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/dir_and_file.h"
#include "platform/win32/windows_api.h"
#include "win32_test_support.h"

namespace platform {
namespace {

using win32_testing::TemporaryFolder;
using win32_testing::WriteFile;

// Only these bits are compared, so attributes the system adds by itself, such as archive, do not
// upset the expected values.
constexpr std::uint32_t kShownBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                                     FILE_ATTRIBUTE_REPARSE_POINT;

struct Listed {
  bool folder = false;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  // Defaulted so that two maps of Listed compare with EXPECT_EQ.
  bool operator==(const Listed&) const = default;
};

std::map<std::string, Listed> ListOf(Folder& folder) {
  std::map<std::string, Listed> entries;
  // The callback returns true to go on through all entries; List's own result is checked too, and
  // a repeated name would overwrite its earlier entry.
  EXPECT_TRUE(folder.List([&](const FolderEntry& entry) {
    entries[std::string(entry.name())] = {entry.isFolder(), entry.attributes() & kShownBits,
                                          entry.size()};
    return true;
  }));
  return entries;
}

bool Exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  TemporaryFolder temporary;
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, AListingGivesNamesAttributesAndSizesWithoutTheDots) {
  // The literal is split because a hex escape takes every hex digit after it: "\x9Fe" would
  // swallow the "e".
  const std::string unicodeName =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC.txt";
  WriteFile(temporary / "a.txt", "hello");
  WriteFile(temporary / "hidden.tmp", "");
  WriteFile(temporary / "locked.txt", "12");
  WriteFile(temporary / unicodeName, "x");
  ASSERT_TRUE(::SetFileAttributesA((temporary / "hidden.tmp").c_str(),
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(::SetFileAttributesA((temporary / "locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Sub").c_str(), nullptr));

  std::unique_ptr<Folder> folder = files.OpenFolder(temporary.path());
  ASSERT_TRUE(folder);
  // "." and ".." are absent; the folder lists with size 0 and the directory bit, and each file
  // with its byte count.
  EXPECT_EQ(ListOf(*folder),
            (std::map<std::string, Listed>{
                {"a.txt", {false, 0, 5}},
                {"hidden.tmp", {false, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, 0}},
                {"locked.txt", {false, FILE_ATTRIBUTE_READONLY, 2}},
                {"Sub", {true, FILE_ATTRIBUTE_DIRECTORY, 0}},
                {unicodeName, {false, 0, 1}}}));
  // The UTF-8 name reaches the file the wide functions see.
  EXPECT_EQ(folder->Attributes(unicodeName).value_or(0) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(Win32FileSystemTest, TypedNamesFindTheirEntriesAndPathsTheirFolders) {
  WriteFile(temporary / "ReadMe.txt", "");
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Sub").c_str(), nullptr));
  // A trailing backslash on the path is accepted.
  std::unique_ptr<Folder> folder = files.OpenFolder(temporary.path() + "\\");
  ASSERT_TRUE(folder);
  // Lookup ignores case and gives the name as stored.
  EXPECT_EQ(folder->FindName("README.TXT"), "ReadMe.txt");
  EXPECT_EQ(folder->FindName("missing.txt"), std::nullopt);
  // A wildcard is no name.
  EXPECT_EQ(folder->FindName("*.txt"), std::nullopt);
  // A relative path is no name either, even to an entry that exists.
  EXPECT_EQ(folder->FindName("..\\Sub"), std::nullopt);

  EXPECT_TRUE(files.OpenFolder(temporary / "SUB"));
  EXPECT_FALSE(files.OpenFolder(temporary / "ReadMe.txt"));
  EXPECT_FALSE(files.OpenFolder(temporary / "Missing"));
  EXPECT_FALSE(folder->OpenFolder("ReadMe.txt"));
  // A drive's root, spelled either way.
  std::unique_ptr<Folder> root = files.OpenFolder("C:");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->FindName("WINDOWS"));
  // The root reports exactly the directory bit, whichever case the letter has.
  EXPECT_EQ(GetFileAttributesA(files, "c:\\"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(Win32FileSystemTest, ChangesAreRefusedAsWindowsRefusesThem) {
  WriteFile(temporary / "locked.txt", "keep");
  ASSERT_TRUE(::SetFileAttributesA((temporary / "locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Full").c_str(), nullptr));
  WriteFile(temporary / "Full\\inside.txt", "");
  std::unique_ptr<Folder> folder = files.OpenFolder(temporary.path());
  ASSERT_TRUE(folder);

  EXPECT_TRUE(folder->CreateFolder("New"));
  // Fails because "New" exists and names match without regard to case.
  EXPECT_FALSE(folder->CreateFolder("NEW"));
  EXPECT_TRUE(folder->RemoveFolder("New"));
  EXPECT_FALSE(Exists(temporary / "New"));

  // Each call that does not fit what it names is refused: a non-empty folder, a folder given to
  // DeleteFile, a file given to RemoveFolder, and a read-only file.
  EXPECT_FALSE(folder->RemoveFolder("Full"));
  EXPECT_FALSE(folder->DeleteFile("Full"));
  EXPECT_FALSE(folder->RemoveFolder("locked.txt"));
  EXPECT_FALSE(folder->DeleteFile("locked.txt"));
  EXPECT_TRUE(Exists(temporary / "Full\\inside.txt"));
  EXPECT_TRUE(Exists(temporary / "locked.txt"));

  // The given set replaces the old one: setting HIDDEN clears READONLY, which is what lets the
  // delete below succeed.
  EXPECT_TRUE(folder->SetAttributes("locked.txt", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(folder->Attributes("locked.txt").value_or(0) & kShownBits, FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(folder->SetAttributes("locked.txt", 0));
  // value_or(~0u) makes a missing value fail this check; above, value_or(0) fails because HIDDEN
  // is expected.
  EXPECT_EQ(folder->Attributes("locked.txt").value_or(~0u) & kShownBits, 0u);
  EXPECT_TRUE(folder->DeleteFile("locked.txt"));
  EXPECT_FALSE(Exists(temporary / "locked.txt"));
  EXPECT_EQ(folder->Attributes("locked.txt"), std::nullopt);
}

TEST_F(Win32FileSystemTest, AFolderSwappedAfterItWasOpenedLeadsNowhere) {
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Victim").c_str(), nullptr));
  std::unique_ptr<Folder> victim = files.OpenFolder(temporary / "Victim");
  ASSERT_TRUE(victim);
  std::unique_ptr<Folder> parent = files.OpenFolder(temporary.path());
  std::unique_ptr<Folder> byName = parent->OpenFolder("Victim");
  ASSERT_TRUE(byName);
  // Another folder takes the name, holding a file of the name the program meant.
  ASSERT_TRUE(::MoveFileA((temporary / "Victim").c_str(), (temporary / "Moved").c_str()));
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Victim").c_str(), nullptr));
  WriteFile(temporary / "Victim\\x.tmp", "someone else's");

  // Both handles, by path and by name from the parent, refuse every call once the name belongs to
  // the new folder.
  for (Folder* folder : {victim.get(), byName.get()}) {
    EXPECT_FALSE(folder->DeleteFile("x.tmp"));
    EXPECT_FALSE(folder->SetAttributes("x.tmp", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(folder->CreateFolder("y"));
    EXPECT_FALSE(folder->List([](const FolderEntry&) { return true; }));
    EXPECT_EQ(folder->FindName("x.tmp"), std::nullopt);
  }
  // The other folder's file stays, without the hidden bit a call above tried to set.
  EXPECT_TRUE(Exists(temporary / "Victim\\x.tmp"));
  EXPECT_EQ(::GetFileAttributesA((temporary / "Victim\\x.tmp").c_str()) & FILE_ATTRIBUTE_HIDDEN,
            0u);
}

// Wine shows a Unix symbolic link as a reparse point, and its DeleteFileA and
// SetFileAttributesA reach the link's target: a walk never enters one, and nothing changes or
// deletes what it leads to.
class Win32FileSystemLinkTest : public Win32FileSystemTest {
 protected:
  // outside may already exist as a folder, so ERROR_ALREADY_EXISTS is accepted. The links made:
  // ToFolder leads to outside, ToFile to small.txt, ToEmpty to outside's Empty.
  void SetUp() override {
    if (!win32_testing::UnderWine()) GTEST_SKIP() << "links are made on Wine's Unix side";
    ASSERT_TRUE(::CreateDirectoryA(outside.path().c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
    WriteFile(outside / "keep.txt", "precious");
    WriteFile(outside / "small.txt", "s");
    ASSERT_TRUE(::CreateDirectoryA((outside / "Empty").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((temporary / "Tree").c_str(), nullptr));
    win32_testing::MakeUnixLink(outside.path(), temporary / "Tree\\ToFolder");
    win32_testing::MakeUnixLink(outside / "small.txt", temporary / "Tree\\ToFile");
    win32_testing::MakeUnixLink(outside / "Empty", temporary / "Tree\\ToEmpty");
  }

  // Every target must be unchanged: Empty still there, both texts as written, and keep.txt without
  // the hidden or read-only bit.
  void ExpectOutsideUntouched() {
    EXPECT_TRUE(Exists(outside / "Empty"));
    EXPECT_EQ(win32_testing::ReadFileText(outside / "small.txt"), "s");
    EXPECT_EQ(win32_testing::ReadFileText(outside / "keep.txt"), "precious");
    EXPECT_EQ(::GetFileAttributesA((outside / "keep.txt").c_str()) &
                  (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              0u);
  }

  TemporaryFolder outside;
};

TEST_F(Win32FileSystemLinkTest, WalksShowLinksAsEntriesAndNeverEnterThem) {
  std::unique_ptr<Folder> tree = files.OpenFolder(temporary / "Tree");
  ASSERT_TRUE(tree);
  std::map<std::string, Listed> listed = ListOf(*tree);
  // Exactly the three links are listed, none as a folder and none openable as one.
  ASSERT_EQ(listed.size(), 3u);
  for (const auto& [name, entry] : listed) {
    EXPECT_FALSE(entry.folder) << name;
    EXPECT_FALSE(tree->OpenFolder(name)) << name;
  }
  // Wine marks a link to a folder; a link to a file it shows as the file.
  EXPECT_TRUE(listed["ToFolder"].attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_TRUE(listed["ToEmpty"].attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_FALSE(OpenFolderWithoutLinks(files, temporary / "Tree\\ToFolder"));
  // Nothing of the folder the link leads to is counted: at most the one byte of the file link.
  DirSize size = GetDirSize(files, temporary / "Tree", true);
  EXPECT_LE(size.Bytes, 1);
}

TEST_F(Win32FileSystemLinkTest, NothingChangesOrDeletesWhatALinkLeadsTo) {
  std::unique_ptr<Folder> tree = files.OpenFolder(temporary / "Tree");
  ASSERT_TRUE(tree);
  // Wine will not open a link as itself, so the links stay rather than their targets going.
  EXPECT_FALSE(tree->DeleteFile("ToFile"));
  // Removing the link to the empty folder fails rather than removing Empty itself.
  EXPECT_FALSE(tree->RemoveFolder("ToEmpty"));
  EXPECT_FALSE(tree->SetAttributes("ToFile", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(tree->SetAttributes("ToFolder", FILE_ATTRIBUTE_HIDDEN));
  // The path-based delete refuses the link too.
  EXPECT_FALSE(DeleteFileA(files, temporary / "Tree\\ToFile"));
  // Its result is not checked; what matters is that outside survives.
  DeleteDirTree(files, temporary / "Tree");
  ExpectOutsideUntouched();
}

TEST_F(Win32FileSystemLinkTest, AFolderSwappedForALinkLeadsNowhere) {
  ASSERT_TRUE(::CreateDirectoryA((temporary / "Victim").c_str(), nullptr));
  WriteFile(temporary / "Victim\\keep.txt", "mine");
  // The folder is opened, then moved away, and a link to outside takes its name.
  std::unique_ptr<Folder> victim = OpenFolderWithoutLinks(files, temporary / "Victim");
  ASSERT_TRUE(victim);
  ASSERT_TRUE(::MoveFileA((temporary / "Victim").c_str(), (temporary / "Moved").c_str()));
  win32_testing::MakeUnixLink(outside.path(), temporary / "Victim");
  // The held folder no longer acts under the name: keep.txt and Empty in outside stay, and opening
  // the path again is refused now that it is a link.
  EXPECT_FALSE(victim->DeleteFile("keep.txt"));
  EXPECT_FALSE(victim->RemoveFolder("Empty"));
  EXPECT_FALSE(OpenFolderWithoutLinks(files, temporary / "Victim"));
  ExpectOutsideUntouched();
}

}  // namespace
}  // namespace platform
