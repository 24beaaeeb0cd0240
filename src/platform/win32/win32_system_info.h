#pragma once

#include <string>

#include "platform/system_info.h"

namespace platform {

// The running Windows: its platform, its folders, and the folder of this executable.
class Win32SystemInfo : public SystemInfo {
 public:
  int PlatformId() override;
  std::string GetWindowsDirectoryA() override;
  std::string GetSystemDirectoryA() override;
  // The folder of the running executable (GetModuleFileNameA), with its trailing backslash.
  std::string ExecutableFolder() override;
};

}  // namespace platform
