#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "support/temporary_folder.h"

extern char** environ;

// The program itself, as a user runs it, ended by a signal.
namespace {

using namespace std::chrono_literals;
using testing_support::TemporaryFolder;

constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";

// A copy of the program in a folder of its own, so its profile and embedded machine are the
// test's, started on the offscreen platform with a home of its own.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::string& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_ + "/program");
    std::filesystem::copy_file(SPARVANE_EXECUTABLE, Executable());
  }
  ~ProgramProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  std::string Executable() const { return folder_ + "/program/sparvane"; }
  std::string ProgramFile(const std::string& name) const { return folder_ + "/program/" + name; }
  std::string Prefix() const { return folder_ + "/program/machine"; }

  void Start() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable = *entry;
      const std::string name = variable.substr(0, variable.find('='));
      if (name != "WINEPREFIX" && name != "HOME" && name != "XDG_CONFIG_HOME" &&
          name != "QT_QPA_PLATFORM") {
        environment.push_back(variable);
      }
    }
    environment.push_back("HOME=" + folder_ + "/home");
    environment.push_back("XDG_CONFIG_HOME=" + folder_ + "/config");
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string executable = Executable();
    char* argv[] = {executable.data(), nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
  }

  // Running, once the program holds its machine's lock: its signal handling is in place then.
  bool WaitUntilRunning() {
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      if (HoldsTheLock()) return true;
      if (ExitCode(0ms)) return false;
    }
    return false;
  }

  // The exit code once the program has ended within `wait` (-1 when a signal ended it).
  std::optional<int> ExitCode(std::chrono::milliseconds wait) {
    if (exitCode_) return exitCode_;
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
      }
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
  }

  void Signal(int number) { ::kill(pid_, number); }

 private:
  // The kernel's lock list names the holder's process and the locked file's inode.
  bool HoldsTheLock() const {
    struct stat lock {};
    if (::stat((Prefix() + "/.sparvane.lock").c_str(), &lock) != 0) return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      std::istringstream fields(line);
      std::string id, type, mode, access, device;
      long pid = 0;
      fields >> id >> type >> mode >> access >> pid >> device;
      const std::string inode = device.substr(device.rfind(':') + 1);
      if (type == "FLOCK" && pid == pid_ && inode == std::to_string(lock.st_ino)) return true;
    }
    return false;
  }

  std::string folder_;
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

std::string StartPageOnDisk(const std::string& prefix) {
  platform::WineRegistry onDisk(prefix);
  return platform::RegReadValue(onDisk, 0, platform::RegistryRoot::HKEY_CURRENT_USER, kMain,
                                "Start Page");
}

// With "Execute the marked 1-Click options on Sparvane shutdown" saved, SIGTERM closes the
// program as its close button does: the marked IE fix runs, and the registry holds it before
// the program has ended.
TEST(ProgramEnd, SigtermRunsTheShutDownRunAndSavesItsChanges) {
  TemporaryFolder folder;
  ProgramProcess program(folder.path());
  testing_support::WriteUnixFile(
      program.ProgramFile("spvProfile.dat"),
      "[IE Repairer]\r\nItem1=0\r\nItem2=1\r\nItem3=0\r\nItem4=0\r\nItem5=0\r\nItem7=0\r\n"
      "[General]\r\nItem4=1\r\n[One Click]\r\nItem1=1\r\nItem2=0\r\nItem3=0\r\nItem4=1\r\n");
  program.Start();
  ASSERT_TRUE(program.WaitUntilRunning());
  ASSERT_NE(StartPageOnDisk(program.Prefix()), "about:blank");

  program.Signal(SIGTERM);

  EXPECT_EQ(program.ExitCode(30s), 0);
  EXPECT_EQ(StartPageOnDisk(program.Prefix()), "about:blank");
  const std::string profile = testing_support::ReadUnixFile(program.ProgramFile("spvProfile.dat"));
  EXPECT_NE(profile.find("IERepairer=1\r\n"), std::string::npos) << profile;
}

// A run that fails keeps the program, as it keeps the window after the close button: its error
// box waits for the user, and a second SIGTERM meanwhile belongs to the close being handled.
TEST(ProgramEnd, ASigtermWhoseRunFailsLeavesTheProgramRunning) {
  TemporaryFolder folder;
  ProgramProcess program(folder.path());
  testing_support::WriteUnixFile(program.ProgramFile("spvProfile.dat"),
                                 "[General]\r\nItem4=1\r\n[One Click]\r\nItem1=1\r\n");
  program.Start();
  ASSERT_TRUE(program.WaitUntilRunning());
  {
    // The seventh IE fix (marked at first) cannot read a value that is not text.
    platform::WineRegistry registry(program.Prefix());
    const platform::OpenedKey run =
        registry.OpenKey(platform::RegistryRoot::HKEY_LOCAL_MACHINE,
                         "Software\\Microsoft\\Windows\\CurrentVersion\\Run", true);
    ASSERT_EQ(run.status, platform::OpenStatus::Opened);
    ASSERT_TRUE(registry.SetValue(run.key, "Binary", platform::REG_BINARY, "\x01"));
    registry.CloseKey(run.key);
    ASSERT_TRUE(registry.Save()) << registry.SaveError();
  }

  program.Signal(SIGTERM);
  std::this_thread::sleep_for(500ms);
  program.Signal(SIGTERM);

  EXPECT_FALSE(program.ExitCode(3s).has_value());
}

}  // namespace
