/*
 * Collects the Wine prefixes found in open folders, keyed by device and inode, so that a folder
 * reached by several paths is recorded once. EachSubfolder walks a folder's subfolders for the
 * searches that feed it.
 */
#include "platform/machine/found_prefixes.h"

#include <sys/stat.h>

#include <dirent.h>

#include "platform/machine/unix_file.h"
#include "platform/machine/wine_prefix_folder.h"

namespace platform {

bool FoundPrefixes::Add(int prefix, std::string folder, MachineKind kind, bool flatpak,
                        const std::function<std::string()>& name) {
  struct stat info {};
  // fstat on the open descriptor gives the identity of the folder actually opened, not of a path
  // that may have changed since.
  if (::fstat(prefix, &info) != 0 || !HoldsWinePrefix(prefix)) return false;
  const std::pair<dev_t, ino_t> identity{info.st_dev, info.st_ino};
  if (auto known = indices_.find(identity); known != indices_.end()) {
    FoundPrefix& first = found_[known->second];
    // A later reach can give a name the first one lacked, but never replaces a name.
    if (first.name.empty() && name) first.name = name();
    return true;
  }
  indices_.emplace(identity, found_.size());
  found_.push_back(
      {std::move(folder), kind, flatpak, name ? name() : std::string(), info.st_dev, info.st_ino});
  return true;
}

const FoundPrefix* FoundPrefixes::Of(int prefix) const {
  struct stat info {};
  if (::fstat(prefix, &info) != 0) return nullptr;
  auto known = indices_.find({info.st_dev, info.st_ino});
  return known == indices_.end() ? nullptr : &found_[known->second];
}

void EachSubfolder(int folder,
                   const std::function<void(const std::string& name, int subfolder)>& each) {
  std::vector<std::string> names;
  ReadFolderEntriesAfresh(folder, [&names](std::string_view name, unsigned char type) {
    // DT_UNKNOWN is kept because some file systems do not report types; OpenSubfolder then
    // decides. The listing ends before any callback runs.
    if (type == DT_DIR || type == DT_UNKNOWN) names.emplace_back(name);
    return true;
  });
  for (const std::string& name : names) {
    if (Descriptor subfolder = OpenSubfolder(folder, name)) each(name, subfolder.get());
  }
}

}  // namespace platform
