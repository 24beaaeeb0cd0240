#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <string>

#include "platform/file_service.h"

namespace platform {

// What a file was when it was read, to tell whether someone changed it on disk since: its
// device, inode, size and modification time. A missing file is one identity too.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileIdentity& other) const;
  static FileIdentity Of(const struct stat& info);
};

// The identity the file at `path` shows now. `refused` tells whether the file, or the folder
// that holds it, may not be read and written as their owner means it: read-only files and
// folders refuse even the superuser, as a read-only file refuses everyone on Windows. A
// missing file is not refused; a missing folder is.
FileIdentity CurrentIdentity(const std::string& path, bool& refused);

// A whole file and the identity of what was read, taken from the same open file.
struct IdentifiedContent {
  ReadStatus status = ReadStatus::Missing;
  FileIdentity identity;
  std::string bytes;
};
IdentifiedContent ReadIdentifiedFile(const std::string& path);

}  // namespace platform
