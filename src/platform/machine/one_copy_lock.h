#pragma once

#include <string>

#include "platform/machine/file_lock.h"

namespace platform {

// One copy of the program per machine. The copy that starts first holds a lock on the file
// ".sparvane.lock" in the prefix folder for as long as it runs, and the kernel lets the lock go
// when the copy ends, however it ends. The lock belongs to the folder's own file, so it is the
// same however the prefix's path is spelled.
class OneCopyLock {
 public:
  enum class State {
    Held,           // this copy is the machine's one copy
    HeldElsewhere,  // another copy runs on the machine
    Unavailable,    // no lock can be had (the prefix folder may not be written): run without
  };

  explicit OneCopyLock(const std::string& prefix);

  State state() const { return state_; }
  // The name of the channel on which the machine's copy hears other copies: made of the
  // machine's identity (device and inode of the prefix folder) and the user's. Empty when the
  // prefix folder cannot be found.
  const std::string& channel() const { return channel_; }

 private:
  FileLock lock_;
  State state_ = State::Unavailable;
  std::string channel_;
};

}  // namespace platform
