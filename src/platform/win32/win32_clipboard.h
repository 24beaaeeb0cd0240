#pragma once

#include "platform/clipboard.h"

namespace platform {

// The desktop's clipboard, opened for a hidden window of the service's own (made on first use,
// on the thread that uses the clipboard). Opened for no window, Wine lets another thread take
// the clipboard meanwhile, and Windows leaves it without an owner once emptied.
class Win32Clipboard : public Clipboard {
 public:
  Win32Clipboard() = default;
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  bool OpenClipboard() override;
  bool EmptyClipboard() override;
  bool CloseClipboard() override;

 private:
  void* window_ = nullptr;
};

}  // namespace platform
