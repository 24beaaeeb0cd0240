/*
 * Finds and removes empty folder trees. FindEmptyFolder opens the start folder and gives it to a
 * FolderReadAhead, whose callback is ReadFolder. Walk then takes each subfolder's read result in
 * listing order: it recurses into visible subfolders and leaves hidden ones, and everything after
 * a Stop, to Weigh. Weigh only decides emptiness and drops read-ahead handles it no longer needs.
 * List places rows by their running number, so each group lands above its parent's group. The free
 * functions check, look up and remove trees through direct Folder calls.
 */
#include "emptyfolders/empty_folder_scan.h"

#include <algorithm>
#include <vector>

#include "platform/dir_and_file.h"

namespace emptyfolders {

namespace {

// A folder carrying either attribute counts as not visible.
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
    // Returning true keeps the listing going, so every entry is seen.
    return true;
  });
}

bool TreeIsEmpty(platform::Folder& folder, const std::string& path,
                 const ProtectedFolders& protectedFolders) {
  std::vector<Subfolder> subfolders;
  bool holdsFile = false;
  // A folder that cannot be listed counts as holding something, so the tree is not empty.
  if (!ReadFolder(folder, subfolders, holdsFile) || holdsFile) return false;
  for (const Subfolder& sub : subfolders) {
    const std::string subPath = path + "\\" + sub.name;
    // A subfolder the protection list names, of either kind, ends the check with false before it
    // is opened.
    if (protectedFolders.ProtectionOf(subPath) != ProtectedFolders::Protection::None) return false;
    std::unique_ptr<platform::Folder> opened = folder.OpenFolder(sub.name);
    // A subfolder that fails to open also counts as holding something. The check stops at the
    // first non-empty branch.
    if (!opened || !TreeIsEmpty(*opened, subPath, protectedFolders)) return false;
  }
  return true;
}

// True when it removed the folder.
bool RemoveTreeIn(platform::Folder& parent, const std::string& name) {
  std::unique_ptr<platform::Folder> folder = parent.OpenFolder(name);
  if (!folder) return false;
  std::vector<Subfolder> subfolders;
  bool holdsFile = false;
  // When the folder cannot be listed, nothing inside it is touched.
  if (!ReadFolder(*folder, subfolders, holdsFile)) return false;
  // Every subfolder is tried, whatever earlier ones returned. Their results need not be kept,
  // because the RemoveFolder below fails while anything is left.
  for (const Subfolder& sub : subfolders) RemoveTreeIn(*folder, sub.name);
  // A file keeps this folder, once its empty subfolders have gone.
  if (holdsFile) return false;
  // Removal is refused while anything is left in the folder; only an emptied folder that is
  // read-only, hidden or system has its attributes cleared to go.
  if (parent.RemoveFolder(name)) return true;
  bool holdsAnything = false;
  // Stops at the first entry: only whether anything is left matters before the attributes are
  // cleared.
  folder->List([&](const platform::FolderEntry&) {
    holdsAnything = true;
    return false;
  });
  if (holdsAnything) return false;
  platform::ClearFileAttributes(parent, name);
  return parent.RemoveFolder(name);
}

}  // namespace

EmptyFolderScan::EmptyFolderScan(platform::FileSystem& files, EmptyFolderView view,
                                 ProtectedFolders protectedFolders)
    : files_(files), view_(std::move(view)), protected_(std::move(protectedFolders)) {
  // New rows are numbered above every row already in the list, so rows present before the scan
  // never fall inside a group found by number.
  for (const ui::ListRow& row : view_.results.rows()) nextRow_ = std::max(nextRow_, row.number + 1);
}

namespace {

// What one folder holds for the walk.
struct FolderContents : platform::FolderReadAhead::Contents {
  bool readable = false;
  bool holdsFile = false;
  bool visible = false;
  std::vector<std::string> subfolders;
};

using Handle = platform::FolderReadAhead::Handle;

}  // namespace

