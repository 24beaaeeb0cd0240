#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/url_cache.h"

namespace platform {

// What deleting an entry left to do outside its container: its local file, which goes only
// while its last write is still the one the entry recorded (a file written since is someone
// else's now).
struct LeftLocalFile {
  std::string subfolder;  // empty: the file lies beside index.dat
  std::string name;
  std::uint32_t recordedWrite = 0;  // DOS date (low word) and time (high word), UTC
};

// One URL cache container file (index.dat), in the layout Wine and Windows share, held in
// memory. A file is read only when it passes the checks Wine makes when it opens a container
// (when one fails, Wine deletes the container's whole folder, or makes a file too short anew)
// and its hash tables can be walked; entries are then the hash table slots that hold a URL
// record, in the order Wine walks them, found by URL through an index. Slots that hold
// anything else (free, deleted, redirects, records out of place) are no entries and are left
// as they are.
class UrlCacheIndex {
  struct Checked {};  // only Read makes one

 public:
  UrlCacheIndex(Checked, std::string bytes) : bytes_(std::move(bytes)) {}
  // Null when the bytes cannot be read as above.
  static std::unique_ptr<UrlCacheIndex> Read(std::string bytes);
  // The checks Wine makes when it opens a container: its size, its signature, and its
  // allocation bitmap agreeing with its block counts.
  static bool PassesWineChecks(std::string_view bytes);

  // It stays where it was made: its index views its bytes.
  UrlCacheIndex(const UrlCacheIndex&) = delete;
  UrlCacheIndex& operator=(const UrlCacheIndex&) = delete;

  // Slots are numbered in the order Wine walks them, the hash tables in their chain; a slot
  // keeps its number while the file is read again, as Wine only ever adds tables.
  std::size_t SlotCount() const { return slots_.size(); }
  bool HoldsEntry(std::size_t slot) const { return slots_[slot].entry; }
  // The slot of the entry of exactly that URL.
  std::optional<std::size_t> Find(std::string_view url) const;

  // Of a slot that holds an entry:
  std::string_view Url(std::size_t slot) const;
  std::uint32_t Type(std::size_t slot) const;
  // In use by a program that retrieved its file (ERROR_SHARING_VIOLATION for a deletion).
  bool Locked(std::size_t slot) const;
  // The entry as WinINet gives it, its local file named inside `windowsFolder`, the
  // container's folder.
  InternetCacheEntryInfo Info(std::size_t slot, std::string_view windowsFolder) const;
  // Deletes the entry as Wine does (its slot marked deleted, its blocks freed in the bitmap
  // and the counts, its subfolder's file count and the bytes in use lowered), and zeroes its
  // record, so that nothing of it can be read from the file. Its local file, if it names one
  // that can lie only in the container's own folders, is left to the caller.
  std::optional<LeftLocalFile> Delete(std::size_t slot);

  std::string_view Bytes() const { return bytes_; }

 private:
  struct Slot {
    std::uint32_t at = 0;      // the slot's offset in the file
    std::uint32_t record = 0;  // the entry's record, when it holds one
    bool entry = false;
  };

  bool WalkHashTables();
  bool IsUrlRecord(std::uint32_t record) const;
  std::uint32_t U32(std::size_t at) const;
  void SetU32(std::size_t at, std::uint32_t value);
  std::uint64_t U64(std::size_t at) const;
  void SetU64(std::size_t at, std::uint64_t value);
  // A text of the record at `offset` from its start; empty when there is none or it lies
  // outside the record.
  std::string_view RecordText(std::uint32_t record, std::uint32_t offset) const;
  std::string SubfolderName(std::uint32_t record) const;

  std::string bytes_;
  std::vector<Slot> slots_;
  // Views into bytes_, each taken out before its record is zeroed.
  std::unordered_map<std::string_view, std::size_t> byUrl_;
};

}  // namespace platform
