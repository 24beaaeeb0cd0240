/*
 * Runs the program's folder helpers, namely directory search, folder sizes, subfolder listing,
 * tree deletion, attribute clearing and Prefetch cleaning, against both the in-memory file system
 * and the machine backend through one parameterized fixture, so the two must behave alike. Two
 * further tests cover what only one backend can show: a locked file, which exists only in memory,
 * and the user.DOSATTRIB extended attribute on real Linux files. Paths are always given in Windows
 * form with drive letters.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <algorithm>
#include <map>

#include "platform/dir_and_file.h"
#include "platform/directory_search.h"
#include "platform/machine/immutable_flag.h"
#include "platform/memory/memory_system_info.h"
#include "support/file_backends.h"

namespace {

using namespace platform;
using testing_support::FileBackend;

// Each test instance gets a fresh backend named by the parameter, made in SetUp before the test
// body runs.
class FolderHelpers : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { backend = testing_support::MakeBackend(GetParam()); }

  // Runs DirectorySearch and returns the names it reports, sorted because the backends need not
  // list them in the same order; returning true from the callback keeps the search going.
  std::vector<std::string> Search(const std::string& pattern, std::uint32_t mask) {
    std::vector<std::string> names;
    DirectorySearch(backend->files(), pattern, mask, [&](const SearchRecord& entry) {
      names.emplace_back(entry.Name());
      return true;
    });
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<FileBackend> backend;
};

TEST_P(FolderHelpers, SearchMasksLeaveOutWhatTheyDoNotInclude) {
  backend->AddFolder("C:\\Top");
  backend->AddFile("C:\\Top\\plain.txt");
  backend->AddFile("C:\\Top\\locked.txt", 0, FILE_ATTRIBUTE_READONLY);
  backend->AddFile("C:\\Top\\secret.txt", 0, FILE_ATTRIBUTE_HIDDEN);
  backend->AddFile("C:\\Top\\.dotted");
  backend->AddFile("C:\\Top\\boot.ini", 0, FILE_ATTRIBUTE_SYSTEM);
  backend->AddFolder("C:\\Top\\Sub");
  backend->AddFolder("C:\\Top\\Hidden", FILE_ATTRIBUTE_HIDDEN);
  backend->AddFolder("C:\\Top\\Sys", FILE_ATTRIBUTE_SYSTEM);

  struct Case {
    std::uint32_t mask;
    std::vector<std::string> names;
  };
  // Masks 0x3F and 0x37 both list everything; 0x12 drops the system file and folder; 0x10 also
  // drops hidden entries, counting a name that starts with a dot as hidden; 0x00 leaves only the
  // read-only and plain files, with no folders or dots.
  const Case kCases[] = {
      {0x3F,
       {".", "..", ".dotted", "Hidden", "Sub", "Sys", "boot.ini", "locked.txt", "plain.txt",
        "secret.txt"}},
      {0x37,
       {".", "..", ".dotted", "Hidden", "Sub", "Sys", "boot.ini", "locked.txt", "plain.txt",
        "secret.txt"}},
      {0x12, {".", "..", ".dotted", "Hidden", "Sub", "locked.txt", "plain.txt", "secret.txt"}},
      {0x10, {".", "..", "Sub", "locked.txt", "plain.txt"}},
      {0x00, {"locked.txt", "plain.txt"}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Search("C:\\Top\\*.*", c.mask), c.names) << std::hex << c.mask;
  }
  // The dots come with every folder but a drive root, and only when the name pattern takes them.
  EXPECT_EQ(Search("C:\\Top\\*.txt", 0x3F),
            (std::vector<std::string>{"locked.txt", "plain.txt", "secret.txt"}));
  // The drive root lists its folder without . and .., and a missing folder lists nothing instead
  // of failing.
  EXPECT_EQ(Search("C:\\*", 0x3F), (std::vector<std::string>{"Top"}));
  EXPECT_TRUE(Search("C:\\Missing\\*.*", 0x3F).empty());
}

TEST_P(FolderHelpers, SearchMatchesNamesWithoutRegardToCase) {
  backend->AddFile("C:\\Temp\\REPORT.TMP");
  backend->AddFile("C:\\Temp\\~report.doc");
  backend->AddFile("C:\\Temp\\keep.txt");
  // Both the folder path and the name pattern match regardless of case, and the names come back in
  // their stored case.
  EXPECT_EQ(Search("c:\\temp\\*.tmp", 0x3F), (std::vector<std::string>{"REPORT.TMP"}));
  EXPECT_EQ(Search("C:\\TEMP\\~*.*", 0x3F), (std::vector<std::string>{"~report.doc"}));
}

TEST_P(FolderHelpers, SearchSizesAreThe32BitSizeWithFoldersAtZero) {
  backend->AddFile("C:\\Sizes\\small.dat", 1537);
  backend->AddFile("C:\\Sizes\\huge.bin", 5'000'000'000ULL);
  backend->AddFile("C:\\Sizes\\over.bin", 3'000'000'000ULL);
  backend->AddFolder("C:\\Sizes\\Sub");
  std::map<std::string, std::pair<std::int32_t, std::uint64_t>> sizes;
  DirectorySearch(backend->files(), "C:\\Sizes\\*.*", 0x3F, [&](const SearchRecord& entry) {
    sizes[std::string(entry.Name())] = {entry.Size(), entry.FullSize()};
    return true;
  });
  const std::map<std::string, std::pair<std::int32_t, std::uint64_t>> expected{
      {".", {0, 0}},
      {"..", {0, 0}},
      {"Sub", {0, 0}},
      {"small.dat", {1537, 1537}},
      {"huge.bin", {705'032'704, 5'000'000'000ULL}},     // the low 32 bits
      {"over.bin", {-1'294'967'296, 3'000'000'000ULL}},  // read as a signed number
  };
  // Size keeps only the low 32 bits read as signed: 5000000000 minus 4294967296 is 705032704, and
  // 3000000000 minus 4294967296 is -1294967296; FullSize keeps the whole count.
  EXPECT_EQ(sizes, expected);
}

TEST_P(FolderHelpers, DirSizeCountsFilesOfEveryKindAndDescendsIntoDotFolders) {
  backend->AddFolder("C:\\Empty\\One\\Two");
  backend->AddFile("C:\\Zero\\a.txt");
  backend->AddFile("C:\\Zero\\b.txt");
  backend->AddFile("C:\\Mixed\\.cache\\blob", 300);
  backend->AddFile("C:\\Mixed\\hidden.dat", 20, FILE_ATTRIBUTE_HIDDEN);
  backend->AddFile("C:\\Mixed\\system.dat", 5, FILE_ATTRIBUTE_SYSTEM);
  backend->AddFile("C:\\Big\\huge.bin", 5'000'000'000ULL);

  struct Case {
    const char* folder;
    bool recurse;
    std::int64_t bytes;
    std::int32_t files;
  };
  // A trailing backslash is accepted; Mixed holds 300 bytes in .cache plus 20 and 5 beside it, so
  // 325 in three files, and without recursion 25 in two; hidden and system files count, and a
  // missing folder gives zeros.
  const Case kCases[] = {
      {"C:\\Empty", true, 0, 0},
      {"C:\\Zero\\", true, 0, 2},
      {"C:\\Mixed", true, 325, 3},
      {"C:\\Mixed", false, 25, 2},
      {"C:\\Big", true, 5'000'000'000LL, 1},
      {"C:\\Missing", true, 0, 0},
  };
  for (const Case& c : kCases) {
    DirSize size = GetDirSize(backend->files(), c.folder, c.recurse);
    EXPECT_EQ(size.Bytes, c.bytes) << c.folder;
    EXPECT_EQ(size.FileCount, c.files) << c.folder;
  }
}

TEST_P(FolderHelpers, SubfoldersOfARootAreNamesWithHiddenButWithoutSystemFolders) {
  backend->AddFolder("C:\\Windows");
  backend->AddFolder("C:\\Hidden", FILE_ATTRIBUTE_HIDDEN);
  backend->AddFolder("C:\\System Volume Information", FILE_ATTRIBUTE_SYSTEM);
  backend->AddFile("C:\\pagefile.sys");
  for (const char* root : {"C:\\", "C:"}) {
    // ListSubDirs appends, so the earlier "kept" entry stays first and only the appended names are
    // sorted; the root is accepted with and without its backslash, hidden folders are listed, and
    // system folders and plain files are not.
    std::vector<std::string> names{"kept"};
    ListSubDirs(backend->files(), root, names);
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Hidden", "Windows"})) << root;
  }
}

TEST_P(FolderHelpers, DeleteDirTreeRemovesProtectedEntriesButNeverFollowsALink) {
  backend->AddFile("C:\\Doomed\\plain.txt", 10);
  backend->AddFile("C:\\Doomed\\ro.txt", 1, FILE_ATTRIBUTE_READONLY);
  backend->AddFile("C:\\Doomed\\Deep\\sys.txt", 1, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  backend->AddFolder("C:\\Doomed\\Locked", FILE_ATTRIBUTE_READONLY);
  backend->AddLinkOut("C:\\Doomed\\link");
  backend->AddFile("C:\\Sibling\\stay.txt");

  // Read-only files and folders and system-hidden files are all removed; the link entry goes too,
  // while OutsideIntact confirms that nothing outside the tree was touched through it.
  EXPECT_TRUE(DeleteDirTree(backend->files(), "C:\\Doomed\\"));
  EXPECT_FALSE(backend->Exists("C:\\Doomed"));
  EXPECT_TRUE(backend->Exists("C:\\Sibling\\stay.txt"));
  EXPECT_TRUE(backend->OutsideIntact());
  // Gone already: still reported gone.
  EXPECT_TRUE(DeleteDirTree(backend->files(), "C:\\Doomed"));
}

TEST_P(FolderHelpers, CleanPrefetchEmptiesTheFolderOrLeavesItsAbsenceAlone) {
  platform::MemorySystemInfo system;
  system.windowsDirectory = "C:\\windows";
  backend->AddFolder("C:\\windows");
  // With no Prefetch folder, cleaning creates none.
  CleanPrefetch(backend->files(), system);
  EXPECT_FALSE(backend->Exists("C:\\windows\\Prefetch"));

  backend->AddFile("C:\\windows\\Prefetch\\APP.EXE-1234.pf", 100);
  backend->AddFile("C:\\windows\\Prefetch\\Layout.ini", 10, FILE_ATTRIBUTE_READONLY);
  // With files present, the folder is kept and emptied, read-only files included.
  CleanPrefetch(backend->files(), system);
  EXPECT_TRUE(backend->Exists("C:\\windows\\Prefetch"));
  EXPECT_FALSE(backend->Exists("C:\\windows\\Prefetch\\APP.EXE-1234.pf"));
  EXPECT_FALSE(backend->Exists("C:\\windows\\Prefetch\\Layout.ini"));
}

TEST_P(FolderHelpers, ClearFileAttributesLeavesNoProtectionBit) {
  backend->AddFile("C:\\f\\all.txt", 0,
                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_TRUE(ClearFileAttributes(backend->files(), "C:\\f\\all.txt"));
  auto attributes = GetFileAttributesA(backend->files(), "C:\\f\\all.txt");
  ASSERT_TRUE(attributes.has_value());
  // 0x07 covers the read-only, hidden and system bits, all of which must now be clear.
  EXPECT_EQ(*attributes & 0x07, 0u);
  // A missing file reports failure.
  EXPECT_FALSE(ClearFileAttributes(backend->files(), "C:\\f\\missing.txt"));
}

TEST_P(FolderHelpers, TypedPathsFindTheirEntriesWithoutRegardToCase) {
  FileSystem& files = backend->files();
  backend->AddFile("C:\\Été\\Report.TMP", 10, FILE_ATTRIBUTE_HIDDEN);
  // Case is ignored beyond ASCII too: É and é name the same folder.
  EXPECT_EQ(GetFileAttributesA(files, "c:\\ÉTÉ\\report.tmp").value_or(0) & FILE_ATTRIBUTE_HIDDEN,
            FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(CreateDirectoryA(files, "C:\\ÉTÉ"));  // the name is taken, as on Windows
  EXPECT_TRUE(ClearFileAttributes(files, "C:\\été\\REPORT.tmp"));
  EXPECT_EQ(GetFileAttributesA(files, "C:\\Été\\Report.TMP").value_or(0) & 0x07, 0u);
  EXPECT_TRUE(DeleteDirTree(files, "C:\\ÉTÉ"));
  EXPECT_FALSE(backend->Exists("C:\\Été"));
  // After deletion the name is free again and is created in the case as typed.
  EXPECT_TRUE(CreateDirectoryA(files, "C:\\ÉTÉ"));
  EXPECT_TRUE(backend->Exists("C:\\ÉTÉ"));
}

// The name generator makes each parameter the instance's suffix, so each test's name ends in
// memory or machine.
INSTANTIATE_TEST_SUITE_P(Backends, FolderHelpers, ::testing::Values("memory", "machine"),
                         [](const auto& info) { return info.param; });

// Files in use exist only in memory: a Linux file can always be unlinked.
TEST(FolderHelpersInMemory, ALockedFileKeepsItsFolderWhichEmptyDirDoesNotRecreate) {
  platform::MemoryFileSystem files;
  files.AddFile("C:\\windows\\Prefetch\\busy.pf");
  files.AddFile("C:\\windows\\Prefetch\\old.pf");
  files.Lock("C:\\windows\\Prefetch\\busy.pf");

  // The locked file makes DeleteDirTree report failure, yet the unlocked file is still removed and
  // the folder stays for busy.pf.
  EXPECT_FALSE(DeleteDirTree(files, "C:\\windows\\Prefetch"));
  EXPECT_EQ(files.Names("C:\\windows\\Prefetch"), (std::vector<std::string>{"busy.pf"}));
  // EmptyDir leaves the locked file and its folder as they were.
  EmptyDir(files, "C:\\windows\\Prefetch");
  EXPECT_EQ(files.Names("C:\\windows\\Prefetch"), (std::vector<std::string>{"busy.pf"}));
}

// Reads the user.DOSATTRIB extended attribute without following a link, giving "none" when it is
// absent or cannot be read; the 64-byte buffer bounds the value read.
std::string DosAttrib(const std::string& path) {
  char value[64];
  ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return length < 0 ? "none" : std::string(value, static_cast<std::size_t>(length));
}

// Deleting a tree clears the attributes of what it visits; a file that then stays (its folder is
// immutable here) gains no extended attribute, and one whose hidden bit was cleared keeps none.
TEST(FolderHelpersOnTheMachine, FilesThatStayGainNoDosAttribute) {
  testing_support::MachineBackend machine;
  FileBackend& backend = machine;
  backend.AddFile("C:\\Kept\\plain.txt");
  backend.AddFile("C:\\Kept\\.profile");
  backend.AddFile("C:\\Kept\\read-only.txt", 0, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  backend.AddFile("C:\\Kept\\hidden.txt", 0, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  const std::string kept = *machine.machine().machine.ToUnix("C:\\Kept");
  // Hidden with archive is stored as 0x22, the hidden bit 0x2 with the archive bit 0x20; this
  // confirms the backend wrote the attribute before the tree is touched.
  ASSERT_EQ(DosAttrib(kept + "/hidden.txt"), "0x22");
  testing_support::ImmutableFlag pin(kept);
  // Where the immutable flag cannot be set, the test is skipped.
  if (!pin.set()) GTEST_SKIP() << "no immutable folders here";

  // The immutable folder makes deletion fail, so every file stays for the checks below.
  EXPECT_FALSE(DeleteDirTree(backend.files(), "C:\\Kept"));
  for (const char* name : {"plain.txt", ".profile", "read-only.txt", "hidden.txt"}) {
    ASSERT_TRUE(backend.Exists(std::string("C:\\Kept\\") + name)) << name;
    // Each remaining file, including the hidden one that had 0x22, ends with no DOSATTRIB at all.
    EXPECT_EQ(DosAttrib(kept + "/" + name), "none") << name;
  }
}

}  // namespace
