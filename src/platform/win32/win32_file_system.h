#pragma once

#include "platform/file_system.h"

namespace platform {

// The file system through the system's own calls. A folder is held open while the program
// works in it, and every call in it first makes sure that its path still leads to that very
// folder, so a folder swapped for a junction or link after it was opened never leads anywhere
// else. Reparse points (links, junctions, mounted volumes) are entries of their own: never
// entered, and changed or deleted as themselves or not at all (file_entries.h).
class Win32FileSystem : public FileSystem {
 public:
  std::unique_ptr<Folder> OpenFolder(std::string_view path) override;
  int ReadAheadThreads() const override { return 2; }
};

}  // namespace platform
