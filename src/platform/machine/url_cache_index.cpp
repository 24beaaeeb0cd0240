/*
 * Reads and edits an index.dat held whole in `bytes_`. Read first applies PassesWineChecks (size,
 * signature, capacity, bitmap), then WalkHashTables follows the table chain, validating each table
 * and each URL record and filling `slots_` and `byUrl_`. The accessors decode little-endian fields
 * at fixed offsets from a slot's record. Delete updates the slot, the bitmap and the counters,
 * then zeroes the record. `byUrl_` keys are views into `bytes_`, so a key is removed before its
 * record is zeroed, and `bytes_` is only changed in place, never resized.
 */
#include "platform/machine/url_cache_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/file_time.h"

namespace platform {

namespace {

// The header.
constexpr std::size_t kFileSize = 0x1C;
constexpr std::size_t kFirstHashTable = 0x20;
constexpr std::size_t kCapacity = 0x24;  // in blocks
constexpr std::size_t kBlocksInUse = 0x28;
constexpr std::size_t kBytesInUse = 0x38;
constexpr std::size_t kStickyBytesInUse = 0x40;
constexpr std::size_t kSubfolderCount = 0x48;
constexpr std::size_t kSubfolders = 0x4C;  // {u32 file count, char name[8]} each
constexpr std::size_t kSubfolderSize = 12;
constexpr std::size_t kMaxSubfolders = 32;
constexpr std::size_t kBitmap = 0x250;
// Block n starts at 0x4000 + n * 128; block 3, for example, is at 0x4180.
constexpr std::size_t kBlocksStart = 0x4000;  // where the bitmap ends and block 0 begins
constexpr std::size_t kBlockSize = 128;
// 0x8000 is the size of a file with 128 blocks: 0x4000 + 128 * 128.
constexpr std::size_t kMinimumFileSize = 0x8000;
// One bitmap bit per block: (0x4000 - 0x250) * 8 = 126336 blocks at most.
constexpr std::size_t kMaxBlocks = (kBlocksStart - kBitmap) * 8;

// Both signatures are 28 bytes including their NUL and are compared as the file's whole first 28
// bytes.
constexpr std::string_view kWineSignature{"WINE URLCache Ver 0.2012001\0", 28};
constexpr std::string_view kWindowsSignature{"Client UrlCache MMF Ver 5.2\0", 28};

// A hash table: "HASH", its block count, the next table, a sequence number, then its slots of
// {key, record offset}. The key's low bits tell what the slot holds.
constexpr std::size_t kTableBlocks = 4;
constexpr std::size_t kNextTable = 8;
constexpr std::size_t kSlots = 0x10;
constexpr std::size_t kSlotsPerTable = 448;
constexpr std::size_t kSlotSize = 8;
// The low six bits of a slot's key give its state; the rest belong to the hash.
constexpr std::uint32_t kSlotStateBits = 0x3F;
constexpr std::uint32_t kSlotUrl = 0;
constexpr std::uint32_t kSlotLocked = 2;
constexpr std::uint32_t kSlotDeleted = 1;

// A URL record, offsets from its start.
constexpr std::size_t kRecordBlocks = 0x04;
constexpr std::size_t kModified = 0x08;
constexpr std::size_t kAccessed = 0x10;
constexpr std::size_t kExpires = 0x18;  // DOS date, then time
constexpr std::size_t kSize = 0x20;
constexpr std::size_t kExemptDelta = 0x2C;
constexpr std::size_t kUrlOffset = 0x34;
constexpr std::size_t kSubfolderIndex = 0x38;  // a byte; kNoSubfolder for none
constexpr std::size_t kLocalNameOffset = 0x3C;
constexpr std::size_t kEntryType = 0x40;
constexpr std::size_t kHeaderOffset = 0x44;
constexpr std::size_t kHeaderSize = 0x48;
constexpr std::size_t kExtensionOffset = 0x4C;
constexpr std::size_t kSynced = 0x50;  // DOS date, then time
constexpr std::size_t kHits = 0x54;
constexpr std::size_t kUses = 0x58;
constexpr std::size_t kLocalFileWritten = 0x5C;  // DOS date, then time
constexpr std::size_t kRecordHead = 0x60;
constexpr unsigned char kNoSubfolder = 0xFE;

// The low word is the DOS date and the high word the time. Zero means no time, and a conversion
// that fails also gives 0.
FileTime DosTimeOf(std::uint32_t dateAndTime) {
  FileTime time = 0;
  if (dateAndTime == 0) return 0;
  if (!DosDateTimeToFileTime(static_cast<std::uint16_t>(dateAndTime),
                             static_cast<std::uint16_t>(dateAndTime >> 16), &time)) {
    return 0;
  }
  return time;
}

// A name that can only be a file inside the folder it is joined to.
bool IsPlainName(std::string_view name) {
  // Rejects both path separators, a drive colon and an embedded NUL, so joining the name to a
  // folder cannot leave that folder.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Little-endian: the bytes 78 56 34 12 read as 0x12345678. There is no bounds check, so callers
  // keep `at + 4` within the bytes.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::uint32_t UrlCacheIndex::U32(std::size_t at) const {
  return ReadU32(Bytes(), at);
}

void UrlCacheIndex::SetU32(std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
}

std::uint64_t UrlCacheIndex::U64(std::size_t at) const {
  // The low word comes first, as the file stores 64-bit values.
  return U32(at) | static_cast<std::uint64_t>(U32(at + 4)) << 32;
}

void UrlCacheIndex::SetU64(std::size_t at, std::uint64_t value) {
  SetU32(at, static_cast<std::uint32_t>(value));
  SetU32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

bool UrlCacheIndex::PassesWineChecks(std::string_view bytes) {
  // The size must fit the 32-bit size field.
  if (bytes.size() < kMinimumFileSize || bytes.size() > 0xFFFFFFFFu) return false;
  const std::string_view signature = bytes.substr(0, kWineSignature.size());
  if (signature != kWineSignature && signature != kWindowsSignature) return false;
  const std::uint32_t capacity = ReadU32(bytes, kCapacity);
  // For example, a capacity of 128 blocks requires both the size and the size field to equal
  // 0x4000 + 128 * 128 = 0x8000.
  if (ReadU32(bytes, kFileSize) != bytes.size() || capacity > kMaxBlocks ||
      bytes.size() != kBlocksStart + std::size_t{capacity} * kBlockSize) {
    return false;
  }
  // Every block in use has its bit, and no bit lies past the capacity.
  std::size_t set = 0;
  for (std::size_t at = kBitmap; at < kBlocksStart; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const std::size_t first = (at - kBitmap) * 8;
    // Only the byte that straddles the capacity, or lies past it, is checked. With capacity 130,
    // the byte for blocks 128 to 135 has valid = 2 and must have bits 2 to 7 clear; bytes wholly
    // past the capacity must be zero.
    if (first + 8 > capacity) {
      const std::size_t valid = first >= capacity ? 0 : capacity - first;
      if ((byte >> valid) != 0) return false;
    }
    set += static_cast<std::size_t>(std::popcount(byte));
  }
  // The set bits counted over the whole bitmap must equal the stored count of blocks in use.
  return set == ReadU32(bytes, kBlocksInUse);
}

std::unique_ptr<UrlCacheIndex> UrlCacheIndex::Read(std::string bytes) {
  if (!PassesWineChecks(bytes)) return nullptr;
  auto index = std::make_unique<UrlCacheIndex>(Checked{}, std::move(bytes));
  // A broken table chain rejects the whole file, even after the size and bitmap checks passed.
  if (!index->WalkHashTables()) return nullptr;
  return index;
}

bool UrlCacheIndex::IsUrlRecord(std::uint32_t record) const {
  const std::size_t size = bytes_.size();
  // A record must start on a block boundary, have its head inside the file and carry the "URL "
  // tag.
  if (record < kBlocksStart || (record - kBlocksStart) % kBlockSize != 0 ||
      std::size_t{record} + kRecordHead > size || std::memcmp(&bytes_[record], "URL ", 4) != 0) {
    return false;
  }
  const std::uint32_t blocks = U32(record + kRecordBlocks);
  // The record's block count must be non-zero and stay inside the file.
  if (blocks == 0 || blocks > (size - record) / kBlockSize) return false;
  const std::uint32_t url = U32(record + kUrlOffset);
  const std::size_t end = std::size_t{blocks} * kBlockSize;
  // The URL must start after the head and be NUL-terminated inside the record, so Url can never
  // read past it.
  return url >= kRecordHead && url < end &&
         std::memchr(&bytes_[record + url], 0, end - url) != nullptr;
}

bool UrlCacheIndex::WalkHashTables() {
  const std::size_t size = bytes_.size();
  // Its slots fill most of a table; the table itself says how many blocks it takes.
  const std::size_t slotBlocks =
      (kSlots + kSlotsPerTable * kSlotSize + kBlockSize - 1) / kBlockSize;
  struct Table {
    std::uint32_t at;
    std::size_t blocks;
  };
  std::vector<Table> tables;
  for (std::uint32_t at = U32(kFirstHashTable); at != 0; at = U32(at + kNextTable)) {
    // More tables than the file holds would mean the chain loops.
    if (tables.size() == size / (slotBlocks * kBlockSize) || at < kBlocksStart ||
        (at - kBlocksStart) % kBlockSize != 0 || std::size_t{at} + kSlots > size ||
        std::memcmp(&bytes_[at], "HASH", 4) != 0) {
      return false;
    }
    const std::size_t blocks = U32(at + kTableBlocks);
    // A table must cover at least its slots and end inside the file.
    if (blocks < slotBlocks || blocks > (size - at) / kBlockSize) return false;
    tables.push_back({at, blocks});
  }
  // A record is an entry only where its blocks are its own: deleting it zeroes them.
  std::vector<bool> claimed((size - kBlocksStart) / kBlockSize);
  auto claim = [&claimed](std::size_t first, std::size_t count) {
    // Claiming fails when any block is already owned. Overlapping tables reject the file, while a
    // record overlapping an earlier one is simply not an entry.
    if (std::find(claimed.begin() + first, claimed.begin() + first + count, true) !=
        claimed.begin() + first + count) {
      return false;
    }
    std::fill_n(claimed.begin() + first, count, true);
    return true;
  };
  for (const Table& table : tables) {
    if (!claim((table.at - kBlocksStart) / kBlockSize, table.blocks)) return false;
  }
  for (const Table& table : tables) {
    for (std::size_t i = 0; i < kSlotsPerTable; ++i) {
      Slot slot;
      slot.at = static_cast<std::uint32_t>(table.at + kSlots + i * kSlotSize);
      const std::uint32_t state = U32(slot.at) & kSlotStateBits;
      slot.record = U32(slot.at + 4);
      // Short-circuit order matters: blocks are claimed only for a slot in URL or locked state
      // whose record passed IsUrlRecord.
      slot.entry =
          (state == kSlotUrl || state == kSlotLocked) && IsUrlRecord(slot.record) &&
          claim((slot.record - kBlocksStart) / kBlockSize, U32(slot.record + kRecordBlocks));
      slots_.push_back(slot);
      // The first of two entries of one URL is the one found, as a walk finds it first.
      if (slot.entry) byUrl_.emplace(Url(slots_.size() - 1), slots_.size() - 1);
    }
  }
  return true;
}

std::optional<std::size_t> UrlCacheIndex::Find(std::string_view url) const {
  // An exact, case-sensitive byte comparison with the stored URL.
  auto found = byUrl_.find(url);
  if (found == byUrl_.end()) return std::nullopt;
  return found->second;
}

std::string_view UrlCacheIndex::RecordText(std::uint32_t record, std::uint32_t offset) const {
  const std::size_t end = std::size_t{U32(record + kRecordBlocks)} * kBlockSize;
  // Offset 0 means the record has no such text. Text without a NUL inside the record is cut at the
  // record's end.
  if (offset == 0 || offset >= end) return {};
  const char* start = &bytes_[record + offset];
  const void* zero = std::memchr(start, 0, end - offset);
  return {start, zero ? static_cast<const char*>(zero) - start : end - offset};
}

std::string_view UrlCacheIndex::Url(std::size_t slot) const {
  const std::uint32_t record = slots_[slot].record;
  return RecordText(record, U32(record + kUrlOffset));
}

std::uint32_t UrlCacheIndex::Type(std::size_t slot) const {
  return U32(slots_[slot].record + kEntryType);
}

bool UrlCacheIndex::Locked(std::size_t slot) const {
  const Slot& held = slots_[slot];
  // A locked slot whose use count is zero is not treated as locked, so it can be deleted.
  return (U32(held.at) & kSlotStateBits) == kSlotLocked && U32(held.record + kUses) > 0;
}

std::string UrlCacheIndex::SubfolderName(std::uint32_t record) const {
  const auto index = static_cast<unsigned char>(bytes_[record + kSubfolderIndex]);
  // An index past the stored count, or past 32, gives an empty name; kNoSubfolder (0xFE) always
  // does.
  if (index >= std::min<std::size_t>(U32(kSubfolderCount), kMaxSubfolders)) return {};
  const char* name = &bytes_[kSubfolders + index * kSubfolderSize + 4];
  // Subfolder names fill up to 8 bytes and need no terminating NUL.
  return std::string(name, strnlen(name, 8));
}

InternetCacheEntryInfo UrlCacheIndex::Info(std::size_t slot, std::string_view windowsFolder) const {
  const std::uint32_t record = slots_[slot].record;
  InternetCacheEntryInfo info;
  info.lpszSourceUrlName = Url(slot);
  // With folder W, subfolder S and name N the result is W\S\N, or W\N when there is no subfolder;
  // with no name, no local file is given.
  if (std::string_view name = RecordText(record, U32(record + kLocalNameOffset)); !name.empty()) {
    info.lpszLocalFileName = windowsFolder;
    if (std::string subfolder = SubfolderName(record); !subfolder.empty()) {
      info.lpszLocalFileName += '\\' + subfolder;
    }
    info.lpszLocalFileName += '\\';
    info.lpszLocalFileName += name;
  }
  info.CacheEntryType = U32(record + kEntryType);
  info.dwUseCount = U32(record + kUses);
  info.dwHitRate = U32(record + kHits);
  info.dwSize = U64(record + kSize);
  info.LastModifiedTime = U64(record + kModified);
  // Expiry and sync times are stored as DOS times and converted; the other times are stored as
  // 64-bit file times.
  info.ExpireTime = DosTimeOf(U32(record + kExpires));
  info.LastAccessTime = U64(record + kAccessed);
  info.LastSyncTime = DosTimeOf(U32(record + kSynced));
  const std::size_t end = std::size_t{U32(record + kRecordBlocks)} * kBlockSize;
  const std::uint32_t header = U32(record + kHeaderOffset);
  const std::uint32_t headerSize = U32(record + kHeaderSize);
  // The header is copied only when it lies wholly inside the record; the size check is written as
  // a subtraction so that it cannot overflow.
  if (header != 0 && header < end && headerSize <= end - header) {
    info.lpHeaderInfo.assign(&bytes_[record + header], headerSize);
  }
  info.lpszFileExtension = RecordText(record, U32(record + kExtensionOffset));
  info.dwExemptDelta = U32(record + kExemptDelta);
  return info;
}

std::optional<LeftLocalFile> UrlCacheIndex::Delete(std::size_t slot) {
  Slot& held = slots_[slot];
  const std::uint32_t record = held.record;
  const std::uint32_t blocks = U32(record + kRecordBlocks);
  // The whole key word becomes the deleted state, which also clears its hash bits.
  SetU32(held.at, kSlotDeleted);

  // Only bits that were set are counted off, so the bitmap and the count keep agreeing.
  const std::size_t first = (record - kBlocksStart) / kBlockSize;
  std::uint32_t freed = 0;
  for (std::size_t block = first; block < first + blocks; ++block) {
    char& byte = bytes_[kBitmap + block / 8];
    const auto bit = static_cast<char>(1 << (block % 8));
    if ((byte & bit) != 0) ++freed;
    byte = static_cast<char>(byte & ~bit);
  }
  // The count is clamped at zero, so a bitmap that had fewer bits set than expected cannot wrap
  // the count around.
  SetU32(kBlocksInUse, U32(kBlocksInUse) - std::min(freed, U32(kBlocksInUse)));

  const auto subfolder = static_cast<unsigned char>(bytes_[record + kSubfolderIndex]);
  const std::size_t subfolders = std::min<std::size_t>(U32(kSubfolderCount), kMaxSubfolders);
  if (subfolder < subfolders) {
    const std::size_t count = kSubfolders + subfolder * kSubfolderSize;
    // The subfolder's file count never goes below zero.
    if (U32(count) > 0) SetU32(count, U32(count) - 1);
  }
  const std::size_t inUse =
      (U32(record + kEntryType) & STICKY_CACHE_ENTRY) != 0 ? kStickyBytesInUse : kBytesInUse;
  SetU64(inUse, U64(inUse) - std::min(U64(record + kSize), U64(inUse)));

  std::optional<LeftLocalFile> left;
  const std::string_view name = RecordText(record, U32(record + kLocalNameOffset));
  const std::string folder = SubfolderName(record);
  // A subfolder index that is out of range but is not kNoSubfolder gives an empty folder name,
  // which fails IsPlainName, so no file is left for the caller. With kNoSubfolder, the file lies
  // beside index.dat.
  if (IsPlainName(name) && (subfolder == kNoSubfolder || IsPlainName(folder))) {
    left = LeftLocalFile{folder, std::string(name), U32(record + kLocalFileWritten)};
  }

  // Erased before the record is zeroed, since the key views the record's bytes. It is erased only
  // when it points at this slot, because a second entry with the same URL never owns the key.
  auto indexed = byUrl_.find(Url(slot));
  if (indexed != byUrl_.end() && indexed->second == slot) byUrl_.erase(indexed);
  std::fill_n(bytes_.begin() + record, std::size_t{blocks} * kBlockSize, '\0');
  held.entry = false;
  return left;
}

}  // namespace platform
