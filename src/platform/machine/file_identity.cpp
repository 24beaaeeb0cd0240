/*
 * Records what a file is on disk so that a later save can tell whether someone changed it
 * meanwhile. CurrentIdentity looks at the file and its folder as they are now and also reports
 * whether either refuses to be read or written. ReadIdentifiedFile reads the bytes and takes the
 * identity from one open descriptor, so both belong to the same file even if the name is replaced
 * during the read.
 */
#include "platform/machine/file_identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// Both checks must pass: the mode bit makes a read-only file refuse even the superuser, for whom
// access() alone would succeed.
bool OwnerMayWrite(const std::string& path, const struct stat& info) {
  return (info.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  // Two missing files are equal whatever their other fields hold; existing ones must match on
  // every field, down to the nanoseconds.
  if (exists != other.exists) return false;
  return !exists ||
         (device == other.device && inode == other.inode && size == other.size &&
          modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec);
}

FileIdentity FileIdentity::Of(const struct stat& info) {
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

FileIdentity CurrentIdentity(const std::string& path, bool& refused) {
  FileIdentity identity;
  struct stat info {};
  std::string folder = FolderOf(path);
  struct stat folderInfo {};
  // The folder is judged first, so a missing or read-only folder refuses even when the file itself
  // is missing.
  refused = ::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
            !OwnerMayWrite(folder, folderInfo);
  if (::stat(path.c_str(), &info) != 0) {
    // ENOENT keeps whatever the folder check decided; any other stat failure refuses, and the
    // identity returned is a missing one.
    if (errno != ENOENT) refused = true;
    return identity;
  }
  identity = FileIdentity::Of(info);
  // The identity is still returned when refused, so the caller can both compare and refuse.
  if (!S_ISREG(info.st_mode) || !OwnerMayWrite(path, info) || ::access(path.c_str(), R_OK) != 0) {
    refused = true;
  }
  return identity;
}

IdentifiedContent ReadIdentifiedFile(const std::string& path) {
  IdentifiedContent content;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
    content.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    return content;
  }
  content.identity = FileIdentity::Of(info);
  // In one piece when the file keeps the size it had; whatever a writer adds meanwhile is
  // read on as well.
  std::string& bytes = content.bytes;
  // For example, a 1000-byte file is read straight into bytes; once 1000 are filled, further reads
  // go into `more` and are appended, and a file that shrank to 600 is cut to 600 below.
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  char more[65536];
  for (;;) {
    bool full = filled == bytes.size();
    char* into = full ? more : bytes.data() + filled;
    std::size_t room = full ? sizeof more : bytes.size() - filled;
    ssize_t count = ::read(fd.get(), into, room);
    if (count < 0 && errno == EINTR) continue;
    // A read error discards the bytes read so far and the identity.
    if (count < 0) return {ReadStatus::Unreadable, {}, {}};
    if (count == 0) break;
    if (full) bytes.append(more, static_cast<std::size_t>(count));
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  content.status = ReadStatus::Ok;
  return content;
}

}  // namespace platform
