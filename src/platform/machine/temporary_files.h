#pragma once

#include <string>
#include <string_view>

#include "platform/machine/unix_file.h"

namespace platform {

// The program's temporary files. The new content of a file "name" is written to
// ".name.sparvane-XXXXXX" beside it (six letters or digits), hidden and named as no other
// program names its files, and locked by its writer until it has taken the file's name. So a
// file of that name that nobody holds was left by a save that never finished.

// Makes a new, empty temporary file beside `target` (a Unix path), open for writing and
// locked; its path goes to `path`. Invalid when it cannot be made, errno telling why.
Descriptor MakeTemporaryFileBeside(const std::string& target, std::string& path);

// Whether a name is that of one of our temporary files.
bool IsTemporaryFileName(std::string_view name);

// Removes from `folder` the temporary files that saves which never finished left behind: our
// own regular files of exactly our pattern that no writer holds. Links are never followed nor
// removed. Returns how many went.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

}  // namespace platform