std::unique_ptr<platform::FolderReadAhead::Contents> EmptyFolderScan::ReadFolder(
    platform::Folder& folder, const std::string& path, std::vector<std::string>& ahead) const {
  auto contents = std::make_unique<FolderContents>();
  // Visibility comes from the folder's own attributes, read here on the reading thread. Walk uses
  // it to choose between listing and weighing.
  contents->visible = (folder.OwnAttributes() & kHiddenOrSystem) == 0;
  // A listing that fails leaves readable false, and Walk and Weigh then treat the folder as not
  // empty.
  contents->readable = folder.List([&](const platform::FolderEntry& entry) {
    if (entry.isFolder()) {
      contents->subfolders.emplace_back(entry.name());
    } else {
      contents->holdsFile = true;
    }
    return true;
  });
  // Folders protected as whole trees are not even read.
  for (const std::string& name : contents->subfolders) {
    // Tree-protected subfolders get no read-ahead entry. This is why Walk and Weigh skip them
    // without advancing the handle index `next`.
    if (protected_.ProtectionOf(path + "\\" + name) != ProtectedFolders::Protection::Tree) {
      ahead.push_back(name);
    }
  }
  return contents;
}

int EmptyFolderScan::FindEmptyFolder(const std::string& path) {
  // A start path protected as a whole tree returns 0 before anything is opened.
  if (view_.stopped || protected_.ProtectionOf(path) == ProtectedFolders::Protection::Tree)
    return 0;
  std::unique_ptr<platform::Folder> folder = platform::OpenFolderWithoutLinks(files_, path);
  int listed = 0;
  if (!folder) return 0;
  platform::FolderReadAhead reader(
      files_, [this](platform::Folder& read, const std::string& at,
                     std::vector<std::string>& subs) { return ReadFolder(read, at, subs); });
  platform::FolderReadAhead::Read read = reader.Take(reader.Start(std::move(folder), path));
  // When the result carries no folder, nothing is walked and 0 is returned.
  if (read.folder) Walk(reader, read, path, listed);
  return listed;
}

bool EmptyFolderScan::Walk(platform::FolderReadAhead& reader, platform::FolderReadAhead::Read& read,
                           const std::string& path, int& listed) {
  // The Stop click is delivered during processMessages, so stopped is checked again just after it.
  if (!view_.stopped) {
    view_.progress.setText("Scanning " + path + "...");
    view_.processMessages();
  }
  // Stopped: this folder lists nothing; its parent only needs to know whether it is empty.
  if (view_.stopped) return Weigh(reader, read, path);
  // Taken before any subfolder is walked: every row listed from here on gets this number or a
  // higher one.
  const std::uint64_t groupStart = nextRow_;
  const auto& contents = static_cast<const FolderContents&>(*read.contents);
  if (!contents.readable) return false;

  bool empty = !contents.holdsFile;
  std::size_t next = 0;
  for (const std::string& name : contents.subfolders) {
    const std::string subPath = path + "\\" + name;
    const ProtectedFolders::Protection protection = protected_.ProtectionOf(subPath);
    if (protection == ProtectedFolders::Protection::Tree) {
      empty = false;
      continue;
    }
    // Handles pair by position with the subfolders that were not Tree-protected, in the same
    // order.
    const Handle& handle = read.subfolders[next++].second;
    platform::FolderReadAhead::Read sub = reader.Take(handle);
    if (!sub.folder) {
      empty = false;
      continue;
    }
    const bool visible = static_cast<const FolderContents&>(*sub.contents).visible;
    // A hidden folder only counts while this folder may still be empty.
    if ((!visible && !empty) || (protection != ProtectedFolders::Protection::None && !visible)) {
      // Drops what was read ahead below the skipped folder, so the reader stops holding it.
      for (auto& [subName, below] : sub.subfolders) reader.Drop(below);
      if (protection != ProtectedFolders::Protection::None) empty = false;
      continue;
    }
    // Visible subfolders are searched and their empty ones listed; hidden ones are only weighed.
    bool subEmpty = visible ? Walk(reader, sub, subPath, listed) : Weigh(reader, sub, subPath);
    // What a protected folder holds may go; the folder itself stays, and so do its parents.
    if (protection != ProtectedFolders::Protection::None) subEmpty = false;
    // Listed after its own walk, so its inner group already stands above it.
    if (visible && subEmpty) List(path, name, groupStart, listed);
    empty = empty && subEmpty;
  }
  return empty;
}

