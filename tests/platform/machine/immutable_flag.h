#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace testing_support {

// The immutable flag of a file or folder, set for as long as this lives: nothing can delete an
// immutable file, nor any entry of an immutable folder, whatever the process's rights.
class ImmutableFlag {
 public:
  explicit ImmutableFlag(std::string path) : path_(std::move(path)), set_(Set(path_, true)) {}
  ~ImmutableFlag() {
    if (set_) Set(path_, false);
  }
  ImmutableFlag(const ImmutableFlag&) = delete;
  ImmutableFlag& operator=(const ImmutableFlag&) = delete;

  // False where the file system or the process's rights do not allow the flag.
  bool set() const { return set_; }
  // Clears the flag now; false when it stays.
  bool Clear() {
    if (set_ && Set(path_, false)) set_ = false;
    return !set_;
  }

 private:
  static bool Set(const std::string& path, bool immutable) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string path_;
  bool set_;
};

}  // namespace testing_support
