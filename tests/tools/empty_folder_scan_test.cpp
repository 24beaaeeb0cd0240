#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "emptyfolders/empty_folder_scan.h"
#include "support/file_backends.h"
#include "support/read_ahead_files.h"

namespace {

using emptyfolders::EmptyFolderScan;
using platform::FILE_ATTRIBUTE_HIDDEN;
using platform::FILE_ATTRIBUTE_SYSTEM;
using testing_support::FileBackend;

class EmptyFolders : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { backend = testing_support::MakeBackend(GetParam()); }

  // The rows as "location|name", after scanning the named top-level folders of C:.
  std::vector<std::string> Scan(std::initializer_list<const char*> topFolders) {
    EmptyFolderScan scan(backend->files(),
                         {results, progress, counter, [this] { ++pumps; }, stopped, count});
    for (const char* top : topFolders) scan.FindEmptyFolder(std::string("C:\\") + top);
    std::vector<std::string> rows;
    for (const ui::ListRow& row : results.rows()) rows.push_back(row.cells[1] + "|" + row.cells[0]);
    return rows;
  }

  std::unique_ptr<FileBackend> backend;
  ui::ListView results{"lvEmptyFolderResult"};
  ui::StatusPane progress{"spStatus1", 465};
  ui::StatusPane counter{"spStatus3", 0};
  bool stopped = false;
  int pumps = 0;
  std::int32_t count = 0;
};

TEST_P(EmptyFolders, ListsGroupsDeepestFirstAndWeighsEveryKindOfFile) {
  backend->AddFolder("C:\\Top\\A\\A1");
  backend->AddFolder("C:\\Top\\B");
  backend->AddFile("C:\\Top\\Zero\\empty.txt", 0);                       // a zero-byte file counts
  backend->AddFile("C:\\Top\\Secret\\h.dat", 3, FILE_ATTRIBUTE_HIDDEN);  // so does a hidden one
  backend->AddFile("C:\\Top\\Dotted\\.cache\\blob", 9);                  // and one in a dot folder
  backend->AddFolder("C:\\Top\\Hid\\Inner", FILE_ATTRIBUTE_HIDDEN);
  backend->AddLinkOut("C:\\Top\\Linked\\link");  // a link is a file
  backend->AddFolder("C:\\Other\\Deep\\Deeper");
  backend->AddFolder("C:\\Lonely");  // at the root: never listed

  auto rows = Scan({"Top", "Other", "Lonely"});

  // Top's own group (A, B, Hid) stands below A's group (A1); Other's groups stand above Top's.
  // A folder's group is in search order, which on the machine is the file system's own.
  if (GetParam() == "machine") std::sort(rows.begin() + 3, rows.end());
  EXPECT_EQ(rows,
            (std::vector<std::string>{"C:\\Other\\Deep|Deeper", "C:\\Other|Deep", "C:\\Top\\A|A1",
                                      "C:\\Top|A", "C:\\Top|B", "C:\\Top|Hid"}));
  EXPECT_EQ(count, 6);
  EXPECT_EQ(counter.text(), "6 Folder(s)");
  for (const ui::ListRow& row : results.rows()) EXPECT_TRUE(row.checked);
  EXPECT_TRUE(backend->OutsideIntact());
}

TEST_P(EmptyFolders, HiddenAndSystemFoldersAreNeitherListedNorSearched) {
  backend->AddFolder("C:\\Top\\Shown");
  backend->AddFolder("C:\\Top\\Hidden", FILE_ATTRIBUTE_HIDDEN);
  backend->AddFolder("C:\\Top\\Hidden\\EmptyInside");
  backend->AddFolder("C:\\Top\\Sys", FILE_ATTRIBUTE_SYSTEM);
  // A hidden folder itself: its empty child is not listed.
  backend->AddFolder("C:\\Top\\.config");
  backend->AddFolder("C:\\Top\\.config\\empty");
  auto rows = Scan({"Top"});
  EXPECT_EQ(rows, (std::vector<std::string>{"C:\\Top|Shown"}));
}

TEST_P(EmptyFolders, RemovalTakesEmptyFoldersButLeavesOneThatGainedAFile) {
  backend->AddFolder("C:\\Top\\Gone\\Sub\\SubSub", platform::FILE_ATTRIBUTE_READONLY);
  backend->AddFolder("C:\\Top\\Busy\\Sub");
  backend->AddFile("C:\\Top\\Busy\\Sub\\new.txt", 4);  // came after the scan

  EXPECT_TRUE(emptyfolders::IsEmptyTree(backend->files(), "C:\\Top\\Gone"));
  EXPECT_FALSE(emptyfolders::IsEmptyTree(backend->files(), "C:\\Top\\Busy"));
  EXPECT_TRUE(emptyfolders::RemoveEmptyTree(backend->files(), "C:\\Top\\Gone"));
  EXPECT_FALSE(backend->Exists("C:\\Top\\Gone"));
  EXPECT_FALSE(emptyfolders::RemoveEmptyTree(backend->files(), "C:\\Top\\Busy"));
  EXPECT_TRUE(backend->Exists("C:\\Top\\Busy\\Sub\\new.txt"));
  // A folder already gone (with an enclosing folder removed first) counts as removed.
  EXPECT_TRUE(emptyfolders::RemoveEmptyTree(backend->files(), "C:\\Top\\Missing"));
}

