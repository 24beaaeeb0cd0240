#pragma once

namespace platform {

// The desktop's clipboard, as Windows hands it out: opened by one program at a time.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when another program holds it.
  virtual bool OpenClipboard() = 0;
  virtual bool EmptyClipboard() = 0;
  virtual bool CloseClipboard() = 0;
};

}  // namespace platform
