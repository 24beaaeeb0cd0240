/*
 * Passes drive queries to the system and its shell, turning out-parameters into optional results,
 * or a default-made DiskSpace when the query fails. Each shell call holds a COM apartment for its
 * duration. SystemImageList asks for every present drive's icon so the shell's list holds them,
 * then names each image by its index; IsUnixRootDrive goes by Wine's path mapping.
 */
#include "platform/win32/win32_drives.h"

#include "platform/win32/handles.h"
#include "platform/win32/wine_paths.h"

namespace platform {

std::uint32_t Win32Drives::GetLogicalDrives() {
  return ::GetLogicalDrives();
}

unsigned Win32Drives::GetDriveTypeA(std::string_view root) {
  return ::GetDriveTypeA(std::string(root).c_str());
}

std::optional<VolumeInformation> Win32Drives::GetVolumeInformationA(std::string_view root) {
  char volumeName[MAX_PATH + 1];
  char fileSystemName[MAX_PATH + 1];
  DWORD serial = 0;
  if (!::GetVolumeInformationA(std::string(root).c_str(), volumeName, sizeof volumeName, &serial,
                               nullptr, nullptr, fileSystemName, sizeof fileSystemName)) {
    return std::nullopt;
  }
  return VolumeInformation{volumeName, serial, fileSystemName};
}

DiskSpace Win32Drives::GetDiskFreeSpaceExA(std::string_view root) {
  ULARGE_INTEGER available;
  ULARGE_INTEGER total;
  if (!::GetDiskFreeSpaceExA(std::string(root).c_str(), &available, &total, nullptr)) return {};
  return {static_cast<std::int64_t>(available.QuadPart), static_cast<std::int64_t>(total.QuadPart)};
}

unsigned Win32Drives::SetErrorMode(unsigned mode) {
  return ::SetErrorMode(mode);
}

std::optional<ShellFileInfo> Win32Drives::SHGetFileInfoA(std::string_view root, unsigned flags) {
  win32::ComApartment com;
  SHFILEINFOA info{};
  if (!::SHGetFileInfoA(std::string(root).c_str(), 0, &info, sizeof info, flags)) {
    return std::nullopt;
  }
  // iIcon is taken only when SHGFI_SYSICONINDEX was asked for; otherwise the index stays -1.
  ShellFileInfo result{info.szDisplayName, info.szTypeName, -1};
  if (flags & SHGFI_SYSICONINDEX) result.iconIndex = info.iIcon;
  return result;
}

std::vector<std::string> Win32Drives::SystemImageList(bool small) {
  win32::ComApartment com;
  const unsigned flags = SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : 0);
  // The shell adds an icon to its list when it is first asked for: every drive's icon is asked
  // for here, so the list holds the indexes the drive rows will get.
  HIMAGELIST list = nullptr;
  const DWORD drives = ::GetLogicalDrives();
  // Bit i of the mask stands for the letter 'A' + i: a mask of 0b101 gives the roots "A:\" and
  // "C:\".
  for (int i = 0; i < 26; ++i) {
    if ((drives & (1u << i)) == 0) continue;
    const char root[] = {static_cast<char>('A' + i), ':', '\\', '\0'};
    SHFILEINFOA info{};
    if (auto given =
            reinterpret_cast<HIMAGELIST>(::SHGetFileInfoA(root, 0, &info, sizeof info, flags))) {
      list = given;
    }
  }
  if (!list) return {};
  const int count = ::ImageList_GetImageCount(list);
  std::vector<std::string> names;
  // A negative count reserves nothing, and the loop below then adds no names.
  names.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int i = 0; i < count; ++i) names.push_back(SystemImageName(i));
  return names;
}

bool Win32Drives::IsUnixRootDrive(std::string_view root) {
  std::optional<std::string> unixPath = win32::WineUnixPath(root);
  // Either "/" or "//" counts as the Unix root; a nullopt from WineUnixPath gives false.
  return unixPath && (*unixPath == "/" || *unixPath == "//");
}

std::string SystemImageName(int index) {
  return "SystemImageList:" + std::to_string(index);
}

}  // namespace platform
