#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fixtures of the Windows service tests, which run under Wine here: temporary folders and
// registry keys of their own, and other programs run as a user would run them.
namespace win32_testing {

// The system's own message for an error code, as FormatMessageA gives it (its line break too).
std::string SystemText(unsigned long error);

// Whether the tests run under Wine (which has a Unix side).
bool UnderWine();

struct CommandResult {
  bool started = false;
  unsigned long exitCode = 0;
  std::string output;  // standard output and error together
};
// Runs a command line (CreateProcessA) and waits for it, reading what it writes.
CommandResult RunCommand(const std::string& commandLine);
// Runs a Unix program under Wine ("/bin/ln" with its arguments), each argument quoted.
CommandResult RunUnix(const std::string& program, std::initializer_list<std::string> arguments);

// A folder of its own in the user's temporary folder, deleted with everything in it when the
// test ends, links themselves and never what they lead to.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Its Windows path, without a trailing backslash.
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "\\" + std::string(name); }

 private:
  std::string path_;
};

// Writes and reads a file with the system's own calls; reading a missing file gives nullopt.
void WriteFile(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadFileText(const std::string& path);
// The names of the files (not folders) in a folder given with its trailing backslash.
std::vector<std::string> FileNamesIn(const std::string& folder);
// A Unix symbolic link at `link` to `target` (both Windows paths), made on the Unix side, as
// Wine shows such a link as a reparse point. Only under Wine.
void MakeUnixLink(const std::string& target, const std::string& link);

// A key of its own below HKEY_CURRENT_USER\Software\Sparvane Tests, deleted with its subkeys
// when the test ends.
class TestKey {
 public:
  TestKey();
  ~TestKey();
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  // Below HKEY_CURRENT_USER.
  const std::string& path() const { return path_; }
  // As reg.exe names it.
  std::string regPath() const { return "HKCU\\" + path_; }

 private:
  std::string path_;
};

// A value as `reg query` shows it: its type and its data; empty when reg finds none.
struct RegQueried {
  std::string type;
  std::string data;
};
RegQueried RegQuery(const std::string& key, const std::string& value);

}  // namespace win32_testing
