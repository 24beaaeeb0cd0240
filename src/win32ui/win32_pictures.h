#pragma once

#include <string>

#include "ui/image.h"

namespace win32ui {

// Reads picture files with Windows' own decoders (the Windows Imaging Component): bitmaps,
// PNG, JPEG, GIF, TIFF and icons, whatever the system knows.
class Win32Pictures : public ui::Pictures {
 public:
  ui::Image Load(const std::string& path) override;
};

}  // namespace win32ui
