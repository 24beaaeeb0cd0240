/*
 * Sums the disk blocks of a folder tree, counting each hard-linked file once, not crossing into
 * other mounts, and letting the caller stop the count. SizeCount walks depth first through open
 * descriptors, gathering a folder's subfolder names before descending into them.
 */
#include "platform/machine/prefix_size.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// The size of the blocks stat counts in.
constexpr std::uint64_t kStatBlock = 512;

class SizeCount {
 public:
  explicit SizeCount(const std::function<bool()>& goOn) : goOn_(goOn) {}

  // Adds an open folder's own blocks and everything below it; false once stopped.
  bool AddFolder(int folder) {
    // goOn is asked once per folder; an empty function never stops, and a false answer makes every
    // level return false, so SizeOnDisk gives nullopt.
    if (goOn_ && !goOn_()) return false;
    struct stat own {};
    if (::fstat(folder, &own) == 0) Add(own);
    std::vector<std::string> subfolders;
    ReadFolderEntries(
        folder,
        [&](std::string_view name, unsigned char type) {
          // Entries of other or unknown type are examined without following links, so a link to a
          // folder counts as the link itself.
          if (type == DT_DIR) {
            subfolders.emplace_back(name);
            return true;
          }
          struct stat info {};
          // Entries that vanish or cannot be examined are skipped.
          if (::fstatat(folder, name.data(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
          if (S_ISDIR(info.st_mode)) {
            subfolders.emplace_back(name);
          } else {
            Add(info);
          }
          return true;
        },
        false);
    for (const std::string& name : subfolders) {
      // A file system mounted here is not part of the tree.
      Descriptor subfolder = OpenSubfolderOnSameMount(folder, name);
      // Subfolders that cannot be opened this way, including those on another mount, are skipped.
      if (subfolder && !AddFolder(subfolder.get())) return false;
    }
    return true;
  }

  std::uint64_t bytes() const { return bytes_; }

 private:
  void Add(const struct stat& info) {
    // A file with two links and 8 blocks adds 4096 bytes the first time it is seen and nothing the
    // second; folders are never deduplicated.
    if (!S_ISDIR(info.st_mode) && info.st_nlink > 1 &&
        !linked_.insert({info.st_dev, info.st_ino}).second) {
      return;
    }
    bytes_ += static_cast<std::uint64_t>(info.st_blocks) * kStatBlock;
  }

  // A reference to the caller's function, which must outlive the count; SizeOnDisk keeps it alive
  // for the whole call.
  const std::function<bool()>& goOn_;
  std::uint64_t bytes_ = 0;
  std::set<std::pair<dev_t, ino_t>> linked_;
};

}  // namespace

std::optional<std::uint64_t> SizeOnDisk(const std::string& folder,
                                        const std::function<bool()>& goOn) {
  Descriptor top = OpenUnixFolder(folder);
  SizeCount count(goOn);
  // A folder that cannot be opened gives 0 rather than nullopt; only stopping gives nullopt.
  if (top && !count.AddFolder(top.get())) return std::nullopt;
  return count.bytes();
}

}  // namespace platform
