/*
 * Caches the last opened folder and reopens only when the path changes; a null result is cached
 * too.
 */
#include "platform/folder_opener.h"

namespace platform {

Folder* FolderOpener::Open(std::string_view path) {
  if (!opened_ || path != path_) {
    folder_ = OpenFolderWithoutLinks(files_, path);
    path_ = path;
    opened_ = true;
  }
  return folder_.get();
}

}  // namespace platform
