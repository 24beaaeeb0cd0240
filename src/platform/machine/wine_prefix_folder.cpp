/*
 * Tells whether a folder holds a Wine prefix by checking, without following links, that system.reg
 * is a regular file and drive_c a folder directly inside it; the path form fails when the folder
 * cannot be opened.
 */
#include "platform/machine/wine_prefix_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/machine/unix_file.h"

namespace platform {

namespace {

bool HasOwn(int folder, const char* name, mode_t type) {
  struct stat info {};
  return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         (info.st_mode & S_IFMT) == type;
}

}  // namespace

bool HoldsWinePrefix(int folder) {
  return HasOwn(folder, "system.reg", S_IFREG) && HasOwn(folder, "drive_c", S_IFDIR);
}

bool IsWinePrefix(const std::string& folder) {
  Descriptor opened = OpenUnixFolder(folder);
  return opened && HoldsWinePrefix(opened.get());
}

}  // namespace platform
