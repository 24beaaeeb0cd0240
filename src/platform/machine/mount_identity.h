#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace platform {

// Which mount an open entry is on. Bind mounts of one file system share the device, so the
// mount's own number decides where the kernel gives one.
struct MountIdentity {
  dev_t device = 0;
  std::uint64_t mount = 0;
  bool operator==(const MountIdentity&) const = default;
};

// nullopt when the descriptor cannot be examined.
std::optional<MountIdentity> MountIdentityOf(int fd);

}  // namespace platform
