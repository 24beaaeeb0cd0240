#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Opens the folders of real paths one after another, as a removal goes through rows that come
// grouped by folder: the folder opened for the last path is used again while the paths stay in
// it, so a row costs its own entry's calls, not a walk from the drive root. Each folder is
// opened as OpenFolderWithoutLinks opens it; a folder kept open stays the one it was, never
// one a link put in its place meanwhile.
class FolderOpener {
 public:
  explicit FolderOpener(FileSystem& files) : files_(files) {}

  // The folder at a real path; null when it cannot be opened.
  Folder* Open(std::string_view path);

 private:
  FileSystem& files_;
  bool opened_ = false;
  std::string path_;
  std::unique_ptr<Folder> folder_;
};

}  // namespace platform
