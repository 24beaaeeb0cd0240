#pragma once

#include <chrono>
#include <string>

#include "platform/machine/unix_file.h"

namespace platform {

// Takes the exclusive lock (flock) of an open file or folder, waiting at most `wait` for
// whoever holds it. The lock stays with the open file until it is closed, and the kernel lets
// it go when the process ends, however it ends. Locks belong to an open, not to a process: two
// opens of one file exclude each other even within one process. False when it cannot be had;
// errno is EWOULDBLOCK when someone else held it all along.
bool TakeLock(int fd, std::chrono::milliseconds wait);

// A lock on a file or folder, held for as long as this lives.
class FileLock {
 public:
  FileLock() = default;
  // Takes the lock of `opened` (see TakeLock); not held when it cannot be had.
  FileLock(Descriptor opened, std::chrono::milliseconds wait);

  bool held() const { return opened_.valid(); }
  explicit operator bool() const { return held(); }

 private:
  Descriptor opened_;
};

// How long a save waits for another save of the same folder before it gives up.
inline constexpr std::chrono::milliseconds kSaveLockWait{5000};

// The lock a save of the file at `path` holds from reading the file again to renaming the new
// one over it, so that no other save of the file comes in between. It is the lock of the
// folder that holds the file: it stays the same whatever file takes the name.
FileLock LockForSaving(const std::string& path, std::chrono::milliseconds wait);

}  // namespace platform
