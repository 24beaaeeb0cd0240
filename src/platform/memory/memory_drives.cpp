/*
 * Answers drive queries from the drives a test adds, keyed by upper-case letter. Every lookup goes
 * through Find, which takes the letter of a root such as "c:\" and finds nothing when the second
 * character is not a colon. The volume and space queries record the root in queried before looking
 * it up, so unknown roots are recorded too.
 */
#include "platform/memory/memory_drives.h"

#include "platform/error.h"

namespace platform {

const MemoryDrives::Drive* MemoryDrives::Find(std::string_view root) const {
  if (root.size() < 2 || root[1] != ':') return nullptr;
  // Clearing bit 0x20 upper-cases an ASCII letter, as Add does when storing, so "d:\" and "D:\"
  // reach the same drive.
  auto found = drives_.find(static_cast<char>(root[0] & ~0x20));
  return found == drives_.end() ? nullptr : &found->second;
}

std::uint32_t MemoryDrives::GetLogicalDrives() {
  std::uint32_t bits = 0;
  // Each letter sets the bit of its distance from 'A': drives C and E give bits 2 and 4, that is
  // 0x14.
  for (const auto& [letter, drive] : drives_) bits |= 1u << (letter - 'A');
  return bits;
}

unsigned MemoryDrives::GetDriveTypeA(std::string_view root) {
  const Drive* drive = Find(root);
  // A set typeError throws even though the drive exists; an unknown root gives DRIVE_NO_ROOT_DIR
  // instead.
  if (drive && !drive->typeError.empty()) throw Error(drive->typeError);
  return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

std::optional<VolumeInformation> MemoryDrives::GetVolumeInformationA(std::string_view root) {
  queried.emplace_back(root);
  const Drive* drive = Find(root);
  return drive ? drive->volume : std::nullopt;
}

DiskSpace MemoryDrives::GetDiskFreeSpaceExA(std::string_view root) {
  queried.emplace_back(root);
  const Drive* drive = Find(root);
  return drive ? drive->space : DiskSpace{};
}

std::optional<ShellFileInfo> MemoryDrives::SHGetFileInfoA(std::string_view root, unsigned) {
  const Drive* drive = Find(root);
  if (!drive) return std::nullopt;
  // With an empty displayName, "c:\" yields "Local Disk (C:)".
  std::string letter(1, static_cast<char>(root[0] & ~0x20));
  return ShellFileInfo{
      drive->displayName.empty() ? "Local Disk (" + letter + ":)" : drive->displayName,
      "Local Disk", drive->iconIndex};
}

bool MemoryDrives::IsUnixRootDrive(std::string_view root) {
  const Drive* drive = Find(root);
  return drive && drive->unixRoot;
}

}  // namespace platform
