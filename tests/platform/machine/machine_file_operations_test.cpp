/*
 * Tests MachineFileOperations, which carries out the program's shell-style delete, recycle,
 * empty-bin and recent-documents calls on the files of a temporary Wine machine. Each test builds
 * a tree under C:\Work, makes a fresh object through Shell(), calls one method, then compares
 * Snapshot listings or checks single paths to show what changed and what stayed. The trash is a
 * TrashPlace rooted inside the machine, and the fixture writes its own mount table, so only the
 * test's folders count as mounts. Links that point outside the drive recur throughout to check
 * that no call reaches past the tree it was given.
 */
#include "platform/machine/machine_file_operations.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/machine/immutable_flag.h"
#include "platform/machine/machine_system_info.h"
#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "support/temporary_machine.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::ReadUnixFile;
using testing_support::TemporaryMachine;
using testing_support::WriteUnixFile;

// kDelete removes entries with no confirmation and no error boxes; kRecycle adds FOF_ALLOWUNDO,
// which sends them to the trash instead.
constexpr unsigned kDelete = FOF_NOCONFIRMATION | FOF_NOERRORUI;
constexpr unsigned kRecycle = kDelete | FOF_ALLOWUNDO;
// The current user's id as text, used to build the per-volume trash name ".Trash-" + kId.
const std::string kId = std::to_string(::getuid());

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow a final link, so a link counts as existing even when its target is
  // missing or outside the drive.
  return ::lstat(path.c_str(), &info) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  // Keeps only the permission, setuid, setgid and sticky bits (07777), so file-type bits never
  // make two listings differ; a path that cannot be read gives 0.
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every entry below a folder with its permissions and content (a link's target), in name order.
std::vector<std::string> Snapshot(const std::string& top) {
  std::vector<std::string> entries;
  std::error_code error;
  // With the error_code overload, a missing top gives an empty listing instead of throwing; links
  // to folders are listed but not descended into, because directory links are not followed by
  // default.
  for (const auto& entry : fs::recursive_directory_iterator(top, error)) {
    std::string path = entry.path().string();
    std::ostringstream line;
    // Paths are written relative to top, so the same tree compares equal after a move; for example
    // a file ".../Work/sub/read-only.txt" becomes "/sub/read-only.txt 444 beta".
    line << path.substr(top.size()) << " " << std::oct << ModeOf(path) << " ";
    if (entry.is_symlink()) {
      // A link is recorded by its target text and never read through, so content outside the tree
      // cannot enter the listing.
      line << "-> " << fs::read_symlink(entry.path()).string();
    } else if (!entry.is_directory()) {
      line << ReadUnixFile(path);
    }
    entries.push_back(line.str());
  }
  // Sorting removes any dependence on the order in which the directory returns its entries.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A machine whose C:\Work holds read-only files, a read-only folder and links to a folder and a
// file outside the drive.
class MachineFileOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canonical prefix path resolves any links in the temporary folder's path, so work
    // compares equal to the absolute Path= lines that the recycle tests check.
    top = fs::canonical(machine.prefix()).string();
    work = top + "/drive_c/Work";
    outside = top + "/outside";
    // outside lies inside the prefix but not under drive_c, so the drive reaches it only through
    // the two links made below.
    WriteUnixFile(outside + "/keep.txt", "keep");
    WriteUnixFile(work + "/a.txt", "alpha");
    WriteUnixFile(work + "/sub/read-only.txt", "beta");
    ::chmod((work + "/sub/read-only.txt").c_str(), 0444);
    WriteUnixFile(work + "/sub/locked/c.txt", "gamma");
    ::chmod((work + "/sub/locked").c_str(), 0555);
    ::symlink(outside.c_str(), (work + "/outside folder").c_str());
    ::symlink((outside + "/keep.txt").c_str(), (work + "/sub/outside file").c_str());
    // The home trash lives under top/home, in .local/share/Trash below it, rather than under the
    // real home.
    place = TrashPlaceFor(top + "/home", "", ::getuid());
    // Only the test's own folders are mounts, so no real trash is ever looked at.
    place.mountTable = top + "/mountinfo";
    // Only top is a mount point, so every path in the machine is on the home trash's mount unless
    // a test writes more points.
    WriteMountTable({top});
  }

  // Writes one line per point in the mountinfo layout: a mount id counting up from 100, parent id
  // 1, the major:minor of the point's device taken from stat, root "/", the point, options, the
  // "-" separator, file system type and source.
  void WriteMountTable(const std::vector<std::string>& points) {
    std::ofstream table(place.mountTable);
    int id = 100;
    for (const std::string& point : points) {
      struct stat info {};
      ::stat(point.c_str(), &info);
      table << id++ << " 1 " << major(info.st_dev) << ":" << minor(info.st_dev) << " / " << point
            << " rw,relatime - testfs test rw\n";
    }
  }

  // Builds a new object on each call from the fixture's machine, place, registry and system, so a
  // test that reassigns place has it take effect on the next Shell().
  MachineFileOperations Shell() {
    return MachineFileOperations(machine.machine, place, registry, system);
  }

  // As the program asks: one path ended by two NULs, no questions, no error boxes.
  static ShellFileOperation Operation(const std::string& path, unsigned flags) {
    ShellFileOperation operation;
    operation.wFunc = FO_DELETE;
    // std::string(2, '\0') is needed because a literal "\0\0" would stop at the first NUL when
    // turned into a std::string, leaving pFrom without its terminating empty entry.
    operation.pFrom = path + std::string(2, '\0');
    operation.fFlags = flags;
    operation.lpszProgressTitle = "Deleting empty folders, please waiting...";
    return operation;
  }

  // Reads the .trashinfo record written into the trash's info folder for the entry called name.
  std::string Info(const std::string& trash, const std::string& name) {
    return ReadUnixFile(trash + "/info/" + name + ".trashinfo");
  }

  TemporaryMachine machine;
  std::string top, work, outside;
  TrashPlace place;
  // Members are built in declaration order, so machine exists before registry reads
  // machine.prefix().
  WineRegistry registry{machine.prefix()};
  MachineSystemInfo system{"C:\\"};
};

