/*
 * Removes the local file a deleted cache entry left behind, and only while it still looks as the
 * entry recorded it. RemoveLeftLocalFile opens the subfolder if there is one, reads the entry's
 * status without following links, and unlinks it only when it is a regular file whose modification
 * time, turned into a DOS date and time, equals the recorded value.
 */
#include "platform/machine/url_cache_local_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_time.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// 11644473600 seconds between 1601 and 1970, in 100 ns ticks.
constexpr FileTime kUnixEpoch = 116444736000000000ULL;  // 1970 in 100 ns since 1601
constexpr FileTime kTicksPerSecond = 10000000;

bool WrittenAsRecorded(const struct stat& info, std::uint32_t recorded) {
  // A modification time before 1970 never matches.
  if (info.st_mtim.tv_sec < 0) return false;
  const FileTime written = kUnixEpoch +
                           static_cast<FileTime>(info.st_mtim.tv_sec) * kTicksPerSecond +
                           static_cast<FileTime>(info.st_mtim.tv_nsec) / 100;
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  // A DOS time has two-second resolution, so nearby writes compare equal. A time the conversion
  // cannot express does not match.
  return FileTimeToDosDateTime(written, &date, &time) &&
         (date | static_cast<std::uint32_t>(time) << 16) == recorded;
}

}  // namespace

bool RemoveLeftLocalFile(int containerFolder, const LeftLocalFile& file) {
  Descriptor subfolder;
  int folder = containerFolder;
  if (!file.subfolder.empty()) {
    subfolder = OpenSubfolder(containerFolder, file.subfolder);
    if (!subfolder) return false;
    folder = subfolder.get();
  }
  struct stat info {};
  // AT_SYMLINK_NOFOLLOW reads the link itself, so a link is never a regular file and stays.
  return ::fstatat(folder, file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(info.st_mode) && WrittenAsRecorded(info, file.recordedWrite) &&
         ::unlinkat(folder, file.name.c_str(), 0) == 0;
}

}  // namespace platform
