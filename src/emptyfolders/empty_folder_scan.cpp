#include "emptyfolders/empty_folder_scan.h"

#include <algorithm>
#include <vector>

#include "platform/dir_and_file.h"

namespace emptyfolders {

namespace {

constexpr std::uint32_t kHiddenOrSystem =
    platform::FILE_ATTRIBUTE_HIDDEN | platform::FILE_ATTRIBUTE_SYSTEM;

struct Subfolder {
  std::string name;
  bool visible;
};

// Reads a folder's subfolders; false when it cannot be read or holds a file.
bool ReadFolder(platform::Folder& folder, std::vector<Subfolder>& subfolders, bool& holdsFile) {
  holdsFile = false;
  return folder.List([&](const platform::FolderEntry& entry) {
    if (entry.isFolder()) {
      subfolders.push_back(
          {std::string(entry.name()), (entry.attributes() & kHiddenOrSystem) == 0});
    } else {
      holdsFile = true;
    }
    return true;
  });
}

bool TreeIsEmpty(platform::Folder& folder, const std::string& path,
                 const ProtectedFolders& protectedFolders) {
  std::vector<Subfolder> subfolders;
  bool holdsFile = false;
  if (!ReadFolder(folder, subfolders, holdsFile) || holdsFile) return false;
  for (const Subfolder& sub : subfolders) {
    const std::string subPath = path + "\\" + sub.name;
    if (protectedFolders.ProtectionOf(subPath) != ProtectedFolders::Protection::None) return false;
    std::unique_ptr<platform::Folder> opened = folder.OpenFolder(sub.name);
    if (!opened || !TreeIsEmpty(*opened, subPath, protectedFolders)) return false;
  }
  return true;
}

void RemoveTreeIn(platform::Folder& parent, const std::string& name) {
  std::unique_ptr<platform::Folder> folder = parent.OpenFolder(name);
  if (!folder) return;
  std::vector<Subfolder> subfolders;
  bool holdsFile = false;
  if (!ReadFolder(*folder, subfolders, holdsFile)) return;
  for (const Subfolder& sub : subfolders) RemoveTreeIn(*folder, sub.name);
  if (holdsFile) return;
  // Removal is refused while anything is left in the folder; only an emptied folder that is
  // read-only, hidden or system has its attributes cleared to go.
  if (parent.RemoveFolder(name)) return;
  bool holdsAnything = false;
  folder->List([&](const platform::FolderEntry&) {
    holdsAnything = true;
    return false;
  });
  if (holdsAnything) return;
  platform::ClearFileAttributes(parent, name);
  parent.RemoveFolder(name);
}

}  // namespace

EmptyFolderScan::EmptyFolderScan(platform::FileSystem& files, EmptyFolderView view,
                                 ProtectedFolders protectedFolders)
    : files_(files), view_(std::move(view)), protected_(std::move(protectedFolders)) {
  for (const ui::ListRow& row : view_.results.rows()) nextRow_ = std::max(nextRow_, row.number + 1);
}

int EmptyFolderScan::FindEmptyFolder(const std::string& path) {
  if (view_.stopped || protected_.ProtectionOf(path) == ProtectedFolders::Protection::Tree)
    return 0;
  std::unique_ptr<platform::Folder> folder = platform::OpenFolderWithoutLinks(files_, path);
  int listed = 0;
  if (folder) Walk(*folder, path, listed);
  return listed;
}

bool EmptyFolderScan::Walk(platform::Folder& folder, const std::string& path, int& listed) {
  if (!view_.stopped) {
    view_.progress.setText("Scanning " + path + "...");
    view_.processMessages();
  }
  // Stopped: this folder lists nothing; its parent only needs to know whether it is empty.
  if (view_.stopped) return TreeIsEmpty(folder, path);
  const std::uint64_t groupStart = nextRow_;
  std::vector<Subfolder> subfolders;
  bool holdsFile = false;
  if (!ReadFolder(folder, subfolders, holdsFile)) return false;

  bool empty = !holdsFile;
  for (const Subfolder& sub : subfolders) {
    // A hidden folder only counts while this folder may still be empty.
    if (!sub.visible && !empty) continue;
    const std::string subPath = path + "\\" + sub.name;
    const ProtectedFolders::Protection protection = protected_.ProtectionOf(subPath);
    if (protection == ProtectedFolders::Protection::Tree ||
        (protection != ProtectedFolders::Protection::None && !sub.visible)) {
      empty = false;
      continue;
    }
    std::unique_ptr<platform::Folder> opened = folder.OpenFolder(sub.name);
    bool subEmpty =
        opened && (sub.visible ? Walk(*opened, subPath, listed) : TreeIsEmpty(*opened, subPath));
    // What a protected folder holds may go; the folder itself stays, and so do its parents.
    if (protection != ProtectedFolders::Protection::None) subEmpty = false;
    if (sub.visible && subEmpty) List(path, sub.name, groupStart, listed);
    empty = empty && subEmpty;
  }
  return empty;
}

bool EmptyFolderScan::TreeIsEmpty(platform::Folder& folder, const std::string& path) const {
  return emptyfolders::TreeIsEmpty(folder, path, protected_);
}

void EmptyFolderScan::List(const std::string& location, const std::string& name,
                           std::uint64_t groupStart, int& listed) {
  ui::ListRow row;
  row.cells = {name, location};
  row.checked = true;
  row.data = location + "\\" + name;
  row.number = nextRow_++;
  const auto& rows = view_.results.rows();
  const auto below = std::partition_point(
      rows.begin(), rows.end(), [groupStart](const auto& r) { return r.number >= groupStart; });
  view_.results.insertRow(static_cast<int>(below - rows.begin()), std::move(row));
  ++listed;
  ++view_.EmptyFolderCount;
  view_.counter.setVisible(true);
  view_.counter.setText(std::to_string(view_.EmptyFolderCount) + " Folder(s)");
}

bool IsEmptyTree(platform::FileSystem& files, const std::string& path) {
  std::unique_ptr<platform::Folder> folder = platform::OpenFolderWithoutLinks(files, path);
  return folder && TreeIsEmpty(*folder, path, ProtectedFolders());
}

bool StillThere(platform::FileSystem& files, const std::string& path) {
  auto [parentPath, name] = platform::SplitLastName(path);
  if (name.empty()) return false;
  std::unique_ptr<platform::Folder> parent = platform::OpenFolderWithoutLinks(files, parentPath);
  return parent && parent->Attributes(name).has_value();
}

bool RemoveEmptyTree(platform::FileSystem& files, const std::string& path) {
  auto [parentPath, name] = platform::SplitLastName(path);
  if (name.empty()) return false;
  std::unique_ptr<platform::Folder> parent = platform::OpenFolderWithoutLinks(files, parentPath);
  if (!parent) return false;
  RemoveTreeIn(*parent, name);
  return !parent->Attributes(name).has_value();
}

}  // namespace emptyfolders
