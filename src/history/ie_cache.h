#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_time.h"
#include "platform/url_cache.h"

namespace history {

// The kinds of URL cache entries a search takes in.
enum TFilterOption {
  NORMAL_ENTRY,
  STABLE_ENTRY,
  STICKY_ENTRY,
  COOKIE_ENTRY,
  URLHISTORY_ENTRY,
  TRACK_OFFLINE_ENTRY,
  TRACK_ONLINE_ENTRY,
  SPARSE_ENTRY,
  OCX_ENTRY,
};
using TFilterOptions = std::set<TFilterOption>;

// What a matching entry's URL begins with: nothing asked (every entry), cookies, history entries,
// or the empty text, which takes the cached files.
enum TSearchPattern { spAll, spCookies, spHistory, spUrl };

// One URL cache entry as the program keeps it; times are local date-times (days since 30
// December 1899), 0 when they could not be converted.
struct TEntryInfo {
  std::string SourceUrl;
  std::string LocalFile;
  std::uint32_t EntryType = 0;
  std::uint32_t UseCount = 0;
  std::uint32_t HitRate = 0;
  double LastModified = 0;
  double Expires = 0;
  double LastAccessed = 0;
  double LastSynced = 0;
  std::string HeaderInfo;
  std::string FileExtension;
  std::uint32_t ExemptDelta = 0;
};

class TIECache;
// Raised once per entry a scan finds; setting Cancel ends the scan after it.
using TOnEntryEvent = std::function<void(TIECache& Sender, bool& Cancel)>;

// The program's way into the system's URL cache: searches by URL prefix and entry kind, one
// entry at a time, looks an entry up by URL and deletes entries.
//
// Operations that return a code give 0 on success, 2 while the cache functions cannot be had,
// and otherwise the system's last error (259 at the end of a search).
class TIECache {
 public:
  // The kinds every search of the program takes in: all but stable, sparse and OCX entries.
  static const TFilterOptions kDefaultFilterOptions;

  // Tests once whether the cache functions can be had.
  TIECache(platform::UrlCache& cache, platform::Clock& clock);
  TIECache(const TIECache&) = delete;
  TIECache& operator=(const TIECache&) = delete;

  const TFilterOptions& FilterOptions() const { return filterOptions_; }
  // Also sets FilterMask to the union of the kinds' flags.
  void SetFilterOptions(TFilterOptions options);
  std::uint32_t FilterMask() const { return filterMask_; }

  TSearchPattern SearchPattern = spAll;
  TOnEntryEvent OnEntry;

  // Whether the cache functions can be had. Once they could, that holds for the rest of the
  // run; until then every call tries again.
  bool LibraryFound();
  platform::CacheSearchHandle SearchHandle() const { return searchHandle_; }
  const TEntryInfo& CurrentEntry() const { return currentEntry_; }

  // Raises OnEntry for every entry the search pattern and filter take, in the cache's order.
  void ScanEntries(std::int64_t groupId);
  // Opens a search and loads its first entry into CurrentEntry.
  std::uint32_t OpenEntrySearch(std::int64_t groupId);
  // Loads the open search's next entry into CurrentEntry.
  std::uint32_t AdvanceEntrySearch();
  // Loads the entry of exactly that URL; on failure CurrentEntry stays as it was.
  std::uint32_t LookUpEntry(std::string_view url);
  // Deletes the entry of that URL and empties CurrentEntry; 0 without doing anything while the
  // cache functions cannot be had.
  std::uint32_t RemoveEntry(std::string_view url);
  // Deletes every entry the search pattern and filter take.
  void RemoveMatchingEntries();
  void ResetCurrentEntry();
  // A UTC file time as a local date-time; 0 when it cannot be converted.
  double CacheTimeToLocal(platform::FileTime utc);

 private:
  std::optional<std::string> SearchText() const;
  void CloseSearch();
  void Load(const platform::InternetCacheEntryInfo& entry);

  platform::UrlCache& cache_;
  platform::Clock& clock_;
  TFilterOptions filterOptions_;
  std::uint32_t filterMask_ = 0;
  bool libraryFound_ = false;
  platform::CacheSearchHandle searchHandle_ = 0;
  TEntryInfo currentEntry_;
};

}  // namespace history
