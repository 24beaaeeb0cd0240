#pragma once

#include <string>

#include "platform/file_service.h"

namespace platform {

// Whole files by Windows path. A file is replaced through a temporary file of its own name
// beside it (".name.sparvane-XXXXXXXX"), flushed and moved over the file in one step
// (MoveFileExA). A link keeps pointing where it did: the file it leads to is replaced. A
// read-only file or a folder is never replaced, and deletion takes a link itself, never its
// target, nor a folder.
class Win32Files : public FileService {
 public:
  FileContent ReadWholeFile(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  bool ReplaceWholeFile(std::string_view path, std::string_view bytes) override;
  bool DeleteFile(std::string_view path) override;
  std::string LastError() const override { return lastError_; }

 private:
  // Keeps the system's words for the error and fails.
  bool Failed(unsigned long error);

  std::string lastError_;
};

}  // namespace platform
