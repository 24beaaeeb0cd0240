#include "platform/machine/unix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void Descriptor::Reset() {
  // Closing never changes errno, so the reason of a failure survives the cleanup after it.
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  errno = error;
}

bool Descriptor::Close() {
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
    folder = OpenSubfolder(folder.get(), name);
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
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
