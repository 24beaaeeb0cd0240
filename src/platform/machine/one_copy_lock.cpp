/*
 * Takes the one-copy lock on the prefix's lock file without waiting, and names the channel for
 * this machine and user. The state stays Unavailable unless the lock is won or refused with
 * EWOULDBLOCK.
 */
#include "platform/machine/one_copy_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

std::string ChannelOf(const std::string& prefix) {
  struct stat folder {};
  if (::stat(prefix.c_str(), &folder) != 0) return {};
  char name[96];
  // User id, then device and inode in hex: two spellings of one folder give one name, and
  // different users of it get different names.
  std::snprintf(name, sizeof name, "sparvane-%lu-%llx-%llx", static_cast<unsigned long>(::getuid()),
                static_cast<unsigned long long>(folder.st_dev),
                static_cast<unsigned long long>(folder.st_ino));
  return name;
}

}  // namespace

OneCopyLock::OneCopyLock(const std::string& prefix) : channel_(ChannelOf(prefix)) {
  const std::string path = prefix + "/.sparvane.lock";
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
  Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644));
  // A lock file made earlier serves in a folder that may no longer be written.
  if (!file) file = Descriptor(::open(path.c_str(), O_RDONLY | kFlags));
  if (!file) return;
  // Zero wait tries the lock once; only errno EWOULDBLOCK after a failure marks another holder,
  // and any other failure leaves the state Unavailable.
  lock_ = FileLock(std::move(file), std::chrono::milliseconds(0));
  if (lock_) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
  }
}

}  // namespace platform