TEST_F(MachineFileOperationsTest, DeletingRemovesTheTreeButNothingItsLinksPointTo) {
  const std::vector<std::string> outsideBefore = Snapshot(outside);
  // The trailing backslash is accepted, and the read-only file and the 0555 folder go with
  // everything else.
  EXPECT_EQ(Shell().SHFileOperationA(Operation("C:\\Work\\", kDelete)), 0);
  EXPECT_FALSE(Exists(work));
  // Both links under Work are removed as links; nothing in outside changes.
  EXPECT_EQ(Snapshot(outside), outsideBefore);
  // A plain delete never creates the home trash.
  EXPECT_FALSE(Exists(place.homeTrash()));
}

TEST_F(MachineFileOperationsTest, RecyclingMovesTheFolderWhereTheFileManagerRestoresIt) {
  const std::vector<std::string> before = Snapshot(work);
  EXPECT_EQ(Shell().SHFileOperationA(Operation("C:\\Work", kRecycle)), 0);
  EXPECT_FALSE(Exists(work));
  const std::string trash = place.homeTrash();
  // Equal snapshots show the moved tree kept every relative path, mode, file content and link
  // target.
  EXPECT_EQ(Snapshot(trash + "/files/Work"), before);
  // rfind(..., 0) == 0 is a prefix test: the record must start with the header, the absolute Unix
  // Path= of the folder, then DeletionDate=, whose value changes from run to run.
  EXPECT_EQ(Info(trash, "Work").rfind("[Trash Info]\nPath=" + work + "\nDeletionDate=", 0), 0u)
      << Info(trash, "Work");
}

