/*
 * Folder helpers built on the Folder and FileSystem interfaces, with DirectorySearch calling back
 * once per entry. Sizes are summed over a walk; subfolders are listed by a pattern search.
 * Deletion collects a folder's names first, clears their attributes, and removes the content depth
 * first before the folder itself. Emptying a folder deletes it and makes it again, and Prefetch
 * cleaning applies that to the Windows directory's Prefetch folder.
 */
#include "platform/dir_and_file.h"

#include "platform/directory_search.h"
#include "platform/text.h"

namespace platform {

namespace {

// The attributes that ClearFileAttributes must find gone to report success.
constexpr std::uint32_t kClearedBits =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
// One pattern that matches every name.
const WildcardPattern kEverything("*.*");

bool IsDots(std::string_view name) {
  return name == "." || name == "..";
}

// Adds each entry's full size to Bytes, folder entries included, and counts only the entries that
// are not folders; each subfolder is walked as a non-root.
void AddDirSize(Folder& folder, bool isRoot, bool recurse, DirSize& total) {
  constexpr std::uint32_t kAll = 0x3F;
  DirectorySearch(folder, isRoot, kEverything, kAll, [&](const SearchRecord& entry) {
    total.Bytes += static_cast<std::int64_t>(entry.FullSize());
    if (entry.IsFolder()) {
      // Skipping "." and ".." keeps the walk from going into the same folder again or climbing to
      // its parent.
      if (recurse && !IsDots(entry.Name())) {
        if (std::unique_ptr<Folder> sub = folder.OpenFolder(entry.Name())) {
          AddDirSize(*sub, false, true, total);
        }
      }
    } else {
      ++total.FileCount;
    }
    return true;
  });
}

// Deletes what a folder holds, depth first; returns nothing, as failures are only skipped.
void DeleteContent(Folder& folder) {
  constexpr std::uint32_t kAllButLabels = 0x37;
  // Names are collected before anything is deleted, so nothing is removed while the search still
  // walks this folder.
  std::vector<std::pair<std::string, bool>> entries;
  // Passed as a root: the dots are not wanted here.
  DirectorySearch(folder, true, kEverything, kAllButLabels, [&](const SearchRecord& entry) {
    entries.emplace_back(std::string(entry.Name()), entry.IsFolder());
    return true;
  });
  for (const auto& [name, isFolder] : entries) {
    // Attributes are cleared before removal so that read-only entries can be deleted too.
    ClearFileAttributes(folder, name);
    if (isFolder) {
      if (std::unique_ptr<Folder> sub = folder.OpenFolder(name)) DeleteContent(*sub);
      // Cleared again once the content is gone, then the folder itself is removed.
      ClearFileAttributes(folder, name);
      folder.RemoveFolder(name);
    } else {
      folder.DeleteFile(name);
    }
  }
}

}  // namespace

DirSize GetDirSize(FileSystem& files, std::string_view folder, bool recurse) {
  DirSize total;
  // A folder that cannot be opened gives zero bytes and zero files.
  if (std::unique_ptr<Folder> opened = files.OpenFolder(folder)) {
    AddDirSize(*opened, IsDriveRoot(folder), recurse, total);
  }
  return total;
}

void ListSubDirs(FileSystem& files, std::string_view folder, std::vector<std::string>& names) {
  std::string pattern(folder);
  // The pattern gets a backslash only when needed: "C:\Temp" becomes "C:\Temp\*", while "C:\" and
  // "C:" become "C:\*" and "C:*".
  char last = pattern.empty() ? ':' : pattern.back();
  if (last != '\\' && last != ':') pattern += '\\';
  pattern += '*';
  constexpr std::uint32_t kFoldersAndHidden = 0x12;
  DirectorySearch(files, pattern, kFoldersAndHidden, [&](const SearchRecord& entry) {
    if (entry.IsFolder() && !IsDots(entry.Name())) names.emplace_back(entry.Name());
    return true;
  });
}

// Read-only is dropped first and the attributes read again. If none of the three remain, the
// result is true; otherwise every attribute is replaced by ARCHIVE alone. An entry whose
// attributes cannot be read gives false.
bool ClearFileAttributes(Folder& parent, std::string_view name) {
  if (std::optional<std::uint32_t> now = parent.Attributes(name)) {
    parent.SetAttributes(name, *now & ~FILE_ATTRIBUTE_READONLY);
  }
  std::optional<std::uint32_t> after = parent.Attributes(name);
  if (!after) return false;
  if ((*after & kClearedBits) == 0) return true;
  return parent.SetAttributes(name, FILE_ATTRIBUTE_ARCHIVE);
}

bool ClearFileAttributes(FileSystem& files, std::string_view path) {
  // A path without a last name is left unchanged; the result only tells whether its attributes can
  // be read.
  if (SplitLastName(path).second.empty()) return GetFileAttributesA(files, path).has_value();
  FoundEntry entry = FindEntry(files, path);
  return entry.folder && ClearFileAttributes(*entry.folder, entry.name);
}

bool DeleteDirTree(FileSystem& files, std::string_view folder) {
  std::string path(folder);
  // The trailing backslash is dropped, so "C:\Temp\" and "C:\Temp" name the same folder.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (SplitLastName(path).second.empty()) return false;  // a drive root is never deleted
  FoundEntry entry = FindEntry(files, path);
  // Without a holding folder there is nothing to delete, and the result is true.
  if (!entry.folder) return true;
  Folder& holder = *entry.folder;
  if (std::unique_ptr<Folder> opened = holder.OpenFolder(entry.name)) DeleteContent(*opened);
  ClearFileAttributes(holder, entry.name);
  holder.RemoveFolder(entry.name);
  // Success is judged by whether the name still has attributes in its holder.
  return !holder.Attributes(entry.name).has_value();
}

std::string GetWindowsDirPath(SystemInfo& system) {
  constexpr std::size_t kMaxPath = 255;
  // The name is cut to 255 characters before the backslash is added, e.g. "C:\Windows" becomes
  // "C:\Windows\".
  return AddTrailingBackslash(system.GetWindowsDirectoryA().substr(0, kMaxPath));
}

void EmptyDir(FileSystem& files, std::string_view folder) {
  // The folder is made again only when the deletion reported it gone.
  if (DeleteDirTree(files, folder)) CreateDirectoryA(files, folder);
}

void CleanPrefetch(FileSystem& files, SystemInfo& system) {
  std::string windows = GetWindowsDirPath(system);
  if (windows.empty()) return;
  std::string prefetch = windows + "Prefetch";
  std::optional<std::uint32_t> attributes = GetFileAttributesA(files, prefetch);
  // Only an existing directory is emptied; a file named Prefetch is left alone.
  if (attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY)) EmptyDir(files, prefetch);
}

}  // namespace platform
