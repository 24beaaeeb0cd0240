/*
 * Keeps one container's index.dat in memory together with the deletions not yet written to it.
 * Refresh compares the file's identity with the one last read and calls Load when nothing was read
 * yet or the file changed; Load reads the file again and makes the held deletions again on the new
 * index. Delete records each deleted URL with the local file its record named. Save takes the
 * folder's lock, refreshes, checks and replaces the file, then removes those local files. Every
 * step works on the shared `held_` list.
 */
#include "platform/machine/url_cache_container.h"

#include <cerrno>
#include <cstring>

#include "platform/machine/file_lock.h"
#include "platform/machine/unix_file.h"
#include "platform/machine/url_cache_local_file.h"

namespace platform {

UrlCacheContainer::UrlCacheContainer(std::string unixFolder, std::string windowsFolder)
    : unixFolder_(std::move(unixFolder)), windowsFolder_(std::move(windowsFolder)) {}

void UrlCacheContainer::Load() {
  IdentifiedContent read = ReadIdentifiedFile(Path());
  identity_ = read.identity;
  read_ = true;
  // Cleared first, so that any reading that fails leaves Index() null.
  index_.reset();
  if (read.status == ReadStatus::Missing) {
    state_ = State::Missing;
  } else if (read.status == ReadStatus::Ok) {
    index_ = UrlCacheIndex::Read(std::move(read.bytes));
    state_ = index_ ? State::Ready : State::Unreadable;
  } else {
    state_ = State::Unreadable;
  }
  // The deletions not saved yet, made again on what is there now; those whose entry is gone,
  // or cannot go now, are done with. A file that cannot be read keeps them for a later reading.
  if (state_ == State::Unreadable) return;
  std::vector<HeldDeletion> held;
  // Swapping empties `held_`, so only the deletions made again below go back in; with no index (a
  // missing file) every held deletion is dropped.
  held.swap(held_);
  if (!index_) return;
  for (HeldDeletion& deletion : held) {
    std::optional<std::size_t> slot = index_->Find(deletion.url);
    if (!slot || index_->Locked(*slot)) continue;
    // The local file is taken from this reading's record, which may name another file than the one
    // seen when the entry was first deleted.
    deletion.file = index_->Delete(*slot);
    held_.push_back(std::move(deletion));
  }
}

UrlCacheContainer::State UrlCacheContainer::Refresh() {
  bool refused = false;
  FileIdentity current = CurrentIdentity(Path(), refused);
  // Taken on every call, even when the file is unchanged and not read again.
  mayWrite_ = !refused;
  // `read_` makes the first call always read, whatever `identity_` holds.
  if (!read_ || !(current == identity_)) Load();
  return state_;
}

void UrlCacheContainer::Delete(std::size_t slot) {
  // Copied before the deletion, because Url is a view into the record that Delete zeroes.
  std::string url(index_->Url(slot));
  held_.push_back({std::move(url), index_->Delete(slot)});
}

std::string UrlCacheContainer::Save(const BeforeReplace& beforeReplace,
                                    std::chrono::milliseconds lockWait) {
  // Nothing held means nothing is written and no lock is taken.
  if (held_.empty()) return {};
  const std::string path = Path();
  auto failed = [&path](const std::string& why) {
    return "The URL cache file " + path + " could not be saved: " + why + ".";
  };
  FileLock lock = LockForSaving(path, lockWait);
  if (!lock) {
    // EWOULDBLOCK means the lock was still held when `lockWait` ran out; any other errno is
    // reported with the system's message.
    if (errno != EWOULDBLOCK) return failed(std::strerror(errno));
    return failed("another save in " + unixFolder_ +
                  " has not finished; the changes are kept for the next save");
  }
  // Read again under the lock, so the held deletions land on whatever another writer saved; this
  // may empty `held_`, as the next check shows.
  Refresh();
  if (state_ == State::Unreadable) {
    return "The URL cache file " + path + " cannot be read. It has been left as it is.";
  }
  if (held_.empty()) return {};  // nothing of it is there any more
  if (!mayWrite_) return "The URL cache file " + path + " may not be written.";
  if (!UrlCacheIndex::PassesWineChecks(index_->Bytes())) {
    return failed("the changed file would not pass Wine's checks; it has been left as it is");
  }
  Replacement replaced = ReplaceUnixFile(path, index_->Bytes(), beforeReplace);
  if (!replaced.done()) {
    // ECANCELED is reported as an interruption; any other error code is reported with its system
    // message.
    return failed(replaced.error == ECANCELED ? "the save was interrupted"
                                              : std::strerror(replaced.error));
  }
  // What was written, not what the path shows now: another writer may have replaced it since.
  identity_ = FileIdentity::Of(replaced.written);
  // Local files go only after the replacement succeeded. When the folder cannot be opened they
  // stay, but the deletions still count as saved.
  if (Descriptor folder = OpenUnixFolder(unixFolder_)) {
    for (const HeldDeletion& deletion : held_) {
      if (deletion.file) RemoveLeftLocalFile(folder.get(), *deletion.file);
    }
  }
  held_.clear();
  return {};
}

}  // namespace platform
