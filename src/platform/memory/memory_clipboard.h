#pragma once

#include <string>

#include "platform/clipboard.h"

namespace platform {

// A clipboard in memory; another program may hold it.
class MemoryClipboard : public Clipboard {
 public:
  bool OpenClipboard() override {
    if (heldElsewhere || open) return false;
    open = true;
    return true;
  }
  bool EmptyClipboard() override {
    if (!open) return false;
    text.clear();
    return true;
  }
  bool CloseClipboard() override {
    const bool wasOpen = open;
    open = false;
    return wasOpen;
  }

  std::string text;
  bool heldElsewhere = false;
  bool open = false;
};

}  // namespace platform
