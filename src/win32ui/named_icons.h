#pragma once

#include <string>

#include "win32ui/gdi.h"

namespace win32ui {

// The shell's own icon of the thing a freedesktop.org icon name stands for (the drive lists
// name their icons so), at `size` pixels; a name it does not know shows a plain drive.
Icon NamedIcon(const std::string& name, int size);

}  // namespace win32ui
