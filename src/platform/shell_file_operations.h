#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// SHFileOperationA
constexpr unsigned FO_DELETE = 3;
constexpr unsigned FOF_NOCONFIRMATION = 0x10;
constexpr unsigned FOF_ALLOWUNDO = 0x40;
constexpr unsigned FOF_NOERRORUI = 0x400;

constexpr int ERROR_DIR_NOT_EMPTY = 145;

// SHEmptyRecycleBinA
constexpr unsigned SHERB_NOCONFIRMATION = 0x1;
constexpr unsigned SHERB_NOPROGRESSUI = 0x2;

// SHAddToRecentDocs
constexpr unsigned SHARD_PATHA = 2;

struct ShellFileOperation {
  unsigned wFunc = FO_DELETE;
  std::string pFrom;  // one path: the program never names more
  unsigned fFlags = 0;
  std::string lpszProgressTitle;
};

// The shell's deletions: whole trees, the Recycle Bin, and the recent documents list.
class ShellFileOperations {
 public:
  virtual ~ShellFileOperations() = default;
  // Deletes a file or folder tree without asking, to the Recycle Bin when FOF_ALLOWUNDO is set.
  // 0 on success. Links inside the tree are removed, never followed.
  virtual int SHFileOperationA(const ShellFileOperation& operation) = 0;
  // Empties the Recycle Bin of one drive, or of every drive when the root is empty. 0 on success.
  virtual int SHEmptyRecycleBinA(std::string_view rootPath, unsigned flags) = 0;
  // Sends a folder that holds no file at any depth to the Recycle Bin, without asking, and never
  // anything written into it meanwhile: a folder that holds anything but empty folders, even
  // one that gains it while it is being sent, stays where it is with what it holds. 0 when it
  // went, ERROR_DIR_NOT_EMPTY when it stayed for that, another code when it could not go.
  virtual int RecycleEmptyFolder(std::string_view path) = 0;
  // Adds a document (a path, with SHARD_PATHA) to the user's recent documents; with no path it
  // empties the list: the shortcuts of the Recent folder and the shell's record of them.
  virtual void SHAddToRecentDocs(unsigned flags, std::optional<std::string_view> path) = 0;
};

}  // namespace platform
