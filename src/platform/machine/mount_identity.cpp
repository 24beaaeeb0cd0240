/*
 * Identifies the mount of an open descriptor with statx on the descriptor itself, and falls back
 * to fstat's device alone, with mount 0, when statx fails.
 */
#include "platform/machine/mount_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

std::optional<MountIdentity> MountIdentityOf(int fd) {
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) == 0) {
    MountIdentity identity{makedev(info.stx_dev_major, info.stx_dev_minor), 0};
    // When the kernel does not report a mount id it stays 0, so two identities then differ only by
    // device.
    if (info.stx_mask & STATX_MNT_ID) identity.mount = info.stx_mnt_id;
    return identity;
  }
  struct stat plain {};
  if (::fstat(fd, &plain) != 0) return std::nullopt;
  return MountIdentity{plain.st_dev, 0};
}

}  // namespace platform
