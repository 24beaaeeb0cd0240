/*
 * Carries out the shell's deletions, trash moves and clearing of recent documents on the machine.
 * Locate turns a Windows path into an open descriptor of the folder holding the entry plus the
 * entry's exact name, walking folder descriptors one name at a time and staying on the drive's own
 * mount. DeleteOne and RecycleEmptyFolder then act on that pair through the trash and tree-removal
 * helpers. SHEmptyRecycleBinA narrows the trash folders to those on the drive's device, and
 * SHAddToRecentDocs clears the Recent folder and the RecentDocs key. Answers are the Windows codes
 * defined at the top.
 */
#include "platform/machine/machine_file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/unix_file.h"
#include "platform/machine/unix_folder.h"
#include "platform/registry.h"
#include "platform/shell_folders.h"

namespace platform {

namespace {

// The codes Windows answers with.
constexpr int kSucceeded = 0;
constexpr int kUnsupported = 1;                                 // ERROR_INVALID_FUNCTION
constexpr int kNoSuchPath = 2;                                  // ERROR_FILE_NOT_FOUND
constexpr int kNotRemoved = 5;                                  // ERROR_ACCESS_DENIED
constexpr int kUnusablePath = 0x7C;                             // the shell's "invalid files"
constexpr int kEmptyingFailed = static_cast<int>(0x80004005u);  // E_FAIL
constexpr int kUnusableRoot = static_cast<int>(0x80070057u);    // E_INVALIDARG

}  // namespace

MachineFileOperations::Located MachineFileOperations::Locate(std::string_view windowsPath) const {
  // A whole drive is never deleted, nor recycled.
  std::optional<WindowsPathParts> parts = ParseWindowsPath(windowsPath);
  // No components means a drive root or an unparsable path, and either answers 0x7C.
  if (!parts || parts->components.empty()) return {{}, {}, kUnusablePath};
  std::optional<std::string> root =
      parts->unmapped ? std::optional<std::string>("/") : machine_.DriveFolder(parts->drive);
  if (!root) return {{}, {}, kUnusablePath};
  // Exactly the entry the path spells (a mangled short name standing for its own entry), in the
  // folder reached name by name without links.
  const std::string last = std::move(parts->components.back());
  parts->components.pop_back();
  Descriptor folder = OpenUnixFolder(*root);
  for (const std::string& component : parts->components) {
    // Once a folder fails to open, the walk stops, and the errno of that failure is classified
    // below.
    if (!folder) break;
    std::optional<std::string> entry = UnixNameIn(folder.get(), component);
    if (!entry) return {{}, {}, kNoSuchPath};
    // A file system mounted inside the drive is not part of it.
    folder = OpenSubfolderOnSameMount(folder.get(), *entry);
    // EXDEV means a mounted file system lies on the way, which answers access denied.
    if (!folder && errno == EXDEV) return {{}, {}, kNotRemoved};
  }
  if (!folder) {
    // A missing entry, a non-folder or a link on the way answers 2; any other failure answers 5.
    return {
        {}, {}, errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? kNoSuchPath : kNotRemoved};
  }
  std::optional<std::string> name = UnixNameIn(folder.get(), last);
  if (!name) return {{}, {}, kNoSuchPath};
  return {std::move(folder), std::move(*name), kSucceeded};
}

int MachineFileOperations::DeleteOne(std::string_view windowsPath, bool toTrash) {
  Located entry = Locate(windowsPath);
  if (entry.error != kSucceeded) return entry.error;
  if (toTrash) {
    // Whatever the helpers fail to move or remove answers 5.
    return MoveToTrash(entry.folder.get(), entry.name, trash_).moved ? kSucceeded : kNotRemoved;
  }
  return RemoveTree(entry.folder.get(), entry.name) ? kSucceeded : kNotRemoved;
}

int MachineFileOperations::RecycleEmptyFolder(std::string_view path) {
  Located entry = Locate(path);
  if (entry.error != kSucceeded) return entry.error;
  struct stat info {};
  // The entry is not followed, so a link to a folder counts as no folder and answers 2.
  if (::fstatat(entry.folder.get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(info.st_mode)) {
    return kNoSuchPath;
  }
  TrashOutcome recycled = RecycleEmptyTree(entry.folder.get(), entry.name, trash_);
  if (recycled.moved) return kSucceeded;
  // A tree that still holds something answers ERROR_DIR_NOT_EMPTY; any other failure answers 5.
  return recycled.holdsSomething ? ERROR_DIR_NOT_EMPTY : kNotRemoved;
}

int MachineFileOperations::SHFileOperationA(const ShellFileOperation& operation) {
  if (operation.wFunc != FO_DELETE) return kUnsupported;
  const bool toTrash = (operation.fFlags & FOF_ALLOWUNDO) != 0;
  // The source list is NUL-separated and ends at an empty name.
  std::string_view list = operation.pFrom;
  int result = kSucceeded;
  bool named = false;
  while (!list.empty()) {
    std::size_t end = list.find('\0');
    std::string_view path = list.substr(0, end);
    if (path.empty()) break;
    named = true;
    int one = DeleteOne(path, toTrash);
    // The first failure's code is kept while the later paths are still deleted. For "a\0b\0\0"
    // with a missing, the answer is 2 even though b went.
    if (result == kSucceeded) result = one;
    // A list with no final NUL ends at its last path.
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  // A list naming nothing answers 0x7C.
  return named ? result : kUnusablePath;
}

int MachineFileOperations::SHEmptyRecycleBinA(std::string_view rootPath, unsigned /*flags*/) {
  // The root is cut at its first NUL; an empty root keeps every trash folder.
  rootPath = rootPath.substr(0, rootPath.find('\0'));
  std::vector<std::string> folders = TrashFolders(trash_);
  if (!rootPath.empty()) {
    std::optional<std::string> root = machine_.ToUnix(rootPath);
    struct stat drive {};
    if (!root || ::stat(root->c_str(), &drive) != 0) return kUnusableRoot;
    // Only trash folders on the drive's own device stay; those that cannot be read are dropped.
    std::erase_if(folders, [&](const std::string& folder) {
      struct stat info {};
      return ::stat(folder.c_str(), &info) != 0 || info.st_dev != drive.st_dev;
    });
  }
  bool empty = true;
  // EmptyTrash comes first in the expression, so every folder is emptied even after one fails.
  for (const std::string& folder : folders) empty = EmptyTrash(folder) && empty;
  return empty ? kSucceeded : kEmptyingFailed;
}

void MachineFileOperations::SHAddToRecentDocs(unsigned, std::optional<std::string_view> path) {
  // A call that names a document changes nothing.
  if (path) return;
  const ShellFolders folders = ShellFolders::Read(registry_, system_.GetWindowsDirectoryA());
  if (std::optional<std::string> recent = folders.UserFolder("Recent")) {
    std::optional<std::string> unixPath = machine_.ToUnix(*recent);
    if (std::unique_ptr<UnixFolder> folder = unixPath ? UnixFolder::Open(*unixPath) : nullptr) {
      // Names are gathered first and deleted afterwards, so the folder is not changed while it is
      // being listed.
      std::vector<std::string> documents;
      folder->List([&](const FolderEntry& entry) {
        if (!entry.isFolder()) documents.emplace_back(entry.name());
        return true;
      });
      for (const std::string& document : documents) folder->DeleteFile(document);
    }
  }
  constexpr char kRecentDocs[] =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
  TextList keys;
  RegReadSubKeyNames(registry_, RegistryRoot::HKEY_CURRENT_USER, kRecentDocs, &keys);
  for (const std::string& key : keys) {
    RegRemoveKey(registry_, RegistryRoot::HKEY_CURRENT_USER, std::string(kRecentDocs) + "\\" + key);
  }
  RegKey opened = RegKey::Open(registry_, RegistryRoot::HKEY_CURRENT_USER, kRecentDocs, false);
  if (!opened) return;
  std::vector<std::string> names;
  // Values are gathered by index before any are deleted, because a deletion would shift the
  // indexes still to be read.
  for (std::uint32_t index = 0;; ++index) {
    std::optional<std::string> name = registry_.EnumValue(opened.handle(), index);
    if (!name) break;
    names.push_back(std::move(*name));
  }
  for (const std::string& name : names) registry_.DeleteValue(opened.handle(), name);
}

}  // namespace platform
