#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_time.h"

namespace platform {

// The kinds of URL cache entries, as WinINet numbers them.
constexpr std::uint32_t NORMAL_CACHE_ENTRY = 0x00000001;
constexpr std::uint32_t STABLE_CACHE_ENTRY = 0x00000002;
constexpr std::uint32_t STICKY_CACHE_ENTRY = 0x00000004;
constexpr std::uint32_t TRACK_OFFLINE_CACHE_ENTRY = 0x00000010;
constexpr std::uint32_t TRACK_ONLINE_CACHE_ENTRY = 0x00000020;
constexpr std::uint32_t SPARSE_CACHE_ENTRY = 0x00010000;
constexpr std::uint32_t OCX_CACHE_ENTRY = 0x00020000;
constexpr std::uint32_t COOKIE_CACHE_ENTRY = 0x00100000;
constexpr std::uint32_t URLHISTORY_CACHE_ENTRY = 0x00200000;

// The system's error codes the URL cache answers with (GetLastError).
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;
constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr std::uint32_t ERROR_NO_MORE_ITEMS = 259;

// INTERNET_CACHE_ENTRY_INFOA, its texts held by the record itself. A text the entry does not
// have is empty.
struct InternetCacheEntryInfo {
  std::string lpszSourceUrlName;
  std::string lpszLocalFileName;
  std::uint32_t CacheEntryType = 0;
  std::uint32_t dwUseCount = 0;
  std::uint32_t dwHitRate = 0;
  std::uint64_t dwSize = 0;
  FileTime LastModifiedTime = 0;
  FileTime ExpireTime = 0;
  FileTime LastAccessTime = 0;
  FileTime LastSyncTime = 0;
  std::string lpHeaderInfo;  // the stored header bytes, as they are
  std::string lpszFileExtension;
  std::uint32_t dwExemptDelta = 0;
};

// The room an entry takes in a caller's buffer, as WinINet counts it: the record, then each text
// with its terminating zero.
std::uint32_t EntryInfoSize(const InternetCacheEntryInfo& entry);

using CacheSearchHandle = std::uint64_t;  // 0: none
using ModuleHandle = std::uint64_t;       // 0: none

// The system's URL cache (WinINet): the browser's cookies, cached files and history entries.
// Calls that fail tell why through GetLastError. Where a call fills an entry, `size` is the room
// the caller has; with no entry or too little room the call only stores the room the entry needs
// and fails with ERROR_INSUFFICIENT_BUFFER, a search staying where it was.
class UrlCache {
 public:
  virtual ~UrlCache() = default;

  // The availability test: the library by name, and a function of it by name.
  virtual ModuleHandle LoadLibraryA(std::string_view name) = 0;
  virtual bool GetProcAddress(ModuleHandle module, std::string_view name) = 0;

  // Opens a search and gives its first entry: the entries whose URL begins with `searchPattern`
  // (every entry when nullopt) and whose type shares a bit with `filter`. 0 when none does
  // (ERROR_NO_MORE_ITEMS) or the search cannot be made.
  virtual CacheSearchHandle FindFirstUrlCacheEntryExA(
      const std::optional<std::string>& searchPattern, std::uint32_t flags, std::uint32_t filter,
      std::int64_t groupId, InternetCacheEntryInfo* entry, std::uint32_t* size) = 0;
  // The search's next entry; false at its end (ERROR_NO_MORE_ITEMS).
  virtual bool FindNextUrlCacheEntryExA(CacheSearchHandle search, InternetCacheEntryInfo* entry,
                                        std::uint32_t* size) = 0;
  virtual bool FindCloseUrlCache(CacheSearchHandle search) = 0;
  // The entry of exactly that URL; ERROR_FILE_NOT_FOUND when there is none.
  virtual bool GetUrlCacheEntryInfoExA(std::string_view url, InternetCacheEntryInfo* entry,
                                       std::uint32_t* size) = 0;
  // Deletes the entry of exactly that URL and its local file; ERROR_FILE_NOT_FOUND when there is
  // none.
  virtual bool DeleteUrlCacheEntry(std::string_view url) = 0;
  virtual std::uint32_t GetLastError() = 0;
};

}  // namespace platform
