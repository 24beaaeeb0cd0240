#pragma once

#include "platform/drives.h"

namespace platform {

// The computer's drives as the system and its shell show them.
class Win32Drives : public Drives {
 public:
  std::uint32_t GetLogicalDrives() override;
  unsigned GetDriveTypeA(std::string_view root) override;
  std::optional<VolumeInformation> GetVolumeInformationA(std::string_view root) override;
  DiskSpace GetDiskFreeSpaceExA(std::string_view root) override;
  unsigned SetErrorMode(unsigned mode) override;
  std::optional<ShellFileInfo> SHGetFileInfoA(std::string_view root, unsigned flags) override;
  // The shell's own system image list, which SHGetFileInfoA's icon indexes point into: one
  // name per image, "SystemImageList:<index>"; a Windows renderer draws the image itself.
  std::vector<std::string> SystemImageList(bool small) override;
  // True for a drive whose root Wine maps to the Unix root "/" (its Z: as it comes), as Wine's
  // own wine_get_unix_file_name tells; always false on Windows, which has no Unix root.
  bool IsUnixRootDrive(std::string_view root) override;
};

// The name SystemImageList gives the image of an index.
std::string SystemImageName(int index);

}  // namespace platform
