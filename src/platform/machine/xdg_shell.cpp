/*
 * Carries out Windows shell requests on a Unix desktop. ShellExecuteA turns the file into a target
 * through Target, asks xdg-mime whether a regular file's type has a default program, and hands the
 * target to Open, which starts xdg-open and watches it briefly. Explore serves explorer requests,
 * trying the file manager's D-Bus ShowItems for /select before opening a folder. Every failure
 * stores its reason through Fail; the process helpers below start programs with posix_spawnp,
 * without a shell, stderr always sent to /dev/null.
 */
#include "platform/machine/xdg_shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"

// posix_spawnp is handed this process's own environment, so every child sees the same variables.
extern char** environ;

namespace platform {

namespace {

constexpr int kSuccess = 42;
// How long an opener is watched: xdg-open that finds nothing to open with ends well within this,
// and one that hands the target over may keep running as long as the program it started.
constexpr int kOpenerWatchMilliseconds = 1500;

// "https://...", "mailto:..."; a drive letter and colon is a path, not a scheme.
bool IsAddress(std::string_view file) {
  auto colon = file.find(':');
  // colon < 2 keeps "C:\x" a path, since a one-letter scheme is taken for a drive letter; "ab:x"
  // goes on to be checked.
  if (colon == std::string_view::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(file[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // A scheme must start with a letter, so "3d:x" is not an address even though each of its
  // characters passes the loop.
  return std::isalpha(static_cast<unsigned char>(file[0])) != 0;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string BaseName(const std::string& program) {
  // With no slash rfind gives npos, and npos + 1 wraps to 0, so "xdg-open" stays whole while
  // "/usr/bin/xdg-open" gives "xdg-open".
  return program.substr(program.rfind('/') + 1);
}

}  // namespace

XdgShell::XdgShell(PathResolver resolve, std::string opener, std::string mimeQuery)
    : resolve_(std::move(resolve)), opener_(std::move(opener)), mimeQuery_(std::move(mimeQuery)) {}

// lastError_ is never cleared on success, so LastError keeps telling of the most recent failure.
int XdgShell::Fail(int result, std::string why) {
  lastError_ = std::move(why);
  return result;
}

std::optional<std::string> XdgShell::TypeWithoutProgram(const std::string& path) const {
  // Only a default query that succeeds with blank output marks a type as having no program; a
  // failed or empty filetype answer, or a failed default query, leaves the choice to xdg-open.
  std::optional<std::string> output = RunAndRead(mimeQuery_, {"query", "filetype", path});
  const std::string type = output ? Trim(*output) : "";
  if (type.empty()) return std::nullopt;
  std::optional<std::string> program = RunAndRead(mimeQuery_, {"query", "default", type});
  if (!program || !Trim(*program).empty()) return std::nullopt;
  return type;
}

int XdgShell::Open(const std::string& target) {
  WatchedStart run = StartAndWatch(opener_, {target}, kOpenerWatchMilliseconds);
  if (!run.started) {
    return Fail(SE_ERR_NOOPENER,
                BaseName(opener_) + " was not found, so nothing can be opened: install xdg-utils.");
  }
  // No exit code means xdg-open still ran when the watch ended, which counts as success; an end by
  // signal (-1) falls through to the no-association failure.
  if (!run.exitCode || *run.exitCode == 0) return kSuccess;
  // xdg-open's own exit codes: 2 for a file that is not there, 3 and 4 for nothing to open with.
  if (*run.exitCode == 2) return Fail(SE_ERR_FNF, "\"" + target + "\" does not exist.");
  return Fail(SE_ERR_NOASSOC, BaseName(opener_) + " found no program to open \"" + target +
                                  "\" (exit code " + std::to_string(*run.exitCode) + ").");
}

std::optional<std::string> XdgShell::Target(std::string_view file,
                                            std::string_view directory) const {
  if (file.empty()) return std::nullopt;
  if (IsAddress(file)) return std::string(file);
  // Any file that is not an address goes through the resolver first; only a name without a
  // backslash is then retried in a folder.
  std::optional<std::string> path = resolve_(file);
  if (!path && file.find('\\') == std::string_view::npos) {
    // A bare name is looked up in the given folder, or else in the current one.
    std::string folder = directory.empty() ? "." : resolve_(directory).value_or("");
    if (!folder.empty()) path = folder + "/" + std::string(file);
  }
  // Every path, resolved or built, must exist; stat follows links, so a dangling symbolic link
  // fails here.
  if (!path || !Exists(*path)) return std::nullopt;
  return path;
}

int XdgShell::ShellExecuteA(std::string_view, std::string_view file, std::string_view parameters,
                            std::string_view directory, int) {
  // The verb and show command are ignored; explorer requests get their parameters untouched.
  if (EqualsNoCase(file, "explorer.exe") || EqualsNoCase(file, "explorer")) {
    return Explore(parameters);
  }
  std::optional<std::string> target = Target(file, directory);
  if (!target) return Fail(SE_ERR_FNF, "\"" + std::string(file) + "\" does not exist.");
  // The type check is made only for regular files; folders go straight to xdg-open.
  if (IsRegularFile(*target)) {
    if (std::optional<std::string> type = TypeWithoutProgram(*target)) {
      return Fail(SE_ERR_NOASSOC,
                  "No program is set to open files of type " + *type + " (\"" + *target + "\").");
    }
  }
  return Open(*target);
}

namespace {

// A file URI with every byte but the unreserved ones percent-encoded, so no comma or blank of
// the path is read as anything else by the tools that take it.
std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Reading bytes as unsigned char keeps those above 0x7F positive, so each becomes two hex
  // digits: a blank gives %20, a comma %2C.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace

int XdgShell::Explore(std::string_view parameters) {
  auto comma = parameters.find(',');
  if (comma == std::string_view::npos) {
    return Fail(SE_ERR_FNF, "No folder was given to show (\"" + std::string(parameters) + "\").");
  }
  // Only the text before the first comma is the option, compared in lower case; later commas stay
  // in the path.
  std::string option = ToLowerAscii(parameters.substr(0, comma));
  std::string_view path = parameters.substr(comma + 1);
  while (!path.empty() && path.front() == ' ') path.remove_prefix(1);
  std::optional<std::string> target = Target(path, "");
  if (!target) return Fail(SE_ERR_FNF, "\"" + std::string(path) + "\" does not exist.");
  // Any option other than /select, "/e" included, opens the target itself.
  if (option == "/select") {
    // Waits briefly for the file manager's answer, so a desktop without one still gets a window.
    if (RunAndWait("dbus-send",
                   {"--session", "--print-reply", "--reply-timeout=1500",
                    "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                    "org.freedesktop.FileManager1.ShowItems", "array:string:" + FileUri(*target),
                    "string:"}) == 0) {
      return kSuccess;
    }
    // For "/home/u/a.txt", rfind gives 7 and "/home/u" is opened; for "/a.txt", it gives 0, raised
    // to 1, so "/" is opened.
    return Open(target->substr(0, std::max<std::size_t>(1, target->rfind('/'))));
  }
  return Open(*target);
}

namespace {

// Starts a program with its output going to `output`, or to /dev/null when that is -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            int output = -1) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change or go away before the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed != 0 ? -1 : child;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal gives -1, the same as a failed wait.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reaps the child when it ends, so no zombie is left behind.
void ReapLater(pid_t child) {
  // The detached thread holds only the pid and blocks in waitpid until the child ends.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
}

// A pipe's two ends, closed when it goes.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() {
    // O_CLOEXEC keeps both ends out of the child; only the copy dup2'd onto its stdout stays open
    // there.
    if (::pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
  }
  ~Pipe() {
    CloseWriteEnd();
    if (ends[0] >= 0) ::close(ends[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void CloseWriteEnd() {
    if (ends[1] >= 0) ::close(ends[1]);
    ends[1] = -1;
  }
};

}  // namespace

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  pid_t child = Spawn(program, arguments);
  if (child < 0) return -1;
  return WaitFor(child);
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  pid_t child = Spawn(program, arguments);
  if (child < 0) return false;
  ReapLater(child);
  return true;
}

std::optional<std::string> RunAndRead(const std::string& program,
                                      const std::vector<std::string>& arguments) {
  Pipe output;
  if (output.ends[0] < 0) return std::nullopt;
  pid_t child = Spawn(program, arguments, output.ends[1]);
  // The write end is closed right after the spawn, or read would never see end of file while this
  // process still held it.
  output.CloseWriteEnd();
  if (child < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(output.ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A read error other than EINTR ends reading like end of file; the exit code then decides.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (WaitFor(child) != 0) return std::nullopt;
  return text;
}

WatchedStart StartAndWatch(const std::string& program, const std::vector<std::string>& arguments,
                           int milliseconds) {
  WatchedStart watched;
  pid_t child = Spawn(program, arguments);
  if (child < 0) return watched;
  watched.started = true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int status = 0;
    // WNOHANG polls every 10 ms until the deadline: 1500 ms gives about 150 polls.
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      watched.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return watched;
    }
    // A wait error other than EINTR returns without an exit code, which Open reads as still
    // running.
    if (ended < 0 && errno != EINTR) return watched;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Past the deadline the child is left to run, and a thread reaps it when it ends.
  ReapLater(child);
  return watched;
}

}  // namespace platform
