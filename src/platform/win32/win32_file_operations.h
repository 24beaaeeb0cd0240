#pragma once

#include "platform/file_system.h"
#include "platform/shell_file_operations.h"

namespace platform {

// The shell's deletions (SHFileOperationA, SHEmptyRecycleBinA, SHAddToRecentDocs), never
// asking and never showing an error box of their own. Links are never followed: a link named
// for permanent deletion, and every link inside a tree deleted for good, is deleted itself
// before the shell sees the tree, where the system lets it (Wine 8 does not: a tree holding a
// link is then left as it is). Into the Recycle Bin a tree goes whole, links and all.
class Win32FileOperations : public ShellFileOperations {
 public:
  // Walks trees through `files`, which never follows a link.
  explicit Win32FileOperations(FileSystem& files) : files_(files) {}

  int SHFileOperationA(const ShellFileOperation& operation) override;
  // SHEmptyRecycleBinA's own result, an HRESULT; E_FAIL when the bin still holds something.
  int SHEmptyRecycleBinA(std::string_view rootPath, unsigned flags) override;
  // Looks through the tree first (no file, no link at any depth), then sends it to the Recycle
  // Bin with the shell, which moves it in one step. A file written into the tree between the
  // look and the move goes to the Recycle Bin with it, from where the user can restore it.
  int RecycleEmptyFolder(std::string_view path) override;
  // With no path the shell's list is emptied, and the files of the Recent folder deleted.
  void SHAddToRecentDocs(unsigned flags, std::optional<std::string_view> path) override;

 private:
  FileSystem& files_;
};

}  // namespace platform
