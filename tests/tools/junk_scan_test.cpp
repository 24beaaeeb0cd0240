#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "diskclean/junk_scan.h"
#include "platform/memory/memory_file_system.h"
#include "support/file_backends.h"
#include "support/read_ahead_files.h"

namespace {

using diskclean::JunkScan;
using platform::FILE_ATTRIBUTE_HIDDEN;
using platform::FILE_ATTRIBUTE_SYSTEM;

const std::vector<std::string> kMasks = {"*.tmp", "~*.*", "*.~*", "~*.*", "*.old"};

class JunkScanTest : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Scan(const std::vector<std::string>& masks,
                                             const std::string& root = "C:\\") {
    JunkScan scan(files, masks,
                  {results, progress, &fileCounter, &sizeCounter,
                   [this] {
                     ++pumps;
                     if (onPump) onPump();
                   },
                   stopped});
    scan.ScanDisk(root);
    foundFiles = scan.FoundFileCount;
    foundKB = scan.FoundSizeKB;
    std::vector<std::vector<std::string>> rows;
    for (const ui::ListRow& row : results.rows()) rows.push_back(row.cells);
    return rows;
  }

  platform::MemoryFileSystem files;
  ui::ListView results{"lvDiskCleaner"};
  ui::StatusPane progress{"spStatus1", 465};
  ui::StatusPane fileCounter{"spStatus2", 0};
  ui::StatusPane sizeCounter{"spStatus3", 0};
  bool stopped = false;
  int pumps = 0;
  std::function<void()> onPump;
  std::int32_t foundFiles = 0;
  std::int64_t foundKB = 0;
};

TEST_F(JunkScanTest, RowsComeGroupedByMaskWithinAFolderAndFoldersDepthFirst) {
  files.AddFile("C:\\Temp\\~Report.TMP", 1537);
  files.AddFile("C:\\Temp\\a.tmp", 0);
  files.AddFile("C:\\Temp\\keep.txt", 10);
  files.AddFolder("C:\\Temp\\Archive.old");  // a folder that matches is never listed
  files.AddFile("C:\\Temp\\Archive.old\\x.old", 2048);
  files.AddFile("C:\\Temp\\Hidden\\h.tmp", 5, FILE_ATTRIBUTE_HIDDEN);
  files.AddFile("C:\\boot.tmp", 1, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);

  auto rows = Scan(kMasks);

  const std::vector<std::vector<std::string>> kExpected = {
      {"boot.tmp", "         1KB", "c:\\"},
      {"~report.tmp", "         3KB", "c:\\temp\\"},
      {"a.tmp", "         1KB", "c:\\temp\\"},
      {"~report.tmp", "         3KB", "c:\\temp\\"},
      {"~report.tmp", "         3KB", "c:\\temp\\"},
      {"x.old", "         3KB", "c:\\temp\\archive.old\\"},
      {"h.tmp", "         1KB", "c:\\temp\\hidden\\"},
  };
  EXPECT_EQ(rows, kExpected);
  EXPECT_EQ(results.row(1).data, "C:\\Temp\\~Report.TMP");
  for (const ui::ListRow& row : results.rows()) EXPECT_TRUE(row.checked);
  // A 1,537-byte file shows 3KB but counts 2; empty files count 0.
  EXPECT_EQ(foundFiles, 7);
  EXPECT_EQ(foundKB, 1 + 2 + 0 + 2 + 2 + 2 + 1);
  EXPECT_EQ(fileCounter.text(), "7 File(s)");
  EXPECT_EQ(sizeCounter.text(), "10 KB");
  EXPECT_EQ(progress.text(), "Scanning c:\\temp\\hidden ...");
  EXPECT_EQ(pumps, 4);  // once per folder
}

