#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/file_identity.h"
#include "platform/machine/file_replacement.h"
#include "platform/machine/url_cache_index.h"

namespace platform {

// One URL cache container of a machine (the cached files, the cookies or the history): its
// index.dat, read when first needed and read again when someone else changed it on disk, the
// deletions not yet saved being made again on what was read. A missing file is an empty
// container and is never made; a file that cannot be read (UrlCacheIndex) is never written.
class UrlCacheContainer {
 public:
  // The container's folder as a Unix path and as the Windows path local files are named in.
  UrlCacheContainer(std::string unixFolder, std::string windowsFolder);

  enum class State { Missing, Ready, Unreadable };
  // Brings the index up to date with the file.
  State Refresh();
  State state() const { return state_; }
  // The entries as last read; null unless Ready.
  UrlCacheIndex* Index() { return index_.get(); }
  // Whether the file and its folder may be written, as last looked at.
  bool MayWrite() const { return mayWrite_; }

  // Deletes an entry of Index(), held until Save().
  void Delete(std::size_t slot);
  bool HasChanges() const { return !held_.empty(); }
  // Writes the file when it has changes, in one step (ReplaceUnixFile), under the folder's save
  // lock (LockForSaving) from reading the file again, when someone changed it, to the rename,
  // and only when what is written passes the checks Wine makes when it opens a container.
  // Then the deleted entries' local files go. Empty on success, else the reason, for the user;
  // the changes stay held when the save fails.
  std::string Save(const BeforeReplace& beforeReplace, std::chrono::milliseconds lockWait);

  const std::string& UnixFolder() const { return unixFolder_; }
  const std::string& WindowsFolder() const { return windowsFolder_; }
  std::string Path() const { return unixFolder_ + "/index.dat"; }

 private:
  struct HeldDeletion {
    std::string url;
    std::optional<LeftLocalFile> file;  // as the entry named it when last deleted
  };

  void Load();

  std::string unixFolder_;
  std::string windowsFolder_;
  State state_ = State::Missing;
  bool read_ = false;
  bool mayWrite_ = false;
  FileIdentity identity_;
  std::unique_ptr<UrlCacheIndex> index_;
  std::vector<HeldDeletion> held_;
};

}  // namespace platform