bool EmptyFolderScan::Weigh(platform::FolderReadAhead& reader,
                            platform::FolderReadAhead::Read& read, const std::string& path) const {
  const auto& contents = static_cast<const FolderContents&>(*read.contents);
  bool empty = contents.readable && !contents.holdsFile;
  std::size_t next = 0;
  for (const std::string& name : contents.subfolders) {
    const ProtectedFolders::Protection protection = protected_.ProtectionOf(path + "\\" + name);
    if (protection == ProtectedFolders::Protection::Tree) {
      empty = false;
      continue;
    }
    const Handle& handle = read.subfolders[next++].second;
    // Once something is found, the rest is dropped without descending. A protected subfolder also
    // makes the tree non-empty.
    if (!empty || protection != ProtectedFolders::Protection::None) {
      empty = false;
      reader.Drop(handle);
      continue;
    }
    platform::FolderReadAhead::Read sub = reader.Take(handle);
    // A subfolder that could not be opened makes the tree non-empty.
    empty = sub.folder && Weigh(reader, sub, path + "\\" + name);
  }
  return empty;
}

void EmptyFolderScan::List(const std::string& location, const std::string& name,
                           std::uint64_t groupStart, int& listed) {
  ui::ListRow row;
  row.cells = {name, location};
  row.checked = true;
  row.data = location + "\\" + name;
  row.number = nextRow_++;
  const auto& rows = view_.results.rows();
  // Rows numbered groupStart or higher form the top of the list, and the new row goes just below
  // them. With groupStart 5 and rows numbered 7, 6, 2, row 8 is inserted at index 2.
  const auto below = std::partition_point(
      rows.begin(), rows.end(), [groupStart](const auto& r) { return r.number >= groupStart; });
  view_.results.insertRow(static_cast<int>(below - rows.begin()), std::move(row));
  ++listed;
  // listed counts this call's rows; EmptyFolderCount is the finder's running total.
  ++view_.EmptyFolderCount;
  view_.counter.setVisible(true);
  view_.counter.setText(std::to_string(view_.EmptyFolderCount) + " Folder(s)");
}

bool IsEmptyTree(platform::FileSystem& files, const std::string& path) {
  std::unique_ptr<platform::Folder> folder = platform::OpenFolderWithoutLinks(files, path);
  // A default ProtectedFolders is passed here, so only the default protections are checked.
  return folder && TreeIsEmpty(*folder, path, ProtectedFolders());
}

bool StillThere(platform::FileSystem& files, const std::string& path) {
  platform::FolderOpener folders(files);
  return StillThere(folders, path);
}

bool StillThere(platform::FolderOpener& folders, const std::string& path) {
  auto [parentPath, name] = platform::SplitLastName(path);
  // When SplitLastName yields no last name, the answer is false.
  if (name.empty()) return false;
  platform::Folder* parent = folders.Open(parentPath);
  return parent && parent->Attributes(name).has_value();
}

bool RemoveEmptyTree(platform::FileSystem& files, const std::string& path) {
  platform::FolderOpener folders(files);
  return RemoveEmptyTree(folders, path);
}

bool RemoveEmptyTree(platform::FolderOpener& folders, const std::string& path) {
  auto [parentPath, name] = platform::SplitLastName(path);
  // A path with no last name cannot be removed and returns false.
  if (name.empty()) return false;
  platform::Folder* parent = folders.Open(parentPath);
  if (!parent) return false;
  // Only a folder that stayed is looked up again: looking up a name that is gone can mean
  // reading its whole folder (it may be a short name), once for every row of a long list.
  return RemoveTreeIn(*parent, name) || !parent->Attributes(name).has_value();
}

}  // namespace emptyfolders
