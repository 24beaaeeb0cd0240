#include "diskclean/junk_removal.h"

#include <memory>

namespace diskclean {

bool DeleteJunkFile(platform::FileSystem& files, const std::string& realPath) {
  auto [folder, name] = platform::SplitLastName(realPath);
  std::unique_ptr<platform::Folder> parent = platform::OpenFolderWithoutLinks(files, folder);
  return parent && parent->DeleteFile(name);
}

}  // namespace diskclean
