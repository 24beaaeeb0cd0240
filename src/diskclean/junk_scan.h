#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/folder_read_ahead.h"
#include "platform/wildcard.h"
#include "ui/list_view.h"
#include "ui/status_bar.h"

namespace diskclean {

// Whole KB rounded up: (size + 1023) / 1024.
std::int64_t SizeKB(std::uint64_t size);
// The list's size text: (size + 1023) / 1024 rounded to a whole number, thousands grouped,
// right-aligned in ten characters, then "KB" ("         3KB").
std::string DisplaySize(std::uint64_t size, std::string_view separator = ",");
// The Summary's size: a KB sum in megabytes with three decimals ("%.3f"), whatever the C
// library's locale, with the user's decimal separator: 1,536 KB are "1.500".
std::string Megabytes(std::int64_t kb, std::string_view decimalSeparator = ".");

// What a junk scan reports to the page while it runs.
struct JunkScanView {
  ui::ListView& results;
  ui::StatusPane& progress;
  // The counters of files and KB found; the 1-Click window shows none.
  ui::StatusPane* fileCounter;
  ui::StatusPane* sizeCounter;
  // Lets pending window messages run; a Stop click arrives here.
  std::function<void()> processMessages;
  const bool& stopped;
  // Groups the digits of the size column (the user's separator).
  std::string thousandSeparator = ",";
};

// Lists the files whose names match the masks, folder by folder, depth first. Each folder is
// read once and every mask is matched against that one listing; the rows come out as if each
// mask had been searched for in turn: grouped by mask in mask order, a file matched by two
// masks listed twice. Folders are read and matched ahead of the walk where the file system
// allows (FolderReadAhead); rows, counters and pumping stay on the walk's own thread, in its
// order. Rows show names and folders in lower case and remember the real path
// (their data) and the size (their number). A link to a folder is never listed; a link to a file
// is, and deleting it removes the link only.
class JunkScan {
 public:
  JunkScan(platform::FileSystem& files, const std::vector<std::string>& masks, JunkScanView view);

  // Scans a drive root ("c:\") or a folder and everything below it.
  void ScanDisk(const std::string& path);
  // Scans the drives checked in a drive list, top to bottom, by their marks at this moment;
  // CD-ROM drives are left out.
  void ScanDrives(const ui::ListView& driveList, platform::Drives& drives);

  std::int32_t FoundFileCount = 0;
  std::int64_t FoundSizeKB = 0;

 private:
  void ScanFolder(platform::FolderReadAhead& reader,
                  const platform::FolderReadAhead::Handle& folder, const std::string& shownPath,
                  const std::string& realPath);
  // Matches one folder's entries against the masks; on any thread.
  std::unique_ptr<platform::FolderReadAhead::Contents> ReadFolder(
      platform::Folder& folder, std::vector<std::string>& subfolders) const;

  platform::FileSystem& files_;
  std::vector<platform::WildcardPattern> masks_;
  JunkScanView view_;
};

}  // namespace diskclean