TEST_F(MachineFileOperationsTest, PathsThatNameNothingDeletableChangeNothing) {
  struct Case {
    const char* what;
    unsigned operation;
    std::string from;
    unsigned flags;
    int result;
  };
  // Paths that reach nothing give 2, roots, the Unix root, an unmapped drive and an empty path
  // give 0x7C, and any wFunc other than FO_DELETE gives 1; the same codes apply whether or not the
  // call recycles.
  const Case kCases[] = {
      {"missing", FO_DELETE, "C:\\Nothing", kDelete, 2},
      {"missing, recycled", FO_DELETE, "C:\\Nothing", kRecycle, 2},
      {"below a file", FO_DELETE, "C:\\Work\\a.txt\\x", kDelete, 2},
      {"a drive root", FO_DELETE, "C:\\", kDelete, 0x7C},
      {"a drive root, recycled", FO_DELETE, "C:\\", kRecycle, 0x7C},
      {"the Unix root", FO_DELETE, "\\\\?\\unix\\", kDelete, 0x7C},
      {"an unmapped drive", FO_DELETE, "Q:\\Work", kDelete, 0x7C},
      {"no path", FO_DELETE, "", kDelete, 0x7C},
      {"another operation", 2, "C:\\Work", kDelete, 1},
  };
  // A single snapshot taken before the loop, so a case that changed anything fails at its own
  // comparison.
  const std::vector<std::string> before = Snapshot(top + "/drive_c");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ShellFileOperation operation = Operation(c.from, c.flags);
    // Operation() always sets FO_DELETE, so the case's operation is put in afterwards.
    operation.wFunc = c.operation;
    EXPECT_EQ(Shell().SHFileOperationA(operation), c.result);
    EXPECT_EQ(Snapshot(top + "/drive_c"), before);
  }
  // Recycled cases that fail must not create a trash folder either.
  EXPECT_FALSE(Exists(place.homeTrash()));
}

// The path of what a scan listed names it exactly: once it is gone, a second deletion of the same
// path fails and leaves alone the entry whose name differs only by case.
TEST_F(MachineFileOperationsTest, APathNamesItsEntryExactlyNeverItsTwinByCase) {
  struct Case {
    const char* what;
    std::string path;
    unsigned flags;
  };
  // Each path is deleted twice: the first call succeeds, and the second must give 2 instead of
  // falling through to the twin spelled ~A.txt or Old.
  const Case kCases[] = {
      {"a file, deleted", "C:\\Work\\~a.txt", kDelete},
      {"a file, recycled", "C:\\Work\\~a.txt", kRecycle},
      {"a folder, deleted", "C:\\Work\\old", kDelete},
      {"a folder, recycled", "C:\\Work\\old", kRecycle},
      {"a folder on the way, deleted", "C:\\Work\\old\\Sub", kDelete},
      {"a folder on the way, recycled", "C:\\Work\\old\\Sub", kRecycle},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The four files are rewritten on each pass because the previous pass removed the lowercase
    // ones.
    WriteUnixFile(work + "/~A.txt", "upper");
    WriteUnixFile(work + "/~a.txt", "lower");
    WriteUnixFile(work + "/Old/Sub/keep.txt", "upper");
    WriteUnixFile(work + "/old/Sub/keep.txt", "lower");
    EXPECT_EQ(Shell().SHFileOperationA(Operation(c.path, c.flags)), 0);
    // For the Sub cases, the first call removed only old/Sub, so removing old here makes the
    // second call's path run through a folder that exists only as its twin Old.
    if (c.path.ends_with("Sub")) fs::remove_all(work + "/old");  // the folder on the way goes
    EXPECT_EQ(Shell().SHFileOperationA(Operation(c.path, c.flags)), 2);
    EXPECT_EQ(ReadUnixFile(work + "/~A.txt"), "upper");
    EXPECT_EQ(ReadUnixFile(work + "/Old/Sub/keep.txt"), "upper");
    // Clears the trash so each case starts with an empty one.
    fs::remove_all(place.homeTrash());
  }
}

