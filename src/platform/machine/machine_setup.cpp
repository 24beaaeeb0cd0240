/*
 * Decides which Wine prefix the program works on, recognizes prefixes, finds the user's name and
 * home, and builds the folders, C: link and default registry of the embedded machine.
 * ChooseMachine ranks $WINEPREFIX over the stored choice over the embedded machine in the
 * executable's folder, and puts a stored choice that no longer qualifies in gone so
 * GoneMachineMessage can tell the user. IsEmbeddedMachine reuses ChooseMachine's fallback path, so
 * both agree on where the embedded machine lives.
 */
#include "platform/machine/machine_setup.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/machine/default_registry.h"
#include "platform/machine/wine_prefix_folder.h"

namespace platform {

namespace fs = std::filesystem;

MachineChoice ChooseMachine(const std::optional<std::string>& winePrefix,
                            const std::string& executableFolder, const std::string& stored) {
  // An empty $WINEPREFIX counts as unset; the fields are prefix, embedded, fromEnvironment and
  // gone.
  if (winePrefix && !winePrefix->empty()) return {*winePrefix, false, true, {}};
  MachineChoice embedded{executableFolder + "/machine", true, false, {}};
  if (stored.empty()) return embedded;
  // A stored choice must be absolute and still a prefix: stored "games/wine" is relative, so the
  // result is the embedded machine with gone set to "games/wine".
  if (stored.front() == '/' && IsWinePrefix(stored)) return {stored, false, false, {}};
  embedded.gone = stored;
  return embedded;
}

std::string GoneMachineMessage(const std::string& prefix) {
  return "The Wine prefix chosen in the settings, " + prefix +
         ", is gone or no longer holds a Windows machine, so the program works on its own "
         "machine. Choose another on the Machine page of the settings.";
}

bool LooksLikePrefix(const std::string& folder) {
  std::error_code error;
  // Either sign is enough; the error_code overloads turn a failed check into false instead of an
  // exception.
  return fs::is_directory(folder + "/dosdevices", error) ||
         fs::exists(folder + "/system.reg", error);
}

bool IsEmbeddedMachine(const std::string& prefix, const std::string& executableFolder) {
  std::error_code error;
  // Comparing file identity rather than text makes "/opt/app/machine" and "/opt/app/./machine"
  // equal; when either path is missing the error overload returns false.
  return fs::equivalent(prefix, ChooseMachine(std::nullopt, executableFolder).prefix, error);
}

std::string CurrentUserName() {
  // Falls back to "user" when the database has no entry for the uid or its name is empty.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name) {
    return entry->pw_name;
  }
  return "user";
}

std::string HomeFolder() {
  // $HOME wins when set and non-empty; the reentrant lookup has a 4096-byte buffer, and a record
  // needing more fails the lookup, giving empty.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

void PrepareEmbeddedMachine(const std::string& prefix, const std::string& userName) {
  const std::string drive = prefix + "/drive_c";
  const std::string user = drive + "/users/" + userName;
  // Shell folder paths are written with backslashes; they become slashes before being joined to a
  // Unix path.
  auto unixPath = [](std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  };
  for (const char* folder : {"windows/system32", "windows/Prefetch", "windows/temp",
                             "windows/Fonts", "Program Files", "Program Files (x86)"}) {
    // create_directories leaves folders that already exist alone and throws when one cannot be
    // made.
    fs::create_directories(drive + "/" + folder);
  }
  fs::create_directories(user + "/Temp");
  for (const ShellFolder& folder : UserShellFolders()) {
    fs::create_directories(user + "/" + unixPath(folder.path));
  }
  for (const ShellFolder& folder : CommonShellFolders()) {
    fs::create_directories(drive + "/" + unixPath(folder.path));
  }
  fs::create_directories(prefix + "/dosdevices");
  const fs::path link = prefix + "/dosdevices/c:";
  std::error_code missing;
  // Only a missing link is made; an existing symlink is kept wherever it points, and the error
  // from examining a missing path is ignored.
  if (!fs::is_symlink(fs::symlink_status(link, missing)))
    fs::create_directory_symlink("../drive_c", link);
  DefaultMachineSettings settings;
  settings.owner = userName;
  settings.userName = userName;
  // WriteDefaultRegistry reports failure as a non-empty message, which is thrown here.
  if (std::string failure = WriteDefaultRegistry(prefix, settings); !failure.empty()) {
    throw std::runtime_error(failure);
  }
}

}  // namespace platform