TEST_P(EmptyFolders, RemovalNeverGoesThroughALink) {
  backend->AddLinkOut("C:\\Top\\Trap");
  EXPECT_FALSE(emptyfolders::RemoveEmptyTree(backend->files(), "C:\\Top\\Trap"));
  EXPECT_FALSE(emptyfolders::IsEmptyTree(backend->files(), "C:\\Top\\Trap"));
  EXPECT_TRUE(backend->Exists("C:\\Top\\Trap"));
  EXPECT_TRUE(backend->OutsideIntact());
}

INSTANTIATE_TEST_SUITE_P(Backends, EmptyFolders, ::testing::Values("memory", "machine"),
                         [](const auto& info) { return info.param; });

// On the machine a folder can be swapped for a link between the scan and the removal.
TEST(EmptyFolderRemoval, AFolderSwappedForALinkAfterTheScanLeadsNowhere) {
  testing_support::MachineBackend backend;
  backend.AddFolder("C:\\Top\\Victim\\Empty", 0);
  std::string victim = *backend.machine().machine.ToUnix("C:\\Top\\Victim");
  testing_support::TemporaryFolder outside;
  std::filesystem::create_directory(outside.path() + "/Empty");
  testing_support::WriteUnixFile(outside.path() + "/Empty/precious.doc", "data");
  std::filesystem::remove_all(victim);
  std::filesystem::create_directory_symlink(outside.path(), victim);

  EXPECT_FALSE(emptyfolders::RemoveEmptyTree(backend.files(), "C:\\Top\\Victim\\Empty"));
  EXPECT_TRUE(std::filesystem::exists(outside.path() + "/Empty/precious.doc"));
}

// On a case-sensitive file system, a row whose folder went with an enclosing one never reaches
// a folder whose name differs only by case.
TEST(EmptyFolderRemoval, FoldersThatLookAlikeAreRemovedOnlyByTheirOwnRows) {
  testing_support::MachineBackend backend;
  const std::string p = backend.machine().driveC() + "/P";
  std::filesystem::create_directories(p + "/Old/Sub");
  std::filesystem::create_directories(p + "/old/Sub");
  EXPECT_TRUE(emptyfolders::RemoveEmptyTree(backend.files(), "C:\\P\\Old"));
  emptyfolders::RemoveEmptyTree(backend.files(), "C:\\P\\Old\\Sub");  // went with Old
  EXPECT_FALSE(emptyfolders::StillThere(backend.files(), "C:\\P\\Old\\Sub"));
  EXPECT_TRUE(std::filesystem::exists(p + "/old/Sub"));
  EXPECT_TRUE(emptyfolders::StillThere(backend.files(), "C:\\P\\old\\Sub"));
}

TEST(EmptyFolderScanMachine, AnUnreadableFolderIsNeverTakenForEmpty) {
  testing_support::MachineBackend backend;
  backend.AddFolder("C:\\Top\\Locked\\Inner", 0);
  std::string locked = *backend.machine().machine.ToUnix("C:\\Top\\Locked");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  if (::access(locked.c_str(), R_OK) == 0)
    GTEST_SKIP() << "running as root: every folder is readable";
  EXPECT_FALSE(emptyfolders::IsEmptyTree(backend.files(), "C:\\Top\\Locked"));
}

}  // namespace