TEST_F(JunkScanTest, StopEndsTheScanAtTheNextFolderKeepingWhatWasFound) {
  files.AddFile("C:\\a\\1.tmp");
  files.AddFile("C:\\a\\b\\2.tmp");
  files.AddFile("C:\\a\\b\\c\\3.tmp");
  onPump = [this] {
    if (pumps == 3) stopped = true;  // the Stop click arrives while the third folder is read
  };
  auto rows = Scan({"*.tmp"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "1.tmp");
}

TEST_F(JunkScanTest, NothingFoundLeavesTheCountersAsTheyWere) {
  fileCounter.setText("5 File(s)");
  files.AddFile("C:\\a\\keep.txt");
  Scan(kMasks);
  EXPECT_EQ(results.rowCount(), 0);
  EXPECT_EQ(fileCounter.text(), "5 File(s)");
}

// A folder is never junk, also when the name that matches is a link to it; a link to a file is
// listed like the file (deleting it removes the link only).
TEST_F(JunkScanTest, ALinkToAFolderIsNeverListed) {
  // On Windows a directory link carries the folder bit without being a folder one may enter.
  files.AddFile("C:\\Top\\junction.old", 0, platform::FILE_ATTRIBUTE_DIRECTORY);
  files.AddLink("C:\\Top\\shortcut.tmp");
  auto rows = Scan({"*.old", "*.tmp"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "shortcut.tmp");
}

TEST(JunkScanMachine, ALinkToAFolderIsNeverListed) {
  testing_support::MachineBackend backend;
  const std::string top = backend.machine().driveC() + "/Top";
  testing_support::TemporaryFolder outside;
  testing_support::WriteUnixFile(outside.path() + "/file.txt", "x");
  std::filesystem::create_directories(top);
  std::filesystem::create_directory_symlink(outside.path(), top + "/project.old");
  std::filesystem::create_symlink(outside.path() + "/file.txt", top + "/notes.old");
  std::filesystem::create_symlink(outside.path() + "/missing", top + "/dangling.old");
  ui::ListView results("lv");
  ui::StatusPane progress("progress", 0);
  bool stopped = false;
  JunkScan scan(backend.files(), {"*.old"}, {results, progress, nullptr, nullptr, [] {}, stopped});
  scan.ScanDisk("C:\\");
  std::vector<std::string> names;
  for (const ui::ListRow& row : results.rows()) names.push_back(row.cells[0]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling.old", "notes.old"}));
}

// What a scan shows: the rows with their real paths, and the progress line at every pump.
struct Shown {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> pumped;
  std::int32_t files = 0;
  std::int64_t kb = 0;
  bool operator==(const Shown&) const = default;
};

Shown ScanStoppingAt(platform::FileSystem& files, int stopAt) {
  ui::ListView results("lvDiskCleaner");
  ui::StatusPane progress("spStatus1", 0), fileCounter("spStatus2", 0), sizeCounter("spStatus3", 0);
  bool stopped = false;
  Shown shown;
  int rowsAtStop = -1;
  JunkScan scan(files, kMasks,
                {results, progress, &fileCounter, &sizeCounter,
                 [&] {
                   shown.pumped.push_back(progress.text());
                   if (static_cast<int>(shown.pumped.size()) == stopAt) {
                     stopped = true;
                     rowsAtStop = results.rowCount();
                   }
                 },
                 stopped});
  scan.ScanDisk("C:\\");
  for (const ui::ListRow& row : results.rows()) {
    std::vector<std::string> cells = row.cells;
    cells.push_back(row.data);
    shown.rows.push_back(std::move(cells));
  }
  shown.files = scan.FoundFileCount;
  shown.kb = scan.FoundSizeKB;
  // Nothing comes after a Stop.
  if (rowsAtStop >= 0) {
    EXPECT_EQ(results.rowCount(), rowsAtStop) << stopAt;
  }
  return shown;
}

// Folders read ahead on other threads, and out of the walk's order, show exactly what a walk
// that reads each folder when it gets there shows, stopped or not; a stopped scan leaves no
// thread behind and no listing under way.
TEST(JunkScanReadAhead, ShowsWhatAPlainWalkShowsAndStopsAsPromptly) {
  platform::MemoryFileSystem memory;
  memory.AddFile("C:\\A\\a.tmp", 10);
  memory.AddFile("C:\\A\\Deep\\~d.old", 2000);
  memory.AddFile("C:\\A\\Deep\\keep.txt");
  memory.AddFile("C:\\B\\b.tmp", 3000);
  memory.AddFile("C:\\B\\~b.tmp");
  memory.AddFile("C:\\B\\Inner\\i.old");
  memory.AddFile("C:\\c.tmp");
  for (int i = 0; i < 300; ++i) memory.AddFile("C:\\Many\\F" + std::to_string(i) + "\\x.tmp");
  // Counted after the first scan: a thread runtime may keep a thread of its own from then on.
  int threads = -1;
  for (int stopAt : {0, 1, 3, 5, 40}) {
    const Shown plain = ScanStoppingAt(memory, stopAt);
    testing_support::ReadAheadFiles ahead(memory);
    // A is listed only once B and a folder inside it have been.
    // (Not when the scan stops before it needs A: a held listing would wait its full time.)
    if (stopAt == 0) ahead.Hold("C:\\A", "C:\\B\\Inner");
    const Shown readAhead = ScanStoppingAt(ahead, stopAt);
    EXPECT_EQ(readAhead, plain) << "stopped at " << stopAt;
    EXPECT_EQ(ahead.ListingsUnderWay(), 0);
    if (threads < 0) threads = testing_support::RunningThreads();
    EXPECT_EQ(testing_support::RunningThreads(), threads);
    if (stopAt == 0) {
      EXPECT_EQ(plain.rows.size(), 310u);
      const std::vector<std::string> listed = ahead.Listed();
      EXPECT_LT(std::find(listed.begin(), listed.end(), "C:\\B\\Inner"),
                std::find(listed.begin(), listed.end(), "C:\\A"));
    }
  }
}

TEST(JunkSizes, DisplaySizeRoundsHalvesUpAndGroupsThousands) {
  const std::pair<std::uint64_t, const char*> kCases[] = {
      {0, "         1KB"},         {1, "         1KB"},
      {1024, "         2KB"},      {1536, "         2KB"},
      {1537, "         3KB"},      {2047, "         3KB"},
      {5'000'000, "     4,884KB"}, {12'000'000'000ULL, "11,718,751KB"},
  };
  for (const auto& [size, text] : kCases) EXPECT_EQ(diskclean::DisplaySize(size), text) << size;
  EXPECT_EQ(diskclean::SizeKB(0), 0);
  EXPECT_EQ(diskclean::SizeKB(1), 1);
  EXPECT_EQ(diskclean::SizeKB(1537), 2);
}

TEST(JunkSizes, MegabytesHaveThreeDecimalsAndTheUsersSeparator) {
  const std::tuple<std::int64_t, const char*, const char*> kCases[] = {
      {0, ".", "0.000"},    {1, ".", "0.001"},
      {1023, ".", "0.999"}, {1536, ".", "1.500"},
      {1536, ",", "1,500"}, {2'097'152, ",", "2048,000"},
      {1537, ".", "1.501"}, {5'000'000'000, ".", "4882812.500"},
  };
  for (const auto& [kb, separator, text] : kCases) {
    EXPECT_EQ(diskclean::Megabytes(kb, separator), text) << kb << " " << separator;
  }
}

}  // namespace
