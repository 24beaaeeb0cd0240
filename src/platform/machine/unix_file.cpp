/*
 * Wraps the raw Linux descriptor calls that folder scans and the trash need. A move-only
 * Descriptor closes whatever it holds. Folders are opened one step at a time without following
 * links, and entries are read in large batches straight from getdents64. Opening a subfolder can
 * also refuse to cross into another mount. ReadFolderEntries reads from the descriptor's own
 * position, so ReadFolderEntriesAfresh opens "." again to get a reading with a position of its
 * own.
 */
#include "platform/machine/unix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/machine/mount_identity.h"

namespace platform {

void Descriptor::Reset() {
  // Closing never changes errno, so the reason of a failure survives the cleanup after it.
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  errno = error;
}

bool Descriptor::Close() {
  // fd_ is emptied before the close, so even a failed close leaves nothing for the destructor to
  // close a second time.
  int fd = std::exchange(fd_, -1);
  return fd >= 0 && ::close(fd) == 0;
}

Descriptor OpenUnixFolder(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Descriptor OpenSubfolder(int parent, const std::string& name) {
  return Descriptor(
      ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor OpenFolderBelow(const std::string& top, std::span<const std::string> names) {
  Descriptor folder = OpenUnixFolder(top);
  for (const std::string& name : names) {
    if (!folder) break;
    // A failed step leaves the folder invalid and the next pass stops the loop, so errno still
    // holds the first failure's reason.
    folder = OpenSubfolder(folder.get(), name);
  }
  return folder;
}

bool ReadFolderEntries(int folder, const FolderEntryVisitor& each, bool rewind) {
  if (rewind && ::lseek(folder, 0, SEEK_SET) != 0) return false;
  // Read straight from the kernel: a directory stream would cost a few more calls per folder,
  // and scans open a great many folders.
  alignas(dirent64) char buffer[32768];
  for (;;) {
    const ssize_t count = ::getdents64(folder, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    // Records vary in length, and each one's d_reclen is the offset of the next.
    for (ssize_t at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      // A visitor that stops ends the read as a success, leaving the rest of this batch and the
      // folder unread.
      if (!each(name, entry->d_type)) return true;
    }
  }
}

bool ReadFolderEntriesAfresh(int folder, const FolderEntryVisitor& each) {
  // Reopening "." gives a separate open file with its own position, so the caller's reading is not
  // disturbed.
  Descriptor own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return own && ReadFolderEntries(own.get(), each, false);
}

Descriptor OpenSubfolderOnSameMount(int parent, const std::string& name) {
  // One call where the kernel can refuse the crossing itself; else the mounts are compared.
  static std::atomic<bool> withResolve = true;
  if (withResolve) {
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, parent, name.c_str(), &how, sizeof how);
    // Any other failure, such as EXDEV at a mount or ELOOP at a link, is the real answer and keeps
    // its errno.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return Descriptor(static_cast<int>(fd));
    withResolve = false;
  }
  Descriptor folder = OpenSubfolder(parent, name);
  // The fallback open already refused a link through O_NOFOLLOW, so only the mount crossing is
  // left to check.
  if (folder && MountIdentityOf(folder.get()) != MountIdentityOf(parent)) {
    errno = EXDEV;
    return Descriptor();
  }
  return folder;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write drops only the bytes written and loops for the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" has its slash at 0 and gives "/"; "a/b/c" gives "a/b".
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
