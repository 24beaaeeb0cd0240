#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/registry_service.h"
#include "platform/system_info.h"
#include "platform/unicode.h"

namespace emptyfolders {

// The machine's own folders, which the Empty Folder Finder never offers for removal, though they
// may well be empty: a machine missing its Documents or its system32 breaks in ways its user
// never chose.
//   - Whole trees: the Windows folder, the program folders (Program Files and its kin), and
//     Windows' own part of the application-data folders (Microsoft\Windows in each).
//   - Folders of their own, whose contents users may clean: the profiles folder and every
//     profile in it, the folders the shell-folder keys name for the user and for all users, and
//     the temporary folders of the environment.
// A protected folder is never listed and keeps the folders above it from counting as empty.
class ProtectedFolders {
 public:
  enum class Protection { None, Folder, Tree };

  // What the machine's settings name. A registry that cannot be read raises its error: without
  // it nothing could be known to be safe to offer.
  static ProtectedFolders Read(platform::RegistryService& registry, platform::SystemInfo& system,
                               platform::FileSystem& files);

  // A Windows path; names compare as Windows compares them, a trailing backslash aside.
  void Add(std::string_view path, Protection protection);
  Protection ProtectionOf(std::string_view path) const;

 private:
  std::unordered_map<std::string, Protection, platform::FoldedHash, platform::FoldedEqual> paths_;
};

}  // namespace emptyfolders
