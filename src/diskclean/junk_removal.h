#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/folder_opener.h"

namespace diskclean {

// Deletes the file a result row stands for, by the real path the scan gave it (the row's data):
// the path is opened from the drive root without following links, so a folder swapped for a
// link since the scan leads nowhere, and a name that differs only by case is another file.
// A plain delete: read-only files are not forced. False when the file stays.
bool DeleteJunkFile(platform::FileSystem& files, const std::string& realPath);
// The same for one file after another, each folder opened once for the files in it.
bool DeleteJunkFile(platform::FolderOpener& folders, const std::string& realPath);

}  // namespace diskclean
