#pragma once

#include <filesystem>
#include <string>

#include "support/temporary_folder.h"

namespace testing_support {

// What a Wine prefix holds that discovery looks at: its own system.reg and drive_c.
inline void MakePrefixFolder(const std::string& folder) {
  WriteUnixFile(folder + "/system.reg", "WINE REGISTRY Version 2\n");
  std::filesystem::create_directories(folder + "/drive_c/windows");
}

}  // namespace testing_support
