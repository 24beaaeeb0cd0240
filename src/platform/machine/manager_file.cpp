/*
 * Reads a small regular file, named relative to an open folder descriptor, in full, refusing
 * links, special files and anything over a size limit.
 */
#include "platform/machine/manager_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine/unix_file.h"

namespace platform {

std::optional<std::string> ReadManagerFile(int folder, const std::string& name, std::size_t limit) {
  // Never blocks on a pipe or a device someone left under the name.
  Descriptor file(
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  // Type and size are checked on the opened descriptor, so the file checked is the very file read.
  if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > limit) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t have = 0;
  // Reads up to the stat size and retries on EINTR; a file that shrank meanwhile ends early at end
  // of file, and the text is cut to what arrived.
  while (have < text.size()) {
    const ssize_t count = ::read(file.get(), text.data() + have, text.size() - have);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    have += static_cast<std::size_t>(count);
  }
  text.resize(have);
  return text;
}

}  // namespace platform
