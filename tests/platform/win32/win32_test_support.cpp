#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "platform/file_system.h"
#include "platform/shell_file_operations.h"
#include "platform/win32/handles.h"
#include "platform/win32/wine_paths.h"

namespace win32_testing {

namespace {

using platform::win32::OwnHandle;
using platform::win32::UniqueHandle;

// A name no other test process uses.
std::string UniqueName(std::string_view kind) {
  // Shared by every call in the process, so two names asked in the same test and clock tick still
  // differ.
  static std::atomic<int> counter{0};
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ostringstream name;
  // Wine hands out small process numbers again and again: the clock tells runs apart.
  name << kind << '-' << ::GetCurrentProcessId() << '-' << ::GetTickCount64() % 1000000 << '-'
       << counter++;
  // Outside a running test there is no test info, and the name ends at the counter.
  if (test) name << '-' << test->name();
  return name.str();
}

std::string Quoted(const std::string& argument) {
  // Quotes keep a path with spaces as one argument on the command line.
  return "\"" + argument + "\"";
}

}  // namespace

std::string SystemText(unsigned long error) {
  char text[512];
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
  // On failure FormatMessageA returns 0 and the string is empty.
  return std::string(text, length);
}

bool UnderWine() {
  return platform::win32::WineUnixPath("C:\\").has_value();
}

CommandResult RunCommand(const std::string& commandLine) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  // Both ends are made inheritable here; a failed pipe gives a result with started false.
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
  UniqueHandle reader(readEnd);
  UniqueHandle writer(writeEnd);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // The child gets the write end as both output and error; the read end was just made
  // uninheritable, so only this process holds it.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // CreateProcessA takes the command line as a writable buffer, so it gets a copy.
  std::string line = commandLine;
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
    return {};
  }
  UniqueHandle processHandle(process.hProcess);
  UniqueHandle threadHandle(process.hThread);
  // Without this the loop below would never see the end of the pipe, as this process's own write
  // end would keep it open.
  writer.reset();  // the pipe ends when the program's copies of it close
  CommandResult result{true, 0, {}};
  char buffer[4096];
  DWORD count = 0;
  // The output is drained before waiting, so a child that fills the pipe cannot stall while this
  // process waits for it to exit; ReadFile fails or reads 0 bytes once every write end is closed.
  while (::ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    result.output.append(buffer, count);
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::GetExitCodeProcess(process.hProcess, &result.exitCode);
  return result;
}

CommandResult RunUnix(const std::string& program, std::initializer_list<std::string> arguments) {
  // The Unix path goes behind Z:, the drive Wine gives the Unix root: "/bin/rm" becomes
  // "Z:/bin/rm" in quotes.
  std::string line = Quoted("Z:" + program);
  for (const std::string& argument : arguments) line += " " + Quoted(argument);
  return RunCommand(line);
}

TemporaryFolder::TemporaryFolder() {
  char temporary[MAX_PATH + 1];
  const DWORD length = ::GetTempPathA(sizeof temporary, temporary);
  // GetTempPathA's path ends in a backslash, so the unique name joins it directly.
  path_ = std::string(temporary, length) + UniqueName("sparvane-test");
  if (!::CreateDirectoryA(path_.c_str(), nullptr)) {
    ADD_FAILURE() << "cannot make " << path_;
  }
}

TemporaryFolder::~TemporaryFolder() {
  if (std::optional<std::string> unixPath = platform::win32::WineUnixPath(path_)) {
    // rm never follows a link, and takes what Wine will not delete itself. Wine may report it
    // done before it is.
    RunUnix("/bin/rm", {"-rf", *unixPath});
    // Polls every 10 ms for up to 5 seconds until the folder no longer exists.
    for (int waited = 0;
         waited < 5000 && ::GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
         waited += 10) {
      ::Sleep(10);
    }
  } else {
    SHFILEOPSTRUCTA remove{};
    // SHFileOperationA takes a list ended by two zero characters: the string's own terminator
    // follows the one added here.
    std::string from = path_ + std::string(1, '\0');
    remove.wFunc = platform::FO_DELETE;
    remove.pFrom = from.c_str();
    remove.fFlags = platform::FOF_NOCONFIRMATION | platform::FOF_NOERRORUI | FOF_SILENT;
    ::SHFileOperationA(&remove);
  }
}

