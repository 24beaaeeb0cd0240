/*
 * Puts this test process into mount namespaces of its own and makes tmpfs or bind mounts there; a
 * ScopedMount detaches its mount when destroyed. Entry runs once, and its first result is kept for
 * every later call.
 */
#include "support/private_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

namespace testing_support {

namespace {

// True only when the whole text went in with one write; a short write counts as failure.
bool WriteProcFile(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

bool Enter() {
  if (::geteuid() == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    // Read before unshare, because until the maps are written the new namespace shows unmapped
    // ids.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // setgroups must be denied before gid_map is written, or the kernel refuses an unprivileged
    // group map.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The same ids inside, so files keep their owner; the namespace's own rights allow mounting.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map",
                       std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map",
                       std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Nothing mounted from now on travels back to the mounts the namespace was copied from.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

bool EnterPrivateMounts() {
  static const bool entered = Enter();
  return entered;
}

ScopedMount ScopedMount::Tmpfs(const std::string& at) {
  // A failed mount gives an empty ScopedMount: mounted() is false and its destructor unmounts
  // nothing.
  if (::mount("sparvane-test", at.c_str(), "tmpfs", 0, "size=1m") != 0) return ScopedMount("");
  return ScopedMount(at);
}

ScopedMount ScopedMount::Bind(const std::string& from, const std::string& at) {
  if (::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) return ScopedMount("");
  return ScopedMount(at);
}

// The moved-from object is left with an empty path, so only one of the two unmounts.
ScopedMount::ScopedMount(ScopedMount&& other) noexcept : at_(std::exchange(other.at_, {})) {}

ScopedMount::~ScopedMount() {
  // MNT_DETACH unmounts lazily, so files still open under the mount do not make it fail.
  if (!at_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
}

}  // namespace testing_support