// A folder Windows cannot spell is named by its short name, which reaches it and nothing else;
// recycled, it keeps its real name for the file manager to restore.
TEST_F(MachineFileOperationsTest, AShortNameDeletesOrRecyclesOnlyItsOwnEntry) {
  for (unsigned flags : {kDelete, kRecycle}) {
    SCOPED_TRACE(flags);
    // On Unix "x\y" is a single folder name, while x/y/keep.txt is a different entry that a
    // Windows reading of the same text would reach.
    fs::create_directories(work + "/x\\y");
    WriteUnixFile(work + "/x/y/keep.txt", "keep");
    const std::string path = machine.machine.ToWindows(work + "/x\\y");
    ASSERT_EQ(path.find('\\', 3), 7u) << path;  // C:\Work\<one name>

    // The path holds the short name from ToWindows; only the "x\y" folder goes, and x/y/keep.txt
    // stays.
    EXPECT_EQ(Shell().SHFileOperationA(Operation(path, flags)), 0);
    EXPECT_FALSE(Exists(work + "/x\\y"));
    EXPECT_EQ(ReadUnixFile(work + "/x/y/keep.txt"), "keep");
  }
  // The record's Path= percent-encodes the backslash as %5C, while the info file itself is named
  // with the raw name x\y.
  EXPECT_EQ(Info(place.homeTrash(), "x\\y").rfind("[Trash Info]\nPath=" + work + "/x%5Cy\n", 0),
            0u);
}

// An empty folder goes to the trash, its empty subfolders and their permissions with it; one
// holding anything but empty folders stays where it is, leaving no trace in the trash.
TEST_F(MachineFileOperationsTest, RecyclingAnEmptyFolderLeavesOneThatHoldsSomething) {
  struct Case {
    const char* what;
    // fill populates the new folder; result is what RecycleEmptyFolder must return for that
    // content.
    std::function<void(const std::string&)> fill;
    int result;
  };
  const Case kCases[] = {
      {"empty folders only",
       [](const std::string& folder) { fs::create_directories(folder + "/a/b"); }, 0},
      {"a file deep down",
       [](const std::string& folder) { WriteUnixFile(folder + "/a/b/late.txt", "late"); },
       ERROR_DIR_NOT_EMPTY},
      {"a link",
       [&](const std::string& folder) { fs::create_directory_symlink(outside, folder + "/l"); },
       ERROR_DIR_NOT_EMPTY},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string folder = work + "/Gone";
    fs::create_directories(folder);
    c.fill(folder);
    // Taken before the call, so it serves both to check the copy in the trash and to check a
    // folder that was refused and left in place.
    const std::vector<std::string> before = Snapshot(folder);

    // RecycleEmptyFolder takes the Windows path alone, with no flags.
    EXPECT_EQ(Shell().RecycleEmptyFolder("C:\\Work\\Gone"), c.result);

    const std::string trash = place.homeTrash();
    if (c.result == 0) {
      EXPECT_FALSE(Exists(folder));
      // Empty subfolders and their modes go to the trash with the folder.
      EXPECT_EQ(Snapshot(trash + "/files/Gone"), before);
      EXPECT_TRUE(Exists(trash + "/info/Gone.trashinfo"));
    } else {
      EXPECT_EQ(Snapshot(folder), before);
      // On refusal neither the files entry nor the info record exists, so nothing is left half
      // moved.
      EXPECT_FALSE(Exists(trash + "/files/Gone"));
      EXPECT_FALSE(Exists(trash + "/info/Gone.trashinfo"));
    }
    // Removes the folder and trash so the next case starts from nothing; remove_all on a missing
    // path is not an error.
    fs::remove_all(folder);
    fs::remove_all(trash);
  }
  // A file is refused with 2 and its content stays.
  EXPECT_EQ(Shell().RecycleEmptyFolder("C:\\Work\\a.txt"), 2);  // not a folder
  EXPECT_EQ(ReadUnixFile(work + "/a.txt"), "alpha");
}

