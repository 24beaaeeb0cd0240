#pragma once

#include <string>
#include <vector>

#include "platform/autostart.h"

namespace platform {

// Remembers what the program asked of the desktop's log-in start, and whether the entry is there.
class RecordedAutostart : public Autostart {
 public:
  bool Register() override {
    requests.push_back("Register");
    if (!fail) registered = true;
    return !fail;
  }
  bool Unregister() override {
    requests.push_back("Unregister");
    if (!fail) registered = false;
    return !fail;
  }

  std::vector<std::string> requests;
  bool registered = false;
  bool fail = false;  // the desktop refuses: nothing changes
};

}  // namespace platform
