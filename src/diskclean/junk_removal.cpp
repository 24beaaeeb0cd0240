/*
 * Deletes a scan result by its real path: the parent folder comes from a FolderOpener, and the
 * last name is deleted there.
 */
#include "diskclean/junk_removal.h"

namespace diskclean {

bool DeleteJunkFile(platform::FileSystem& files, const std::string& realPath) {
  platform::FolderOpener folders(files);
  return DeleteJunkFile(folders, realPath);
}

bool DeleteJunkFile(platform::FolderOpener& folders, const std::string& realPath) {
  auto [folder, name] = platform::SplitLastName(realPath);
  platform::Folder* parent = folders.Open(folder);
  return parent && parent->DeleteFile(name);
}

}  // namespace diskclean
