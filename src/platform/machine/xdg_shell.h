#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace platform {

// Opens documents, folders and addresses with the desktop's own choice of program, through
// xdg-open. The program is started directly with the target as its one argument: no shell ever
// sees a file name. A request fails, with its reason in LastError, when the target is missing,
// when no program is set for a file's type (asked of xdg-mime first, since xdg-open would hand
// such a file to a web browser or fail), when xdg-open is missing, and when it ends with an
// error soon after it started.
class XdgShell : public Shell {
 public:
  // Maps a Windows path to the Unix path it names; nullopt when it names nothing.
  using PathResolver = std::function<std::optional<std::string>(std::string_view)>;

  explicit XdgShell(PathResolver resolve, std::string opener = "xdg-open",
                    std::string mimeQuery = "xdg-mime");

  int ShellExecuteA(std::string_view verb, std::string_view file, std::string_view parameters,
                    std::string_view directory, int showCommand) override;
  std::string LastError() const override { return lastError_; }

  // Explorer has no program here: "explorer.exe" with "/e, <folder>" opens the folder in the
  // desktop's file manager, and with "/select, <path>" shows the containing folder with the
  // item selected (through the file manager's D-Bus interface, else the folder alone).
  int Explore(std::string_view parameters);

  // What the target of a request is for xdg-open: an address as it stands, or the Unix path of
  // a file that exists. nullopt when there is nothing to open.
  std::optional<std::string> Target(std::string_view file, std::string_view directory) const;

 private:
  // Starts the opener on a target and watches it for a moment: one that ends at once with an
  // error has failed, one still running is showing the target.
  int Open(const std::string& target);
  // The MIME type of a file no program is set to open; nullopt when one is, or when that cannot
  // be told (xdg-open then decides).
  std::optional<std::string> TypeWithoutProgram(const std::string& path) const;
  int Fail(int result, std::string why);

  PathResolver resolve_;
  std::string opener_;
  std::string mimeQuery_;
  std::string lastError_;
};

// Runs a program with its arguments, without a shell, and waits for its exit code (-1 when it
// could not start or did not exit normally).
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments);
// Starts a program with its arguments, without a shell and without waiting for it.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);
// Runs a program with its arguments, without a shell, and gives what it wrote to its output;
// nullopt when it could not start or did not exit with 0.
std::optional<std::string> RunAndRead(const std::string& program,
                                      const std::vector<std::string>& arguments);

// What became of a program started and watched for a while.
struct WatchedStart {
  bool started = false;
  std::optional<int> exitCode;  // nullopt while it still ran; -1 when a signal ended it
};
// Starts a program without a shell and waits for it at most `milliseconds`; one still running
// then is left to run and reaped when it ends.
WatchedStart StartAndWatch(const std::string& program, const std::vector<std::string>& arguments,
                           int milliseconds);

}  // namespace platform
