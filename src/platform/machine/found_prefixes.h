#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine_list.h"

namespace platform {

// A Wine prefix found on this computer.
struct FoundPrefix {
  std::string folder;  // its Unix path, as it was reached
  MachineKind kind = MachineKind::Wine;
  bool flatpak = false;
  std::string name;  // as its manager names it; empty when it names none
  dev_t device = 0;  // the folder's identity, however it is reached
  ino_t inode = 0;
};

// The prefixes found so far, each once however often it is reached (a library named twice, a
// game whose prefix is a bottle): the first reach gives its kind and folder, and the first
// name found for it is kept.
class FoundPrefixes {
 public:
  // Adds the open folder `prefix` (reached as `folder`) when it holds a Wine prefix. `name` is
  // asked only then, and only while the prefix has no name yet. True when it holds one.
  bool Add(int prefix, std::string folder, MachineKind kind, bool flatpak,
           const std::function<std::string()>& name);

  const std::vector<FoundPrefix>& Found() const { return found_; }
  // The prefix found in the open folder `prefix`; null when it is none of them.
  const FoundPrefix* Of(int prefix) const;
  std::vector<FoundPrefix> Take() { return std::move(found_); }

 private:
  std::vector<FoundPrefix> found_;
  std::map<std::pair<dev_t, ino_t>, std::size_t> indices_;  // into found_, by device and inode
};

// Each subfolder of an open folder, by name, opened without following a link: a link that
// leads out of the place searched is passed over, as is every other kind of entry.
void EachSubfolder(int folder,
                   const std::function<void(const std::string& name, int subfolder)>& each);

}  // namespace platform
