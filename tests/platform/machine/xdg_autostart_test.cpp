/*
 * Tests XdgAutostart, which writes and removes a desktop entry in an autostart folder so that a
 * program starts with a given Wine prefix, along with the free functions ExecValue and
 * AutostartFolderFromEnvironment. Each test builds an XdgAutostart from a folder, a program path,
 * a prefix and an embedded flag. It then calls Register and Unregister and inspects the folder
 * through lstat and plain file reads. Register refuses to touch files it does not own by name and
 * machine, and Unregister leaves them in place. The last test hands the entry to gio's launcher
 * and checks what the started program saw.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/xdg_autostart.h"
#include "support/temporary_folder.h"
#include "support/wine_test_support.h"

namespace {

using platform::XdgAutostart;
using testing_support::ReadUnixFile;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// lstat does not follow links, so a symbolic link counts as present even when its target is gone;
// the link case below depends on this.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Paths as a user may have them: blanks, quotes, a dollar, a backquote, a backslash, a percent.
const std::string kOddName = "it's \"odd\" $HOME `x` 100% a\\b";

TEST(XdgAutostart, ExecArgumentsAreQuotedAndEscapedByTheDesktopEntryRules) {
  // Pairs an argument list with the Exec value expected for it; nullopt means ExecValue refuses
  // the list outright.
  struct Case {
    std::vector<std::string> argv;
    std::optional<std::string> exec;
  };
  // Arguments with no blank or special character stay bare, and any other argument is
  // double-quoted. A percent sign is doubled outside quotes too, so "/100%/x" becomes "/100%%/x".
  // A lone quote, tab, newline or empty string only forces quoting, while bytes that are not UTF-8
  // or are control characters like 0x07 give nullopt.
  const Case kCases[] = {
      {{"env", "-u", "WINEPREFIX", "/opt/sparvane/sparvane"},
       "env -u WINEPREFIX /opt/sparvane/sparvane"},
      {{"env", "WINEPREFIX=/home/u/My Prefix", "/p/sparvane"},
       R"(env "WINEPREFIX=/home/u/My Prefix" /p/sparvane)"},
      // Inside quotes " ` $ \ take a backslash; the string escaping then doubles every backslash.
      {{"/a \"b\" `c` $d \\e"}, R"("/a \\"b\\" \\`c\\` \\$d \\\\e")"},
      {{"/100%/x"}, "/100%%/x"},
      {{"/it's"}, R"("/it's")"},
      {{"/a\tb\nc"}, R"("/a\tb\nc")"},
      {{""}, R"("")"},
      {{"/not\xff-utf8"}, std::nullopt},
      {{"/bell\x07"}, std::nullopt},
  };
  // Streaming argv[0] makes a failing row name its own first argument.
  for (const Case& c : kCases) EXPECT_EQ(platform::ExecValue(c.argv), c.exec) << c.argv[0];
}

TEST(XdgAutostart, TheEntryIsWrittenValidAndRemoved) {
  TemporaryFolder temp;
  const std::string folder = temp.path() + "/config/autostart";
  // A foreign entry already in the folder, so the last check can show that Unregister removes only
  // its own file.
  WriteUnixFile(folder + "/other.desktop", "[Desktop Entry]\nType=Application\nExec=other\n");
  // The prefix ends in a slash, yet the Exec line checked below has none, so the prefix is
  // normalised before it goes into the entry.
  XdgAutostart autostart(folder, "/opt/sparvane/sparvane", temp.path() + "/prefix/", false);
  const std::string entry = autostart.EntryPath();
  EXPECT_EQ(std::filesystem::path(entry).parent_path(), folder);
  EXPECT_TRUE(entry.ends_with(".desktop"));

  // ASSERT rather than EXPECT, since every later step reads the file Register writes.
  ASSERT_TRUE(autostart.Register());
  const std::string text = ReadUnixFile(entry);
  EXPECT_TRUE(
      text.starts_with("[Desktop Entry]\nType=Application\nName=Sparvane Utilities 2006\n"));
  EXPECT_NE(text.find("\nExec=env WINEPREFIX=" + temp.path() + "/prefix /opt/sparvane/sparvane\n"),
            std::string::npos)
      << text;
  // The validator is optional: without it installed, only the text checks run.
  if (std::optional<std::string> validator = wine_test::FindProgram({"desktop-file-validate"})) {
    const wine_test::RunResult result = wine_test::Run({*validator, entry}, temp.path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
  }
  ASSERT_TRUE(autostart.Register());  // again: the same entry, replaced
  EXPECT_EQ(ReadUnixFile(entry), text);

  EXPECT_TRUE(autostart.Unregister());
  EXPECT_FALSE(Exists(entry));
  // A second Unregister with no entry left still returns true, so absence counts as success.
  EXPECT_TRUE(autostart.Unregister());
  EXPECT_EQ(wine_test::FolderEntries(folder), std::vector<std::string>{"other.desktop"});
}

// The entry file name depends on the machine, so two prefixes share a folder without clashing.
TEST(XdgAutostart, EachMachineHasAnEntryOfItsOwn) {
  TemporaryFolder temp;
  std::filesystem::create_directories(temp.path() + "/a");
  XdgAutostart first(temp.path(), "/p/sparvane", temp.path() + "/a", false);
  XdgAutostart sameMachine(temp.path(), "/p/sparvane", temp.path() + "/b/../a", false);
  XdgAutostart second(temp.path(), "/p/sparvane", temp.path() + "/b", false);
  // "/b/../a" and "/a" must give the same entry path, so the prefix is compared after its dot-dot
  // part is resolved.
  EXPECT_EQ(first.EntryPath(), sameMachine.EntryPath());
  EXPECT_NE(first.EntryPath(), second.EntryPath());
  ASSERT_TRUE(first.Register());
  ASSERT_TRUE(second.Register());
  // Removing the second machine's entry must leave the first one's file in place.
  EXPECT_TRUE(second.Unregister());
  EXPECT_TRUE(Exists(first.EntryPath()));
}

// What is not ours by our name stays as it is: another program's file, a link, a file whose
// machine line names another machine.
TEST(XdgAutostart, AnotherProgramsFileIsNeitherReplacedNorRemoved) {
  TemporaryFolder temp;
  const std::string folder = temp.path() + "/autostart";
  XdgAutostart autostart(folder, "/p/sparvane", temp.path() + "/prefix", false);
  const std::string entry = autostart.EntryPath();
  struct Occupant {
    const char* what;
    std::string bytes;
    bool link;
  };
  const Occupant kOccupants[] = {
      {"another program's entry", "[Desktop Entry]\nType=Application\nExec=other\n", false},
      {"another machine's entry", "[Desktop Entry]\nX-Sparvane-Machine=/elsewhere\n", false},
      {"a link", "", true},
  };
  for (const Occupant& occupant : kOccupants) {
    SCOPED_TRACE(occupant.what);
    // Each occupant starts from an empty folder, so one case's leftovers cannot decide the next.
    std::filesystem::remove_all(folder);
    if (occupant.link) {
      // A link to an entry of ours: still not a file we wrote there.
      XdgAutostart elsewhere(temp.path(), "/p/sparvane", temp.path() + "/prefix", false);
      ASSERT_TRUE(elsewhere.Register());
      std::filesystem::create_directories(folder);
      std::filesystem::create_symlink(elsewhere.EntryPath(), entry);
    } else {
      WriteUnixFile(entry, occupant.bytes);
    }
    // For the link case this reads through to the target, so a change at either end would show.
    const std::string before = ReadUnixFile(entry);

    // Register refuses and leaves the bytes alone. Unregister still reports success, because none
    // of these files is ours to remove, and the file survives it.
    EXPECT_FALSE(autostart.Register());
    EXPECT_EQ(ReadUnixFile(entry), before);
    EXPECT_TRUE(autostart.Unregister());
    EXPECT_TRUE(Exists(entry));
    EXPECT_EQ(ReadUnixFile(entry), before);
  }
}

TEST(XdgAutostart, APathADesktopEntryCannotHoldWritesNothing) {
  TemporaryFolder temp;
  // The 0xff byte makes the program path not UTF-8, which no Exec value can hold.
  XdgAutostart autostart(temp.path(), "/p/\xff/sparvane", temp.path() + "/prefix", false);
  EXPECT_FALSE(autostart.EntryText().has_value());
  EXPECT_FALSE(autostart.Register());
  // The folder stays empty: no partial or temporary file is left by the refused Register.
  EXPECT_EQ(wine_test::FolderEntries(temp.path()), std::vector<std::string>{});
}

TEST(XdgAutostart, TheFolderFollowsTheBaseDirectoryRules) {
  // Both variables are copied before the cases change them, and restored at the end; a failing
  // EXPECT does not return early, so the restore still runs.
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = savedConfig ? savedConfig : "";
  const char* savedHome = std::getenv("HOME");
  const std::string keptHome = savedHome ? savedHome : "";
  struct Case {
    const char* config;  // null: unset
    std::string folder;
  };
  ::setenv("HOME", "/home/tester", 1);
  // A relative XDG_CONFIG_HOME is treated like an empty or unset one, falling back to
  // HOME/.config.
  const Case kCases[] = {
      {"/cfg", "/cfg/autostart"},
      {nullptr, "/home/tester/.config/autostart"},
      {"relative/cfg", "/home/tester/.config/autostart"},  // invalid, passed over
      {"", "/home/tester/.config/autostart"},
  };
  for (const Case& c : kCases) {
    if (c.config) {
      ::setenv("XDG_CONFIG_HOME", c.config, 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(platform::AutostartFolderFromEnvironment(), c.folder) << (c.config ? c.config : "");
  }
  if (savedConfig) {
    ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ::setenv("HOME", keptHome.c_str(), 1);
}

// The desktop's own launcher reads the entry back: the program at an odd path starts on its
// machine, whatever WINEPREFIX the session has.
TEST(XdgAutostart, TheDesktopStartsTheProgramOnItsMachine) {
  std::optional<std::string> gio = wine_test::FindProgram({"gio"});
  if (!gio) GTEST_SKIP() << "gio is not installed";
  TemporaryFolder temp;
  const std::string programFolder = temp.path() + "/" + kOddName;
  const std::string program = programFolder + "/sparvane";
  const std::string prefix = temp.path() + "/" + kOddName + " prefix";
  std::filesystem::create_directories(prefix);
  const std::string report = temp.path() + "/report";
  // The script writes to report.new and renames it, so the poll below never reads a half-written
  // report.
  WriteUnixFile(program, "#!/bin/sh\nprintf '%s|%s' \"${WINEPREFIX-unset}\" \"$0\" > '" + report +
                             ".new' && mv '" + report + ".new' '" + report + "'\n");
  ::chmod(program.c_str(), 0755);

  // An embedded machine must start with WINEPREFIX unset, and a Wine prefix machine with that
  // prefix.
  for (bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "embedded machine" : "Wine prefix");
    std::filesystem::remove(report);
    XdgAutostart autostart(temp.path() + "/autostart", program, prefix, embedded);
    ASSERT_TRUE(autostart.Register());
    if (std::optional<std::string> validator = wine_test::FindProgram({"desktop-file-validate"})) {
      const wine_test::RunResult result = wine_test::Run({*validator, autostart.EntryPath()}, "");
      EXPECT_EQ(result.output, "");
    }
    // The report must show the entry's own setting, not whatever the launching session carries.
    wine_test::Run({*gio, "launch", autostart.EntryPath()}, "/session/prefix");
    // gio may return before the program has run, so this waits up to 100 × 50 ms = 5 s for the
    // report.
    for (int i = 0; i < 100 && !Exists(report); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // $0 equal to the program path shows that the odd characters survived quoting and gio's
    // parsing intact.
    EXPECT_EQ(ReadUnixFile(report), (embedded ? "unset" : prefix) + "|" + program);
  }
}

}  // namespace
