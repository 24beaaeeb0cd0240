#pragma once

#include "platform/clipboard.h"

namespace qtui {

// The desktop's clipboard through Qt, and the primary selection where the desktop has one. Qt
// lends it to every program at once, so it can be had whenever Qt has one at all.
class QtClipboard : public platform::Clipboard {
 public:
  bool OpenClipboard() override;
  bool EmptyClipboard() override;
  bool CloseClipboard() override;

 private:
  bool open_ = false;
};

}  // namespace qtui
