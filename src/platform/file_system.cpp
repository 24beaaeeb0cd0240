/*
 * Resolves Windows paths against a FileSystem by splitting off the last name. FindEntry opens the
 * parent by typed path and maps the name to the entry's own through FindName, and the attribute,
 * delete and remove helpers act on that folder and name. OpenFolderWithoutLinks instead opens only
 * the root by typed path and every later name exactly.
 */
#include "platform/file_system.h"

#include "platform/text.h"

#include <vector>

namespace platform {

// Trailing backslashes are dropped except the one after a drive colon: "C:\a\b\" gives "C:\a" and
// "b", "C:\a" gives "C:\" and "a", and "C:\" gives "C:\" and an empty name, which marks a root.
std::pair<std::string, std::string> SplitLastName(std::string_view path) {
  constexpr std::string_view kUnixRoot = "\\\\?\\unix";
  if (EqualsNoCase(path, kUnixRoot) || (path.size() == kUnixRoot.size() + 1 &&
                                        StartsWithNoCase(path, kUnixRoot) && path.back() == '\\')) {
    return {std::string(kUnixRoot) + "\\", {}};
  }
  while (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') {
    path.remove_suffix(1);
  }
  auto slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {std::string(path), {}};
  std::string_view name = path.substr(slash + 1);
  std::string_view parent = path.substr(0, slash);
  // Keep the backslash of a root: "C:\", "\\?\unix\".
  if (parent.empty() || parent.back() == ':' || parent == "\\\\?\\unix") {
    parent = path.substr(0, slash + 1);
  }
  return {std::string(parent), std::string(name)};
}

// Example: "C:\a\b" collects "b" then "a" and stops at "C:\". The root is opened by typed path,
// then "a" and "b" exactly, in reverse order of collection. A null at any step ends the loop with
// null.
std::unique_ptr<Folder> OpenFolderWithoutLinks(FileSystem& files, std::string_view path) {
  std::vector<std::string> names;
  std::string root(path);
  for (;;) {
    auto [parent, name] = SplitLastName(root);
    if (name.empty()) break;
    names.push_back(std::move(name));
    root = std::move(parent);
  }
  std::unique_ptr<Folder> folder = files.OpenFolder(root);
  for (auto name = names.rbegin(); folder && name != names.rend(); ++name) {
    folder = folder->OpenFolder(*name);
  }
  return folder;
}

FoundEntry FindEntry(FileSystem& files, std::string_view path) {
  auto [parent, name] = SplitLastName(path);
  if (name.empty()) return {};
  std::unique_ptr<Folder> folder = files.OpenFolder(parent);
  if (!folder) return {};
  std::optional<std::string> real = folder->FindName(name);
  if (!real) return {};
  return {std::move(folder), std::move(*real)};
}

namespace {

// Gives an empty result (false or nullopt) when the parent or the name cannot be found, else the
// action's result on the entry's own name.
template <typename Action>
auto InParent(FileSystem& files, std::string_view path, Action action)
    -> decltype(action(std::declval<Folder&>(), std::string_view{})) {
  FoundEntry entry = FindEntry(files, path);
  if (!entry.folder) return {};
  return action(*entry.folder, entry.name);
}

}  // namespace

std::optional<std::uint32_t> GetFileAttributesA(FileSystem& files, std::string_view path) {
  // A root has no parent to ask, so it reports only the directory bit when it opens.
  if (SplitLastName(path).second.empty()) {
    if (files.OpenFolder(path)) return FILE_ATTRIBUTE_DIRECTORY;
    return std::nullopt;
  }
  return InParent(files, path,
                  [](Folder& folder, std::string_view name) { return folder.Attributes(name); });
}

bool SetFileAttributesA(FileSystem& files, std::string_view path, std::uint32_t attributes) {
  return InParent(files, path, [attributes](Folder& folder, std::string_view name) {
    return folder.SetAttributes(name, attributes);
  });
}

bool DeleteFileA(FileSystem& files, std::string_view path) {
  return InParent(files, path,
                  [](Folder& folder, std::string_view name) { return folder.DeleteFile(name); });
}

bool RemoveDirectoryA(FileSystem& files, std::string_view path) {
  return InParent(files, path,
                  [](Folder& folder, std::string_view name) { return folder.RemoveFolder(name); });
}

bool CreateDirectoryA(FileSystem& files, std::string_view path) {
  auto [parent, name] = SplitLastName(path);
  if (name.empty()) return false;
  std::unique_ptr<Folder> folder = files.OpenFolder(parent);
  // A name that differs only by case is taken, as on Windows.
  return folder && !folder->FindName(name) && folder->CreateFolder(name);
}

}  // namespace platform
