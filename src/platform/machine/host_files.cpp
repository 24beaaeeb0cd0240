/*
 * Serves the machine's Windows paths from Unix files. Each method first maps the path through the
 * resolver and treats an unmapped path as missing. Failures leave their Windows error text for
 * LastError.
 */
#include "platform/machine/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/machine/file_replacement.h"
#include "platform/machine/unix_file.h"

namespace platform {

FileContent ReadUnixFile(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    // ENOTDIR counts as missing: a file in place of a folder in the path means there is no such
    // file.
    return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
  }
  struct stat info {};
  // A folder or device may open, but it is not read as a whole file.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {ReadStatus::Unreadable, {}};
  FileContent content{ReadStatus::Ok, {}};
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return {ReadStatus::Unreadable, {}};
    }
    if (count == 0) break;
    content.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return content;
}

FileContent HostFiles::ReadWholeFile(std::string_view path) {
  std::optional<std::string> unixPath = resolve_(path);
  if (!unixPath) return {ReadStatus::Missing, {}};
  return ReadUnixFile(*unixPath);
}

bool HostFiles::FileExists(std::string_view path) {
  std::optional<std::string> unixPath = resolve_(path);
  struct stat info {};
  // Anything that stats as other than a folder exists; stat follows links, so a dangling link does
  // not.
  return unixPath && ::stat(unixPath->c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool HostFiles::ReplaceWholeFile(std::string_view path, std::string_view bytes) {
  std::optional<std::string> unixPath = resolve_(path);
  if (!unixPath) return Failed(ENOENT);
  Replacement replaced = ReplaceUnixFile(*unixPath, bytes);
  // Failed records the text and yields false, so this is false exactly when the replacement
  // failed.
  return replaced.done() || Failed(replaced.error);
}

bool HostFiles::DeleteFile(std::string_view path) {
  std::optional<std::string> unixPath = resolve_(path);
  if (!unixPath) return Failed(ENOENT);
  struct stat info {};
  // lstat examines a link itself, so a link to a folder is unlinked rather than refused.
  if (::lstat(unixPath->c_str(), &info) != 0) return Failed(errno);
  if (S_ISDIR(info.st_mode)) return Failed(EACCES);
  if (::unlink(unixPath->c_str()) != 0) return Failed(errno);
  return true;
}

// Only failures set lastError_; a successful call leaves the previous text in place.
bool HostFiles::Failed(int error) {
  lastError_ = WindowsErrorText(error);
  return false;
}

std::string WindowsErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "The system cannot find the file specified.";
    case ENOTDIR:
      return "The system cannot find the path specified.";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "Access is denied.";
    case EROFS:
      return "The media is write protected.";
    case ENOSPC:
    case EDQUOT:
      return "There is not enough space on the disk.";
    case EBUSY:
    case ETXTBSY:
      return "The process cannot access the file because it is being used by another process.";
    default:
      // Any other number falls back to the C library's text for it.
      return std::strerror(error);
  }
}

}  // namespace platform