void WriteFile(const std::string& path, std::string_view bytes) {
  UniqueHandle file =
      OwnHandle(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  // An ASSERT in a void helper returns from the helper only; the calling test goes on, marked
  // failed.
  ASSERT_TRUE(file) << "cannot write " << path;
  DWORD written = 0;
  ASSERT_TRUE(
      ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::optional<std::string> ReadFileText(const std::string& path) {
  UniqueHandle file = OwnHandle(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
  // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  DWORD count = 0;
  while (::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr) && count > 0) {
    text.append(buffer, count);
  }
  return text;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  platform::win32::UniqueFind search =
      platform::win32::OwnFind(::FindFirstFileA((folder + "*").c_str(), &data));
  if (!search) return names;
  do {
    // Subfolders, "." and ".." included, are skipped by their directory attribute.
    if ((data.dwFileAttributes & platform::FILE_ATTRIBUTE_DIRECTORY) == 0) {
      names.push_back(data.cFileName);
    }
  } while (::FindNextFileA(search.get(), &data));
  return names;
}

void MakeUnixLink(const std::string& target, const std::string& link) {
  std::optional<std::string> unixTarget = platform::win32::WineUnixPath(target);
  std::optional<std::string> unixLink = platform::win32::WineUnixPath(link);
  // Both paths must map to Unix paths, which holds only under Wine.
  ASSERT_TRUE(unixTarget && unixLink);
  CommandResult made = RunUnix("/bin/ln", {"-s", *unixTarget, *unixLink});
  ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
  // Wine may report a Unix program done before it is: wait for the link to show.
  for (int waited = 0; waited < 5000; waited += 10) {
    WIN32_FIND_DATAA data;
    HANDLE found = ::FindFirstFileA(link.c_str(), &data);
    if (found != INVALID_HANDLE_VALUE) {
      ::FindClose(found);
      return;
    }
    ::Sleep(10);
  }
  ADD_FAILURE() << "the link " << link << " did not show";
}

// Every key gets a unique last part below one shared parent.
TestKey::TestKey() : path_("Software\\Sparvane Tests\\" + UniqueName("key")) {}

// RegDeleteKeyA fails on a key that still has subkeys, so the parent stays while another test's
// key is below it.
TestKey::~TestKey() {
  ::RegDeleteTreeA(platform::win32::kCurrentUser, path_.c_str());
  // The shared parent goes with the last test's key.
  ::RegDeleteKeyA(platform::win32::kCurrentUser, "Software\\Sparvane Tests");
}

RegQueried RegQuery(const std::string& key, const std::string& value) {
  CommandResult result = RunCommand("reg query " + Quoted(key) + " /v " + Quoted(value));
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    // reg.exe ends its lines with CRLF, and getline leaves the carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "    name    REG_SZ    data"
    const std::string head = "    " + value + "    ";
    // Only a line that starts with the value's name between four-space gaps is the value's line.
    if (line.rfind(head, 0) != 0) continue;
    const std::string rest = line.substr(head.size());
    const std::size_t gap = rest.find("    ");
    // Data follows the type after another four-space gap: "    Path    REG_SZ    C:\x" gives
    // {"REG_SZ", "C:\x"}; with no gap there is a type alone.
    if (gap == std::string::npos) return {rest, {}};
    return {rest.substr(0, gap), rest.substr(gap + 4)};
  }
  // When reg finds nothing, or could not be started, both fields stay empty.
  return {};
}

}  // namespace win32_testing
