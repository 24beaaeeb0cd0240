#pragma once

#include "platform/autostart.h"

namespace platform {

// Windows itself starts the program at log-in from the Run value the settings write, so there
// is no other entry to keep: both calls have nothing to do, and nothing of ours stays behind.
class Win32Autostart : public Autostart {
 public:
  bool Register() override { return true; }
  bool Unregister() override { return true; }
};

}  // namespace platform