// With no document named, the recent documents list is emptied: the shortcuts of the user's
// Recent folder and the shell's record of them; folders there and what links point to stay.
TEST_F(MachineFileOperationsTest, NoDocumentEmptiesTheRecentDocumentsList) {
  constexpr RegistryRoot kUser = RegistryRoot::HKEY_CURRENT_USER;
  const std::string recentDocs =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
  // Points the user's Recent folder at C:\Work\Recent, so the test decides which folder is
  // emptied.
  RegWriteValue(registry, vkString, kUser,
                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                "Recent", "C:\\Work\\Recent");
  // The MRUListEx value and the ".txt" subkey stand for the shell's record; both values and
  // subkeys must be gone afterwards.
  RegWriteValue(registry, vkString, kUser, recentDocs, "MRUListEx", "a");
  RegWriteValue(registry, vkString, kUser, recentDocs + "\\.txt", "0", "notes.txt");
  WriteUnixFile(work + "/Recent/notes.txt.lnk", "link");
  WriteUnixFile(work + "/Recent/report.doc.lnk", "link");
  WriteUnixFile(work + "/Recent/Kept/inside.txt", "kept");
  ::symlink((outside + "/keep.txt").c_str(), (work + "/Recent/outside.lnk").c_str());

  // std::nullopt in place of a document is what asks for the list to be cleared.
  Shell().SHAddToRecentDocs(SHARD_PATHA, std::nullopt);

  // The link to outside.txt goes as a link; its target is checked below.
  for (const char* gone : {"notes.txt.lnk", "report.doc.lnk", "outside.lnk"}) {
    EXPECT_FALSE(Exists(work + "/Recent/" + gone)) << gone;
  }
  EXPECT_EQ(ReadUnixFile(work + "/Recent/Kept/inside.txt"), "kept");
  EXPECT_EQ(ReadUnixFile(outside + "/keep.txt"), "keep");
  // left starts with one entry, so an empty list afterwards shows that RegReadSubKeyNames replaced
  // it with no subkeys, not that it left the list untouched.
  TextList left{"x"};
  RegReadSubKeyNames(registry, kUser, recentDocs, &left);
  EXPECT_TRUE(left.empty());
  TextList data, names;
  RegReadValueList(registry, kUser, recentDocs, &data, &names);
  EXPECT_TRUE(names.empty());
}

// A folder on the way that was swapped for a link after the scan leads nowhere: nothing outside
// the drive is deleted or recycled.
TEST_F(MachineFileOperationsTest, AFolderSwappedForALinkOnTheWayLeadsNowhere) {
  WriteUnixFile(outside + "/victim/precious.txt", "precious");
  WriteUnixFile(work + "/scan/victim/junk.txt", "junk");
  // Moving scan away and putting a link to outside in its place makes C:\Work\scan\victim lead to
  // outside/victim.
  fs::rename(work + "/scan", work + "/moved");
  ASSERT_EQ(::symlink(outside.c_str(), (work + "/scan").c_str()), 0);
  const std::vector<std::string> outsideBefore = Snapshot(outside);
  for (unsigned flags : {kRecycle, kDelete}) {
    // Both flags refuse with 2 rather than follow the link; recycling runs first, so it could
    // create the trash if it did anything.
    EXPECT_EQ(Shell().SHFileOperationA(Operation("C:\\Work\\scan\\victim", flags)), 2);
    EXPECT_EQ(Snapshot(outside), outsideBefore);
  }
  EXPECT_FALSE(Exists(place.homeTrash() + "/files/victim"));
  // The real folder, now under moved, is untouched as well.
  EXPECT_EQ(ReadUnixFile(work + "/moved/victim/junk.txt"), "junk");
}

TEST_F(MachineFileOperationsTest, WhenTheTrashCannotTakeItNothingIsDeleted) {
  // The home trash inside the folder itself: it can never be moved there.
  place = TrashPlaceFor(work + "/home", "", ::getuid());
  // Assigning a new place drops the mount table path, so it is set again.
  place.mountTable = top + "/mountinfo";
  EXPECT_NE(Shell().SHFileOperationA(Operation("C:\\Work", kRecycle)), 0);
  EXPECT_EQ(ReadUnixFile(work + "/a.txt"), "alpha");
  EXPECT_EQ(ReadUnixFile(work + "/sub/locked/c.txt"), "gamma");
  // fs::is_empty throws on a missing path, so this also requires that the info folder was created
  // and holds no record.
  EXPECT_TRUE(fs::is_empty(work + "/home/.local/share/Trash/info"));
}

