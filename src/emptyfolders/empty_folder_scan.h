#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "emptyfolders/protected_folders.h"
#include "platform/file_system.h"
#include "platform/folder_opener.h"
#include "platform/folder_read_ahead.h"
#include "ui/list_view.h"
#include "ui/status_bar.h"

namespace emptyfolders {

// What the scan reports to the page while it runs.
struct EmptyFolderView {
  ui::ListView& results;
  ui::StatusPane& progress;
  ui::StatusPane& counter;
  std::function<void()> processMessages;
  const bool& stopped;
  std::int32_t& EmptyFolderCount;
};

// Finds the empty folders below a folder in one walk: a folder is empty when no file lies
// anywhere in its tree (hidden files and links count as files) and every folder of it could be
// read. Hidden and system folders are weighed but neither listed nor searched for listing.
// Each folder's empty subfolders are listed as a group in search order, each as soon as its
// walk shows it empty, and a group found deeper stands above its parent's group: an empty A
// holding an empty A1, beside an empty B, lists as A1, A, B. After a Stop the folders being
// walked still complete their groups (the rest of their subfolders is weighed, not searched), so
// the list holds what it would hold had every folder listed its empty subfolders before
// descending. Rows removed from the list during the walk do not upset where later rows go.
// Protected folders are never listed, count as something their parents hold, and those
// protected as whole trees are not even searched. Folders are read ahead of the walk where the
// file system allows (FolderReadAhead); rows and pumping stay on the walk's own thread.
class EmptyFolderScan {
 public:
  EmptyFolderScan(platform::FileSystem& files, EmptyFolderView view,
                  ProtectedFolders protectedFolders = {});

  // Lists the empty subfolders of `path` (a folder at a drive's root, without a trailing
  // backslash) at every depth; returns how many it listed.
  int FindEmptyFolder(const std::string& path);

 private:
  // Walks a visible folder, read, listing its empty visible subfolders; true when its whole
  // tree holds no file.
  bool Walk(platform::FolderReadAhead& reader, platform::FolderReadAhead::Read& read,
            const std::string& path, int& listed);
  // Whether a folder's tree, read, holds no file and no protected folder, without listing
  // anything. What was read ahead below it and is not needed is let go.
  bool Weigh(platform::FolderReadAhead& reader, platform::FolderReadAhead::Read& read,
             const std::string& path) const;
  // Reads one folder for the walk; on any thread.
  std::unique_ptr<platform::FolderReadAhead::Contents> ReadFolder(
      platform::Folder& folder, const std::string& path,
      std::vector<std::string>& subfolders) const;
  // Lists the folder `name` of `location` at the bottom of the group of `location`, whose walk
  // began when `groupStart` was the number of the next row.
  void List(const std::string& location, const std::string& name, std::uint64_t groupStart,
            int& listed);

  platform::FileSystem& files_;
  EmptyFolderView view_;
  ProtectedFolders protected_;
  // Rows are numbered as they are listed (their number). Rows listed after a folder's walk began
  // all stand above the rows that were there before it, so the group's place is found by number
  // whatever rows were removed meanwhile.
  std::uint64_t nextRow_ = 1;
};

// Removes an empty folder tree from the bottom up, folder by folder, as an empty-folder removal
// must: a file found inside (one that came after the scan) is never deleted, and the folders
// holding it stay. Never follows a link. True when the folder is gone (also when it was gone
// already).
bool RemoveEmptyTree(platform::FileSystem& files, const std::string& path);
// The same for one folder after another, each parent opened once for the folders in it.
bool RemoveEmptyTree(platform::FolderOpener& folders, const std::string& path);
// Whether a folder's whole tree holds no file and could be read.
bool IsEmptyTree(platform::FileSystem& files, const std::string& path);
// Whether the entry a real path names is still there: each name exactly as written, never
// through a link.
bool StillThere(platform::FileSystem& files, const std::string& path);
bool StillThere(platform::FolderOpener& folders, const std::string& path);

}  // namespace emptyfolders
