#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/registry_service.h"
#include "platform/unicode.h"

namespace platform {

// Where a machine keeps its users' things, as its registry names them: the profile list, the
// environments, and the shell-folder keys (Shell Folders and User Shell Folders) of the user and
// of all users. Paths are Windows paths with their %VARIABLES% expanded as the shell expands
// them; a value naming a variable nobody sets is passed over, as it could stand for anything.
class ShellFolders {
 public:
  // Reads them. A registry file that cannot be read raises its error.
  static ShellFolders Read(RegistryService& registry, std::string_view windowsDirectory);

  // Text with its %VARIABLES% expanded, names compared without regard to case; nullopt when it
  // names one nobody sets.
  std::optional<std::string> Expand(std::string_view text) const;
  // A folder of the user by its value name ("Cache", "Recent"): as User Shell Folders names it,
  // else as Shell Folders does; nullopt when neither does.
  std::optional<std::string> UserFolder(std::string_view name) const;

  // Every folder the shell-folder keys name, the user's and all users'.
  const std::vector<std::string>& AllShellFolders() const { return shellFolders_; }
  // The shell folders that hold the application data: AppData, Local AppData, Common AppData.
  const std::vector<std::string>& ApplicationDataFolders() const { return applicationData_; }
  // The profiles folder, and every profile the profile list names.
  const std::vector<std::string>& ProfileFolders() const { return profiles_; }
  // The temporary folders the environments name (TEMP, TMP), all users' and the user's.
  const std::vector<std::string>& TemporaryFolders() const { return temporary_; }
  const std::string& SystemDrive() const { return systemDrive_; }

 private:
  void Set(std::string_view name, std::string_view value);

  std::unordered_map<std::string, std::string, FoldedHash, FoldedEqual> variables_;
  std::unordered_map<std::string, std::string, FoldedHash, FoldedEqual> userFolders_;
  std::vector<std::string> shellFolders_;
  std::vector<std::string> applicationData_;
  std::vector<std::string> profiles_;
  std::vector<std::string> temporary_;
  std::string systemDrive_;
};

// The text values of a registry key, in its order; values of other types are passed over.
std::vector<std::pair<std::string, std::string>> ReadTextValues(RegistryService& registry,
                                                                RegistryRoot root,
                                                                std::string_view key);

}  // namespace platform