TEST_F(MachineFileOperationsTest, WhatCannotBeDeletedIsReportedAndTheRestGoes) {
  const std::string pinned = work + "/sub/locked/c.txt";
  testing_support::ImmutableFlag pin(pinned);
  // ImmutableFlag needs a file system and privileges that allow the flag; without them the test is
  // skipped.
  if (!pin.set()) GTEST_SKIP() << "no immutable files here";

  // Deletion continues past the entry it cannot remove and reports 5 for the whole call.
  EXPECT_EQ(Shell().SHFileOperationA(Operation("C:\\Work", kDelete)), 5);
  EXPECT_TRUE(Exists(pinned));
  // Removing c.txt needs write permission on locked, so any change made to its mode for that must
  // have been undone.
  EXPECT_EQ(ModeOf(work + "/sub/locked"), 0555u);  // the folder that stayed is as it was
  EXPECT_FALSE(Exists(work + "/a.txt"));
  EXPECT_FALSE(Exists(work + "/sub/read-only.txt"));
  EXPECT_FALSE(Exists(work + "/outside folder"));
  EXPECT_EQ(ReadUnixFile(outside + "/keep.txt"), "keep");
}

TEST_F(MachineFileOperationsTest, EmptyingTheRecycleBinOfOneDriveOrOfAll) {
  std::string pattern = "/dev/shm/sparvane-bin-XXXXXX";
  struct stat shm {
  }, ours{};
  // mkdtemp replaces the XXXXXX in the writable buffer in place, so pattern becomes the new
  // folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm here";
  const std::string volume = pattern;
  // Removes the folder on every exit, including the skip just below.
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{volume};
  // The volume must be on another device than the machine, so that its files use a volume trash
  // instead of the home trash.
  if (::stat(volume.c_str(), &shm) != 0 || ::stat(top.c_str(), &ours) != 0 ||
      shm.st_dev == ours.st_dev) {
    GTEST_SKIP() << "/dev/shm is not a file system of its own here";
  }
  machine.MapDrive('d', volume);
  // Listing the volume as a mount makes recycled files on D: go to volume/.Trash-<uid>.
  WriteMountTable({top, volume});
  const std::string homeTrash = place.homeTrash();
  const std::string volumeTrash = volume + "/.Trash-" + kId;

  struct Case {
    std::string root;
    bool homeEmptied;
    bool volumeEmptied;
  };
  const Case kCases[] = {
      {"", true, true},
      {"C:\\", true, false},
      {"d:", false, true},
      {"Q:\\", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.root);
    WriteUnixFile(top + "/drive_c/on c", "c");
    WriteUnixFile(volume + "/on d", "d");
    // Recycling one file on each drive per pass makes sure both trashes hold something before the
    // call.
    ASSERT_EQ(Shell().SHFileOperationA(Operation("C:\\on c", kRecycle)), 0);
    ASSERT_EQ(Shell().SHFileOperationA(Operation("D:\\on d", kRecycle)), 0);
    ASSERT_EQ(ReadUnixFile(volumeTrash + "/files/on d"), "d");
    // In a volume trash, Path= is relative to the volume's top and percent-encodes the space as
    // %20.
    EXPECT_NE(Info(volumeTrash, "on d").find("\nPath=on%20d\n"), std::string::npos);

    const int result =
        Shell().SHEmptyRecycleBinA(c.root, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI);
    EXPECT_EQ(result == 0, c.homeEmptied || c.volumeEmptied) << result;
    EXPECT_EQ(fs::is_empty(homeTrash + "/files"), c.homeEmptied);
    EXPECT_EQ(fs::is_empty(homeTrash + "/info"), c.homeEmptied);
    EXPECT_EQ(fs::is_empty(volumeTrash + "/files"), c.volumeEmptied);
    EXPECT_EQ(fs::is_empty(volumeTrash + "/info"), c.volumeEmptied);
    // Both trashes are emptied between cases, and asserted, so a leftover cannot leak into the
    // next case.
    ASSERT_TRUE(EmptyTrash(homeTrash));
    ASSERT_TRUE(EmptyTrash(volumeTrash));
  }
}

}  // namespace