namespace {

// Stop keeps what the list would show had every folder listed its empty subfolders before going
// down into them: the groups of the folders already entered are complete.
TEST(EmptyFolderScanMemory, StopKeepsTheGroupsOfTheFoldersAlreadyEntered) {
  // Folders are entered in this order: Top, A, C, D, E, Cx, B, Z, Z1.
  platform::MemoryFileSystem files;
  files.AddFolder("C:\\Top\\A");
  files.AddFile("C:\\Top\\C\\D\\E\\f.txt");
  files.AddFolder("C:\\Top\\C\\Cx");
  files.AddFolder("C:\\Top\\B");
  files.AddFolder("C:\\Top\\Z\\Z1");
  files.AddFile("C:\\Top\\Z\\z.txt");
  files.AddFolder("C:\\Top\\Hidden", platform::FILE_ATTRIBUTE_HIDDEN);
  const std::pair<int, std::vector<std::string>> kCases[] = {
      {0, {"Z1", "Cx", "A", "B"}},  // not stopped
      {1, {}},                      // in Top: its group is not known yet
      {2, {"A", "B"}},
      {4, {"Cx", "A", "B"}},  // in C\D: A, beside C, is listed
      {9, {"Z1", "Cx", "A", "B"}},
  };
  for (const auto& [stopAt, expected] : kCases) {
    ui::ListView results("lv");
    ui::StatusPane progress("p", 0), counter("c", 0);
    bool stopped = false;
    int pumps = 0;
    std::int32_t count = 0;
    std::vector<std::string> atC;
    EmptyFolderScan scan(files, {results, progress, counter,
                                 [&] {
                                   if (++pumps == stopAt) stopped = true;
                                   if (pumps == 3) {
                                     // A is listed as soon as it is known to be empty.
                                     for (const ui::ListRow& row : results.rows()) {
                                       atC.push_back(row.cells[0]);
                                     }
                                   }
                                 },
                                 stopped, count});
    scan.FindEmptyFolder("C:\\Top");
    std::vector<std::string> names;
    for (const ui::ListRow& row : results.rows()) names.push_back(row.cells[0]);
    EXPECT_EQ(names, expected) << "stopped at " << stopAt;
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    if (stopAt == 0 || stopAt > 3) {
      EXPECT_EQ(atC, std::vector<std::string>{"A"}) << stopAt;
    }
  }
}

// Folders read ahead on other threads, and out of the walk's order, give the rows and pumping
// of a walk that reads each folder when it gets there, stopped or not, and leave no thread.
TEST(EmptyFolderScanReadAhead, ShowsWhatAPlainWalkShowsAndStopsAsPromptly) {
  platform::MemoryFileSystem memory;
  memory.AddFolder("C:\\Top\\A");
  memory.AddFile("C:\\Top\\C\\D\\E\\f.txt");
  memory.AddFolder("C:\\Top\\C\\Cx");
  memory.AddFolder("C:\\Top\\B");
  memory.AddFolder("C:\\Top\\Z\\Z1");
  memory.AddFile("C:\\Top\\Z\\z.txt");
  memory.AddFolder("C:\\Top\\Hidden\\H1", platform::FILE_ATTRIBUTE_HIDDEN);
  memory.AddFolder("C:\\Top\\Hidden\\H1\\H2");
  for (int i = 0; i < 200; ++i) memory.AddFolder("C:\\Top\\Y\\E" + std::to_string(i));
  const auto scan = [](platform::FileSystem& files, int stopAt) {
    ui::ListView results("lv");
    ui::StatusPane progress("p", 0), counter("c", 0);
    bool stopped = false;
    std::int32_t count = 0;
    std::vector<std::string> shown;
    EmptyFolderScan scan(files, {results, progress, counter,
                                 [&] {
                                   shown.push_back(progress.text());
                                   if (static_cast<int>(shown.size()) == stopAt) stopped = true;
                                 },
                                 stopped, count});
    scan.FindEmptyFolder("C:\\Top");
    for (const ui::ListRow& row : results.rows())
      shown.push_back(row.cells[1] + "|" + row.cells[0]);
    shown.push_back(std::to_string(count));
    return shown;
  };
  // Counted after the first scan: a thread runtime may keep a thread of its own from then on.
  int threads = -1;
  for (int stopAt : {0, 1, 2, 4, 9, 30}) {
    const std::vector<std::string> plain = scan(memory, stopAt);
    testing_support::ReadAheadFiles ahead(memory);
    // A is listed only once C and a folder inside it have been.
    // (Not when the scan stops before it needs A: a held listing would wait its full time.)
    if (stopAt == 0) ahead.Hold("C:\\Top\\A", "C:\\Top\\C\\D");
    EXPECT_EQ(scan(ahead, stopAt), plain) << "stopped at " << stopAt;
    EXPECT_EQ(ahead.ListingsUnderWay(), 0);
    if (threads < 0) threads = testing_support::RunningThreads();
    EXPECT_EQ(testing_support::RunningThreads(), threads);
    if (stopAt == 0) {
      EXPECT_EQ(plain.back(), "206");  // Z1, Cx, A, B, Hidden (its H1 is hidden), Y and its 200
      const std::vector<std::string> listed = ahead.Listed();
      EXPECT_LT(std::find(listed.begin(), listed.end(), "C:\\Top\\C\\D"),
                std::find(listed.begin(), listed.end(), "C:\\Top\\A"));
    }
  }
}

TEST(EmptyFolderScanMemory, AnUnreadableFolderAndItsParentsAreNotEmpty) {
  platform::MemoryFileSystem files;
  files.AddFolder("C:\\Top\\Parent\\Locked\\Inner");
  files.AddFolder("C:\\Top\\Fine");
  files.Deny("C:\\Top\\Parent\\Locked");
  ui::ListView results("lv");
  ui::StatusPane progress("p", 0), counter("c", 0);
  bool stopped = false;
  std::int32_t count = 0;
  EmptyFolderScan scan(files, {results, progress, counter, [] {}, stopped, count});
  EXPECT_EQ(scan.FindEmptyFolder("C:\\Top"), 1);
  EXPECT_EQ(results.row(0).cells[0], "Fine");
  EXPECT_FALSE(emptyfolders::IsEmptyTree(files, "C:\\Top\\Parent"));
}

}  // namespace
