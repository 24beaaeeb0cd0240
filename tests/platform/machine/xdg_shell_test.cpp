/*
 * Tests XdgShell, which turns ShellExecute-style requests into Unix paths or addresses and starts
 * an opener program with them. The shell is built from a resolver that maps Windows paths to Unix
 * ones, and optionally from an opener path and a mime-query program path. Results follow
 * ShellExecute: above 32 means started, and smaller values are error codes, with LastError holding
 * a sentence that explains them. Openers are small shell scripts that append their arguments to a
 * record file, which the tests poll because the opener runs apart from the call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/machine/unix_paths.h"
#include "platform/machine/xdg_shell.h"
#include "support/temporary_folder.h"

namespace {

using namespace platform;
using testing_support::TemporaryFolder;

// Adapts the free path function to the resolver XdgShell takes. No drive is mapped here, so a
// "C:\\" path resolves to nothing.
std::optional<std::string> Resolve(std::string_view path) {
  return UnmappedWindowsPathToUnix(path);
}

TEST(XdgShell, AddressesGoAsTheyStandAndFilesMustExist) {
  TemporaryFolder temp;
  testing_support::WriteUnixFile(temp.path() + "/help.chm", "");
  XdgShell shell(Resolve);
  const std::string folder = UnixToUnmappedWindowsPath(temp.path());
  struct Case {
    std::string file;
    std::string directory;
    std::optional<std::string> target;
  };
  // Addresses with a scheme pass unchanged, and file paths must resolve and exist. A bare name is
  // joined to the directory first, so "help.chm" in the temporary folder resolves while
  // "missing.chm" does not.
  const Case kCases[] = {
      {"https://www.sparvane.example/", "", "https://www.sparvane.example/"},
      {"mailto:support@sparvane.example", "", "mailto:support@sparvane.example"},
      {folder + "\\help.chm", "", temp.path() + "/help.chm"},
      {"help.chm", folder, temp.path() + "/help.chm"},
      {"missing.chm", folder, std::nullopt},
      {"C:\\unmapped.txt", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(shell.Target(c.file, c.directory), c.target) << c.file;
}

// The target reaches the program as one argument, whatever it holds: no shell ever reads it.
TEST(XdgShell, StartsTheOpenerWithTheTargetAsItsOnlyArgument) {
  TemporaryFolder temp;
  const std::string opener = temp.path() + "/opener";
  const std::string record = temp.path() + "/record";
  // The opener records its argument count and first argument, so "1|" plus the full path proves
  // that no shell split or expanded the name.
  testing_support::WriteUnixFile(opener,
                                 "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // Semicolon, $(…) and backquotes would each run a command if a shell ever read this name.
  const std::string hostile = temp.path() + "/a;touch pwned $(id) `x`.txt";
  testing_support::WriteUnixFile(hostile, "");
  // The mime program does not exist, so no type check stands between the target and the opener.
  XdgShell shell(Resolve, opener, temp.path() + "/no-xdg-mime");

  EXPECT_GT(shell.ShellExecuteA("open", UnixToUnmappedWindowsPath(hostile), "", "", 1), 32);
  // Waits up to 200 × 10 ms = 2 s for the opener to run.
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The extra 50 ms gives any command a shell might have run from the name time to create pwned
  // before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(testing_support::ReadUnixFile(record), "1|" + hostile);
  EXPECT_FALSE(std::filesystem::exists(temp.path() + "/pwned"));
  // 2 is ShellExecute's file-not-found code, returned for an unmapped path without starting
  // anything.
  EXPECT_EQ(shell.ShellExecuteA("open", "C:\\nothing", "", "", 1), 2);
}

// A program written into the test's folder, made executable.
std::string Script(const TemporaryFolder& temp, const std::string& name, const std::string& body) {
  const std::string path = temp.path() + "/" + name;
  testing_support::WriteUnixFile(path, "#!/bin/sh\n" + body);
  // owner_all makes the script readable, writable and executable by its owner only.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// The shell says a request failed when it did, and why: no opener, an opener that ends with an
// error, a target that is not there. One that runs on is showing the target.
TEST(XdgShell, ReportsFailureAndItsReasonTruthfully) {
  TemporaryFolder temp;
  const std::string page = temp.path() + "/page.html";
  testing_support::WriteUnixFile(page, "");
  struct Case {
    std::string opener;
    std::string file;
    int result;  // 42: any success
    std::string reason;
  };
  // Exit codes follow xdg-open's own: 2 means the target does not exist, even for an address, and
  // 4 means no program handled it. An opener that keeps running, like "runs-on", counts as
  // success, so the shell must not wait for it to end. An unresolvable path fails before the
  // opener is started.
  const Case kCases[] = {
      {temp.path() + "/missing/xdg-open", page, SE_ERR_NOOPENER,
       "xdg-open was not found, so nothing can be opened: install xdg-utils."},
      {Script(temp, "fails", "exit 4\n"), page, SE_ERR_NOASSOC,
       "fails found no program to open \"" + page + "\" (exit code 4)."},
      {Script(temp, "gone", "exit 2\n"), "https://www.sparvane.example/", SE_ERR_FNF,
       "\"https://www.sparvane.example/\" does not exist."},
      {Script(temp, "opens", "exit 0\n"), page, 42, ""},
      {Script(temp, "runs-on", "exec sleep 5\n"), page, 42, ""},
      {Script(temp, "unused", "exit 0\n"), "C:\\nothing.html", SE_ERR_FNF,
       "\"C:\\nothing.html\" does not exist."},
  };
  for (const Case& c : kCases) {
    XdgShell shell(Resolve, c.opener, temp.path() + "/no-xdg-mime");
    // Unix paths go through as Windows paths, while addresses and "C:\\" paths go through as
    // written.
    const std::string file = c.file.front() == '/' ? UnixToUnmappedWindowsPath(c.file) : c.file;
    const int result = shell.ShellExecuteA("open", file, "", "", 1);
    // Success cases check only for a value above 32, since the exact success value is not fixed.
    if (c.result > 32) {
      EXPECT_GT(result, 32) << c.opener;
    } else {
      EXPECT_EQ(result, c.result) << c.opener;
      EXPECT_EQ(shell.LastError(), c.reason) << c.opener;
    }
  }
}

// A file whose type no program is set to open is refused before xdg-open is started (it would
// hand it to a web browser, or fail); a type with a program goes to xdg-open.
TEST(XdgShell, AFileWhoseTypeNoProgramOpensIsRefused) {
  TemporaryFolder temp;
  const std::string record = temp.path() + "/record";
  const std::string opener = Script(temp, "opener", "printf '%s\\n' \"$1\" >> '" + record + "'\n");
  // The script answers only the two queries the shell makes, keyed on its second and third
  // arguments: a file's type, and the default program for a type. The empty answer for htmlhelp
  // means no program is set.
  const std::string mime = Script(temp, "mime",
                                  "case \"$2:$3\" in\n"
                                  "  filetype:*.chm) echo application/vnd.ms-htmlhelp ;;\n"
                                  "  filetype:*.html) echo text/html ;;\n"
                                  "  default:text/html) echo browser.desktop ;;\n"
                                  "  default:*) echo ;;\n"
                                  "  *) exit 1 ;;\n"
                                  "esac\n");
  testing_support::WriteUnixFile(temp.path() + "/sparvane.chm", "");
  testing_support::WriteUnixFile(temp.path() + "/index.html", "");
  XdgShell shell(Resolve, opener, mime);
  const std::string folder = UnixToUnmappedWindowsPath(temp.path());

  // The chm's type has no default program, so the request is refused with SE_ERR_NOASSOC and the
  // opener never sees it.
  EXPECT_EQ(shell.ShellExecuteA("open", folder + "\\sparvane.chm", "", "", 1), SE_ERR_NOASSOC);
  EXPECT_EQ(shell.LastError(),
            "No program is set to open files of type "
            "application/vnd.ms-htmlhelp (\"" +
                temp.path() + "/sparvane.chm\").");
  EXPECT_GT(shell.ShellExecuteA("open", folder + "\\index.html", "", "", 1), 32);
  // The record holds only the html line, which proves the refused chm never reached the opener.
  EXPECT_EQ(testing_support::ReadUnixFile(record), temp.path() + "/index.html\n");
}

}  // namespace

namespace {

using namespace platform;

// Explorer's two requests reach the file manager as the folder itself, or (without a file
// manager on the session bus) as the folder that holds the selected one.
TEST(XdgShell, ExplorerRequestsOpenTheFolderOrItsParent) {
  // A file manager on the session bus could take the request itself, and the opener would then
  // never be called.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "a session bus may answer";
  testing_support::TemporaryFolder temp;
  const std::string opener = temp.path() + "/opener";
  const std::string record = temp.path() + "/record";
  testing_support::WriteUnixFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The comma and blank in the folder name must survive the parsing of explorer's comma-separated
  // arguments.
  std::filesystem::create_directories(temp.path() + "/Top/Empty, one");
  XdgShell shell(Resolve, opener, temp.path() + "/no-xdg-mime");
  const std::string folder = UnixToUnmappedWindowsPath(temp.path() + "/Top/Empty, one");

  // "/e" opens the folder itself. "/select" in upper-case EXPLORER.EXE opens the folder that holds
  // it, "Top", so the program name matches without regard to case.
  EXPECT_GT(shell.ShellExecuteA("", "explorer.exe", "/e, " + folder, "", 3), 32);
  EXPECT_GT(shell.ShellExecuteA("", "EXPLORER.EXE", "/select, " + folder, "", 3), 32);
  EXPECT_EQ(shell.ShellExecuteA("", "explorer.exe", "/e, C:\\nowhere", "", 3), 2);
  // Waits up to 300 × 10 ms = 3 s for the "/select" request to reach the record.
  for (int i = 0; i < 300; ++i) {
    if (testing_support::ReadUnixFile(record).find("Top\n") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string lines = testing_support::ReadUnixFile(record);
  EXPECT_NE(lines.find(temp.path() + "/Top/Empty, one\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(temp.path() + "/Top\n"), std::string::npos) << lines;
}

}  // namespace
