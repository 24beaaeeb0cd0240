/*
 * Tests for the removal of leftover temporary files. The cleaner is expected to delete only plain
 * files whose names match the program's temporary-name pattern, that no writer holds with a lock
 * and that belong to the test's own user. A file that ReplaceUnixFile is still writing matches the
 * pattern, yet a cleaner run during the write must not take it. MachineServices is expected to
 * clean beside every file the program replaces. A crash test kills a saving child process many
 * times and then checks that one start-up cleanup leaves the prefix as it was and user.reg whole.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/file_replacement.h"
#include "platform/machine/machine_services.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/temporary_files.h"
#include "platform/machine/wine_hive.h"
#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "support/wine_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using wine_test::FolderEntries;
using wine_test::ReadBytes;
using wine_test::WriteBytes;

// The pattern, as the table shows: a leading dot, the original name, the marker, then exactly six
// letters or digits and nothing after. Five characters, an underscore, a ".bak" tail or no leading
// dot each keep a file.
TEST(LeftoverTemporaryFiles, OnlyOursThatNoWriterHoldsAreRemoved) {
  wine_test::TempFolder folder;
  struct Case {
    const char* name;
    bool removed;
  };
  // Each name is paired with whether the first cleaner pass must delete it; only the first two
  // entries are expected to go, which gives the count of 2 below.
  const Case files[] = {
      {".user.reg.sparvane-Ab12Cd", true},
      {".spvProfile.dat.sparvane-x1Y2z3", true},
      // Another program's, or not quite our pattern.
      {"user.reg.Ab12Cd", false},
      {".user.reg.Ab12Cd", false},
      {".user.reg.sparvane-Ab12C", false},
      {".user.reg.sparvane-Ab_2Cd", false},
      {".user.reg.sparvane-Ab12Cd.bak", false},
      {"user.reg", false},
  };
  for (const Case& file : files) WriteBytes(folder / file.name, "data");
  // A link of our pattern goes nowhere, nor does what it points at; nor does a folder.
  WriteBytes(folder / "target.reg", "target");
  // The link matches the pattern but must not count, and the target it points at must keep its
  // text (checked at 121).
  fs::create_symlink(folder / "target.reg", folder / ".link.reg.sparvane-Ab12Cd");
  fs::create_directory(folder / ".folder.reg.sparvane-Ab12Cd");
  // A writer still at work holds its file.
  WriteBytes(folder / ".held.reg.sparvane-Ab12Cd", "being written");
  // An exclusive flock on a read-only descriptor is how a live writer is shown here; the file must
  // survive while the lock lasts.
  const int held = ::open((folder / ".held.reg.sparvane-Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Someone else's file of our pattern (the superuser can make one).
  const bool foreign = ::geteuid() == 0;
  // Only the superuser can chown a file to another owner, so this case exists only when running as
  // root; otherwise the expected count of 2 is unchanged.
  if (foreign) {
    WriteBytes(folder / ".theirs.reg.sparvane-Ab12Cd", "theirs");
    ASSERT_EQ(::chown((folder / ".theirs.reg.sparvane-Ab12Cd").c_str(), 4242, 4242), 0);
  }

  // Two removed: the link, the folder, the held file and any foreign file are all left out of the
  // count.
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.path()), 2);
  for (const Case& file : files) {
    EXPECT_EQ(fs::exists(folder / file.name), !file.removed) << file.name;
  }
  EXPECT_TRUE(fs::is_symlink(folder / ".link.reg.sparvane-Ab12Cd"));
  EXPECT_EQ(ReadBytes(folder / "target.reg"), "target");
  EXPECT_TRUE(fs::is_directory(folder / ".folder.reg.sparvane-Ab12Cd"));
  EXPECT_EQ(ReadBytes(folder / ".held.reg.sparvane-Ab12Cd"), "being written");
  if (foreign) {
    EXPECT_TRUE(fs::exists(folder / ".theirs.reg.sparvane-Ab12Cd"));
  }

  // Once its writer is gone, it was left behind.
  ::close(held);
  // Closing the descriptor drops the flock, so a second pass finds exactly one more leftover: the
  // formerly held file.
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.path()), 1);
  EXPECT_FALSE(fs::exists(folder / ".held.reg.sparvane-Ab12Cd"));
}

TEST(LeftoverTemporaryFiles, AFileBeingWrittenIsOursAndNoCleanerTakesIt) {
  wine_test::TempFolder folder;
  WriteBytes(folder / "spvMask.ini", "old");
  std::string seen;
  int removedMeanwhile = -1;
  Replacement replaced =
      ReplaceUnixFile(folder / "spvMask.ini", "new", [&](const std::string& temporary) {
        seen = temporary;
        removedMeanwhile = RemoveLeftoverTemporaryFiles(folder.path());
        return true;
      });
  ASSERT_TRUE(replaced.done()) << replaced.error;
  // 0 means the cleaner saw the replacement's temporary as held and left it.
  EXPECT_EQ(removedMeanwhile, 0);
  EXPECT_EQ(fs::path(seen).parent_path(), fs::path(folder.path()));
  // These checks show the temporary is a real candidate: same folder, a name that passes
  // IsTemporaryFileName, and the target's name after the leading dot.
  EXPECT_TRUE(IsTemporaryFileName(fs::path(seen).filename().string())) << seen;
  EXPECT_TRUE(fs::path(seen).filename().string().starts_with(".spvMask.ini.")) << seen;
  EXPECT_EQ(ReadBytes(folder / "spvMask.ini"), "new");
  // After the replace, only the target is left; no temporary stays behind.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"spvMask.ini"});
}

TEST(LeftoverTemporaryFiles, StartUpLooksBesideEveryFileTheProgramReplaces) {
  wine_test::TempFolder executableFolder;
  const std::string prefix = executableFolder / "machine";
  PrepareEmbeddedMachine(prefix, "tester");
  const std::string systemFolder = prefix + "/drive_c/windows/system32";
  // One stale file in each of three places the program replaces files: the prefix, the
  // executable's folder and system32.
  for (const std::string& stale :
       {prefix + "/.user.reg.sparvane-a1b2c3", executableFolder / ".spvProfile.dat.sparvane-d4e5f6",
        systemFolder + "/.OEMInfo.ini.sparvane-g7h8i9"}) {
    WriteBytes(stale, "stale");
  }
  // The snapshot is taken after the stale file in the prefix is written, so it holds one entry
  // more than the cleanup leaves (the size minus 1 at 170).
  const std::vector<std::string> prefixEntries = FolderEntries(prefix);

  MachineServices machine(prefix, executableFolder.path());
  EXPECT_EQ(machine.RemoveLeftoverTemporaryFiles(), 3);
  // The executable's folder then holds only the prefix folder itself.
  EXPECT_EQ(FolderEntries(executableFolder.path()), std::vector<std::string>{"machine"});
  EXPECT_TRUE(FolderEntries(systemFolder).empty());
  EXPECT_EQ(FolderEntries(prefix).size(), prefixEntries.size() - 1);
}

// Each key block is about 150 characters (roughly 20 of key path, up to 5 digits, 13 for the
// bracket and stamp, 8 for the value name, 100 of data, 2 closing), so 20000 keys make about 3 MB.
constexpr int kBulkKeys = 20000;

// A user.reg of a few megabytes, so that a save takes long enough to be caught in the middle.
std::string LargeUserHive() {
  // The file form writes each backslash of a key path doubled; Find at 228 takes the path with
  // single backslashes.
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
      "\n#arch=win64\n";
  const std::string data(100, 'd');
  for (int i = 0; i < kBulkKeys; ++i) {
    text += "\n[Software\\\\Bulk\\\\Key" + std::to_string(i) + "] 1796913001\n\"Data\"=\"" + data +
            "\"\n";
  }
  return text;
}

// Saves killed at random moments leave temporary files behind; the next start removes them
// all, and the registry file is whole, as one save or another left it.
TEST(CrashedSaves, LeaveNothingBehindOnceTheNextStartHasCleanedUp) {
  constexpr int kKills = 60;
  wine_test::TempFolder executableFolder;
  const std::string prefix = executableFolder / "machine";
  PrepareEmbeddedMachine(prefix, "tester");
  WriteBytes(prefix + "/user.reg", LargeUserHive());
  const std::vector<std::string> entries = FolderEntries(prefix);

  // A fixed seed makes the sequence of kill moments the same on every run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> moment(0, 60);
  for (int kill = 0; kill < kKills; ++kill) {
    // The child writes one byte after its first registry read, so each delay of 0 to 60 ms is
    // counted from a registry already opened rather than from process start.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t saver = wine_test::StartChild([&] {
      WineRegistry registry(prefix);
      RegReadValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER, "Software", "");
      if (::write(ready[1], "r", 1) != 1) return 3;
      // The loop has no exit; only SIGKILL ends it, so the kill can land anywhere inside a Save.
      for (int round = 0;; ++round) {
        RegWriteValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER, "Software\\Sparvane",
                      "Round", std::to_string(kill) + "." + std::to_string(round));
        registry.Save();
      }
    });
    ::close(ready[1]);
    char byte = 0;
    // The parent closes its own write end first, so if the child dies before writing, read sees
    // end of file and returns 0 instead of blocking.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(saver, SIGKILL);
    // The assertion comes after the kill, so a failed start still leaves no child running.
    ASSERT_TRUE(started);
    // The test expects ExitCodeOf to report -1 for a child ended by a signal.
    ASSERT_EQ(wine_test::ExitCodeOf(saver), -1);
  }

  MachineServices nextStart(prefix, executableFolder.path());
  // Sixty kills are expected to leave at least one temporary file, and after cleanup the prefix
  // must list exactly the entries it had before the loop.
  EXPECT_GT(nextStart.RemoveLeftoverTemporaryFiles(), 0);
  EXPECT_EQ(FolderEntries(prefix), entries);

  WineHive hive = WineHive::Parse(ReadBytes(prefix + "/user.reg"));
  const WineHive::Key* bulk = hive.Find(hive.Root(), "Software\\Bulk");
  ASSERT_NE(bulk, nullptr);
  // All 20000 bulk keys present shows user.reg was never left cut short.
  EXPECT_EQ(hive.SubKeyCount(*bulk), static_cast<std::size_t>(kBulkKeys));
  WineRegistry registry(prefix);
  const std::string round = RegReadValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER,
                                         "Software\\Sparvane", "Round");
  // Round values have the form "kill.round", so a '.' shows the value some save wrote survived.
  EXPECT_NE(round.find('.'), std::string::npos) << round;
}

}  // namespace
}  // namespace platform
