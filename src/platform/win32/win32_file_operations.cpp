#include "platform/win32/win32_file_operations.h"

#include <string>
#include <vector>

#include "platform/win32/file_entries.h"
#include "platform/win32/handles.h"

namespace platform {

namespace {

// What a look through a tree found.
enum class TreeContent { OnlyFolders, SomethingElse, Unreadable };

// Whether a folder holds anything but folders at any depth; links count as something.
TreeContent ContentOf(Folder& folder) {
  std::vector<std::string> subfolders;
  bool other = false;
  const bool read = folder.List([&](const FolderEntry& entry) {
    if (!entry.isFolder()) {
      other = true;
      return false;
    }
    subfolders.emplace_back(entry.name());
    return true;
  });
  if (!read) return TreeContent::Unreadable;
  if (other) return TreeContent::SomethingElse;
  for (const std::string& name : subfolders) {
    std::unique_ptr<Folder> sub = folder.OpenFolder(name);
    if (!sub) return TreeContent::Unreadable;
    const TreeContent content = ContentOf(*sub);
    if (content != TreeContent::OnlyFolders) return content;
  }
  return TreeContent::OnlyFolders;
}

// Deletes the links of a tree, each itself; false when one stays.
bool DeleteLinks(Folder& folder) {
  std::vector<std::string> links;
  std::vector<std::string> subfolders;
  if (!folder.List([&](const FolderEntry& entry) {
        if (entry.attributes() & FILE_ATTRIBUTE_REPARSE_POINT) {
          links.emplace_back(entry.name());
        } else if (entry.isFolder()) {
          subfolders.emplace_back(entry.name());
        }
        return true;
      })) {
    return false;
  }
  for (const std::string& name : links) {
    if (!folder.DeleteFile(name)) return false;
  }
  for (const std::string& name : subfolders) {
    std::unique_ptr<Folder> sub = folder.OpenFolder(name);
    if (!sub || !DeleteLinks(*sub)) return false;
  }
  return true;
}

int RunShellOperation(unsigned function, const std::string& path, unsigned flags,
                      const std::string& title) {
  win32::ComApartment com;
  // The shell takes a list of paths, each ended by a zero and the whole by another.
  std::string from = path;
  from.push_back('\0');
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = function;
  operation.pFrom = from.c_str();
  operation.fFlags = static_cast<FILEOP_FLAGS>(flags | FOF_NOCONFIRMATION | FOF_NOERRORUI);
  operation.lpszProgressTitle = title.empty() ? nullptr : title.c_str();
  const int result = ::SHFileOperationA(&operation);
  if (result == 0 && operation.fAnyOperationsAborted) return ERROR_CANCELLED;
  return result;
}

}  // namespace

int Win32FileOperations::SHFileOperationA(const ShellFileOperation& operation) {
  const std::string& path = operation.pFrom;
  // A drive's root is never handed to the shell: that would be the whole drive.
  constexpr int kInvalidFiles = 0x7C;
  if (SplitLastName(path).second.empty()) return kInvalidFiles;
  if (operation.wFunc == FO_DELETE && (operation.fFlags & FOF_ALLOWUNDO) == 0) {
    // The shell's own deletion may go through a link; the links go first, each itself.
    const std::optional<DWORD> attributes = win32::EntryAttributes(path);
    if (attributes && (*attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      return win32::DeleteEntryItself(path, win32::EntryKind::FileOrLink)
                 ? 0
                 : static_cast<int>(::GetLastError());
    }
    if (attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      std::unique_ptr<Folder> tree = OpenFolderWithoutLinks(files_, path);
      if (!tree || !DeleteLinks(*tree)) return static_cast<int>(win32::kErrorAccessDenied);
    }
  }
  return RunShellOperation(operation.wFunc, path, operation.fFlags, operation.lpszProgressTitle);
}

int Win32FileOperations::SHEmptyRecycleBinA(std::string_view rootPath, unsigned flags) {
  win32::ComApartment com;
  const std::string root(rootPath);
  const char* drive = root.empty() ? nullptr : root.c_str();
  const HRESULT result = ::SHEmptyRecycleBinA(nullptr, drive, flags);
  if (FAILED(result)) return static_cast<int>(result);
  // Wine's shell erases the files of the bin but not its folders, and tells of success all the
  // same: what stayed is told.
  SHQUERYRBINFO left{};
  left.cbSize = sizeof left;
  if (SUCCEEDED(::SHQueryRecycleBinA(drive, &left)) && left.i64NumItems > 0) {
    return static_cast<int>(E_FAIL);
  }
  return static_cast<int>(result);
}

int Win32FileOperations::RecycleEmptyFolder(std::string_view path) {
  const std::string folder(path);
  std::unique_ptr<Folder> tree = OpenFolderWithoutLinks(files_, folder);
  if (!tree) return static_cast<int>(win32::kErrorFileNotFound);
  switch (ContentOf(*tree)) {
    case TreeContent::SomethingElse:
      return static_cast<int>(win32::kErrorDirNotEmpty);
    case TreeContent::Unreadable:
      return static_cast<int>(win32::kErrorAccessDenied);
    case TreeContent::OnlyFolders:
      break;
  }
  tree.reset();
  return RunShellOperation(FO_DELETE, folder, FOF_ALLOWUNDO | FOF_SILENT, {});
}

void Win32FileOperations::SHAddToRecentDocs(unsigned flags, std::optional<std::string_view> path) {
  win32::ComApartment com;
  if (!path) {
    // No document: the list is emptied, and with it the shortcuts of the Recent folder, which
    // Wine's shell leaves.
    ::SHAddToRecentDocs(SHARD_PATHA, nullptr);
    char recent[MAX_PATH];
    if (::SHGetFolderPathA(nullptr, CSIDL_RECENT, nullptr, SHGFP_TYPE_CURRENT, recent) != S_OK) {
      return;
    }
    if (std::unique_ptr<Folder> folder = files_.OpenFolder(recent)) {
      std::vector<std::string> shortcuts;
      folder->List([&](const FolderEntry& entry) {
        if (!entry.isFolder()) shortcuts.emplace_back(entry.name());
        return true;
      });
      for (const std::string& name : shortcuts) folder->DeleteFile(name);
    }
    return;
  }
  const std::string document(*path);
  ::SHAddToRecentDocs(flags, document.c_str());
}

}  // namespace platform
