/*
 * Replaces a file by writing a temporary beside it and renaming it over the name, after resolving
 * a link so that the link's target is the file replaced. The caller's hook runs between the flush
 * and the rename.
 */
#include "platform/machine/file_replacement.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/machine/temporary_files.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// The umask can only be read by setting it, so it is set to 0 and restored at once; a umask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Replacement ReplaceUnixFile(const std::string& requested, std::string_view bytes,
                            const BeforeReplace& beforeReplace) {
  Replacement result;
  auto failed = [&result](int error) {
    result.error = error;
    return result;
  };
  std::string path = requested;
  struct stat info {};
  bool exists = ::lstat(path.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    // realpath follows the whole chain of links; a dangling link fails here with its errno.
    if (::realpath(path.c_str(), resolved) == nullptr) return failed(errno);
    path = resolved;
    exists = ::stat(path.c_str(), &info) == 0;
  }
  if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0 ||
                 ::access(path.c_str(), W_OK) != 0)) {
    return failed(EACCES);
  }

  std::string temporary;
  Descriptor file = MakeTemporaryFileBeside(path, temporary);
  if (!file) return failed(errno);
  // From here on, every failure unlinks the temporary so that none is left behind.
  auto abandoned = [&](int error) {
    ::unlink(temporary.c_str());
    return failed(error);
  };
  // The mask 07777 keeps the setuid, setgid and sticky bits along with the permissions.
  const mode_t mode = exists ? info.st_mode & 07777 : NewFileMode();
  if (::fchmod(file.get(), mode) != 0 || !WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0 ||
      ::fstat(file.get(), &result.written) != 0) {
    return abandoned(errno);
  }
  if (beforeReplace && !beforeReplace(temporary)) return abandoned(ECANCELED);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return abandoned(errno);
  // Its lock goes with the close, now that the file has its name.
  file.Reset();
  // Make the rename itself durable.
  if (Descriptor folder = OpenUnixFolder(FolderOf(path))) ::fsync(folder.get());
  // A failed flush of the folder is not reported: the rename has already taken effect.
  return result;
}

}  // namespace platform
