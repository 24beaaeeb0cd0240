/*
 * Finds junk files for the Disk Cleaner. ScanDrives walks the checked drive rows, and ScanDisk
 * opens each root without following links. A FolderReadAhead reads the folders through ReadFolder,
 * while ScanFolder recurses depth-first, appends one result row per match and keeps the file and
 * size totals. Between folders ScanFolder pumps messages and checks the shared stopped flag, so a
 * Stop click ends the walk. SizeKB, DisplaySize and Megabytes give sizes as counted, shown and
 * summarised.
 */
#include "diskclean/junk_scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "diskclean/drive_inventory.h"
#include "platform/text.h"

namespace diskclean {

std::int64_t SizeKB(std::uint64_t size) {
  // Rounds up: 0 bytes give 0, 1 to 1,024 bytes give 1, and 1,025 bytes give 2.
  return static_cast<std::int64_t>((size + 1023) / 1024);
}

std::string DisplaySize(std::uint64_t size, std::string_view separator) {
  double kb = (static_cast<double>(size) + 1023.0) / 1024.0;
  std::string grouped =
      platform::GroupThousands(static_cast<std::uint64_t>(std::floor(kb + 0.5)), separator);
  // Padded on the left to ten characters so the sizes line up: "1,234" gets five spaces before it
  // and "KB" after it, with no space between.
  if (grouped.size() < 10) grouped.insert(0, 10 - grouped.size(), ' ');
  return grouped + "KB";
}

std::string Megabytes(std::int64_t kb, std::string_view decimalSeparator) {
  char digits[64];
  const auto written = std::to_chars(digits, digits + sizeof digits,
                                     static_cast<double>(kb) / 1024.0, std::chars_format::fixed, 3);
  std::string text(digits, written.ptr);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

JunkScan::JunkScan(platform::FileSystem& files, const std::vector<std::string>& masks,
                   JunkScanView view)
    : files_(files), view_(std::move(view)) {
  masks_.reserve(masks.size());
  // Each mask string becomes a masks_ element once, and ReadFolder reuses them for every entry.
  for (const std::string& mask : masks) masks_.emplace_back(mask);
}

namespace {

// What one folder holds for the scan: the entries that match, and which masks each matched.
struct Matches : platform::FolderReadAhead::Contents {
  struct File {
    std::string name;
    std::uint64_t size;
    // A link, which may lead to a folder.
    bool link;
  };
  std::vector<File> files;
  // (mask, file) in the order the masks would have found them: by mask, then listing order.
  std::vector<std::pair<std::size_t, std::size_t>> found;
};

}  // namespace

void JunkScan::ScanDisk(const std::string& path) {
  if (view_.stopped) return;
  std::unique_ptr<platform::Folder> folder = platform::OpenFolderWithoutLinks(files_, path);
  // A root that cannot be opened still shows on the status line before the next drive.
  if (!folder) {
    view_.progress.setText("Scanning " + platform::ToLowerAscii(path) + " ...");
    return;
  }
  platform::FolderReadAhead reader(
      files_, [this](platform::Folder& read, const std::string&, std::vector<std::string>& subs) {
        return ReadFolder(read, subs);
      });
  ScanFolder(reader, reader.Start(std::move(folder), path), platform::ToLowerAscii(path), path);
}

void JunkScan::ScanDrives(const ui::ListView& driveList, platform::Drives& drives) {
  // The marks may change while messages run between folders; each row is read as it comes.
  for (int i = 0; i < driveList.rowCount() && !view_.stopped; ++i) {
    if (!driveList.checked(i)) continue;
    const std::string root = std::string(1, DriveLetterOf(driveList.row(i).cells[0])) + ":\\";
    // The type is asked again here, so a CD drive is skipped even when its row is checked.
    if (drives.GetDriveTypeA(root) == platform::DRIVE_CDROM) continue;
    ScanDisk(root);
  }
}

std::unique_ptr<platform::FolderReadAhead::Contents> JunkScan::ReadFolder(
    platform::Folder& folder, std::vector<std::string>& subfolders) const {
  auto matches = std::make_unique<Matches>();
  folder.List([&](const platform::FolderEntry& entry) {
    if (entry.isFolder()) {
      subfolders.emplace_back(entry.name());
      return true;
    }
    // Attributes are read once, at the first mask that matches; an entry that no mask matches is
    // never weighed.
    bool weighed = false;
    for (std::size_t i = 0; i < masks_.size(); ++i) {
      if (!masks_[i].Matches(entry.name())) continue;
      if (!weighed) {
        // A directory link carries the folder bit; folders are never junk.
        const std::uint32_t attributes = entry.attributes();
        // Returning true drops this entry but keeps the listing going.
        if (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) return true;
        matches->files.push_back({std::string(entry.name()), entry.size(),
                                  (attributes & platform::FILE_ATTRIBUTE_REPARSE_POINT) != 0});
        weighed = true;
      }
      // A file that matches two masks gets two pairs, so it shows as two rows.
      matches->found.emplace_back(i, matches->files.size() - 1);
    }
    return true;
  });
  // As if each mask had been searched for in turn.
  std::stable_sort(matches->found.begin(), matches->found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return matches;
}

void JunkScan::ScanFolder(platform::FolderReadAhead& reader,
                          const platform::FolderReadAhead::Handle& folder,
                          const std::string& shownPath, const std::string& realPath) {
  platform::FolderReadAhead::Read read = reader.Take(folder);
  if (!read.folder || view_.stopped) return;
  view_.progress.setText("Scanning " + shownPath + " ...");
  view_.processMessages();
  // Messages run just above, so a Stop click lands between folders; stopped is checked again
  // before any row is added.
  if (view_.stopped) return;

  // Shown paths are lower-cased for the list; real paths keep their case for OpenFolder and for
  // the row data used to delete.
  const std::string shownFolder = platform::AddTrailingBackslash(shownPath);
  const std::string realFolder = platform::AddTrailingBackslash(realPath);
  auto& matches = static_cast<Matches&>(*read.contents);
  if (!matches.found.empty()) {
    // A symbolic link is opened as a folder, which follows it (a link to a file cannot be opened
    // so): a link that leads to a folder is a folder to the user.
    std::vector<bool> leadsToFolder(matches.files.size(), false);
    for (std::size_t i = 0; i < matches.files.size(); ++i) {
      leadsToFolder[i] =
          matches.files[i].link && files_.OpenFolder(realFolder + matches.files[i].name) != nullptr;
    }
    std::vector<ui::ListRow> rows;
    rows.reserve(matches.found.size());
    for (const auto& [mask, index] : matches.found) {
      if (leadsToFolder[index]) continue;
      const Matches::File& file = matches.files[index];
      ui::ListRow row;
      row.cells = {platform::ToLowerAscii(file.name),
                   DisplaySize(file.size, view_.thousandSeparator), shownFolder};
      row.checked = true;
      row.data = realFolder + file.name;
      row.number = file.size;
      rows.push_back(std::move(row));
      // The totals run across all drives of one scan, and the counters show the running values.
      ++FoundFileCount;
      FoundSizeKB += SizeKB(file.size);
    }
    if (!rows.empty()) {
      // A folder's rows are appended in one call, at the end of the list.
      view_.results.insertRows(view_.results.rowCount(), std::move(rows));
      if (view_.fileCounter) {
        view_.fileCounter->setVisible(true);
        view_.fileCounter->setText(std::to_string(FoundFileCount) + " File(s)");
      }
      if (view_.sizeCounter) {
        view_.sizeCounter->setVisible(true);
        view_.sizeCounter->setText(std::to_string(FoundSizeKB) + " KB");
      }
    }
  }

  for (const auto& [name, sub] : read.subfolders) {
    if (view_.stopped) return;
    ScanFolder(reader, sub, shownFolder + platform::ToLowerAscii(name), realFolder + name);
  }
}

}  // namespace diskclean
