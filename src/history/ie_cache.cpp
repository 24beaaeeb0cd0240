/*
 * Wraps the system's URL cache. The constructor computes the filter mask and makes a first try at
 * the cache functions. Searches keep one open handle and one current entry. OpenEntrySearch must
 * come before AdvanceEntrySearch, and CloseSearch ends the search. Each find or lookup asks the
 * cache twice, first for the size and then for the entry, and Load turns the entry into TEntryInfo
 * with local times. ScanEntries and RemoveMatchingEntries are the loops built on these steps.
 */
#include "history/ie_cache.h"

#include <utility>

#include "platform/error.h"

namespace history {

namespace {

// This code is returned while the cache functions cannot be had.
constexpr std::uint32_t kNotAvailable = platform::ERROR_FILE_NOT_FOUND;

std::uint32_t FlagOf(TFilterOption option) {
  switch (option) {
    case NORMAL_ENTRY:
      return platform::NORMAL_CACHE_ENTRY;
    case STABLE_ENTRY:
      return platform::STABLE_CACHE_ENTRY;
    case STICKY_ENTRY:
      return platform::STICKY_CACHE_ENTRY;
    case COOKIE_ENTRY:
      return platform::COOKIE_CACHE_ENTRY;
    case URLHISTORY_ENTRY:
      return platform::URLHISTORY_CACHE_ENTRY;
    case TRACK_OFFLINE_ENTRY:
      return platform::TRACK_OFFLINE_CACHE_ENTRY;
    case TRACK_ONLINE_ENTRY:
      return platform::TRACK_ONLINE_CACHE_ENTRY;
    case SPARSE_ENTRY:
      return platform::SPARSE_CACHE_ENTRY;
    case OCX_ENTRY:
      return platform::OCX_CACHE_ENTRY;
  }
  // A value outside the enumeration adds no flag to the mask.
  return 0;
}

// The functions the test asks wininet.dll for.
constexpr const char* kCacheFunctions[] = {
    "FindFirstUrlCacheGroup", "FindNextUrlCacheGroup", "GetUrlCacheGroupAttributeA",
    "SetUrlCacheGroupAttributeA", "FindFirstUrlCacheEntryExA"};

// The header bytes up to the first zero.
std::string HeaderText(const std::string& header) {
  // Without a zero byte find gives npos and the whole header is kept: "abc\0def" gives "abc",
  // "abc" stays "abc".
  return header.substr(0, header.find('\0'));
}

}  // namespace

const TFilterOptions TIECache::kDefaultFilterOptions = {NORMAL_ENTRY,        STICKY_ENTRY,
                                                        COOKIE_ENTRY,        URLHISTORY_ENTRY,
                                                        TRACK_OFFLINE_ENTRY, TRACK_ONLINE_ENTRY};

TIECache::TIECache(platform::UrlCache& cache, platform::Clock& clock)
    : cache_(cache), clock_(clock) {
  // The mask is computed here so a search works even if SetFilterOptions is never called. Only the
  // success of LibraryFound is kept, in libraryFound_.
  SetFilterOptions(kDefaultFilterOptions);
  LibraryFound();
}

void TIECache::SetFilterOptions(TFilterOptions options) {
  filterOptions_ = std::move(options);
  // The mask is rebuilt from zero, so kinds dropped from the set also leave the mask:
  // {NORMAL_ENTRY, COOKIE_ENTRY} gives NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY.
  filterMask_ = 0;
  for (TFilterOption option : filterOptions_) filterMask_ |= FlagOf(option);
}

bool TIECache::LibraryFound() {
  // Only success is remembered. A failed test returns early before libraryFound_ is set, so the
  // next call tests again.
  if (libraryFound_) return true;
  try {
    const platform::ModuleHandle wininet = cache_.LoadLibraryA("wininet.dll");
    // A zero handle means the library did not load, and every listed function must also resolve
    // before the cache counts as available.
    if (wininet == 0) return false;
    for (const char* function : kCacheFunctions) {
      if (!cache_.GetProcAddress(wininet, function)) return false;
    }
  } catch (const platform::Error&) {
    // A test that fails on its way counts as not available, and is made again next time.
    return false;
  }
  libraryFound_ = true;
  return true;
}

std::optional<std::string> TIECache::SearchText() const {
  switch (SearchPattern) {
    // spAll passes no text at all, which differs from spUrl's empty text.
    case spAll:
      return std::nullopt;
    case spCookies:
      return "Cookie:";
    case spHistory:
      return "Visited:";
    case spUrl:
      return "";
  }
  return std::nullopt;
}

std::uint32_t TIECache::OpenEntrySearch(std::int64_t groupId) {
  if (!LibraryFound()) return kNotAvailable;
  // The handle is cleared first, so a failed open leaves 0 for CloseSearch.
  searchHandle_ = 0;
  const std::optional<std::string> text = SearchText();
  // The first call only tells the room the entry needs.
  std::uint32_t size = 0;
  cache_.FindFirstUrlCacheEntryExA(text, 0, filterMask_, groupId, nullptr, &size);
  platform::InternetCacheEntryInfo entry;
  // The second call gets the size the first one reported.
  searchHandle_ = cache_.FindFirstUrlCacheEntryExA(text, 0, filterMask_, groupId, &entry, &size);
  // A zero handle means the search did not open; the system's last error is returned, and
  // CurrentEntry is left as it was.
  if (searchHandle_ == 0) return cache_.GetLastError();
  Load(entry);
  return 0;
}

std::uint32_t TIECache::AdvanceEntrySearch() {
  if (!LibraryFound()) return kNotAvailable;
  std::uint32_t size = 0;
  cache_.FindNextUrlCacheEntryExA(searchHandle_, nullptr, &size);
  platform::InternetCacheEntryInfo entry;
  if (!cache_.FindNextUrlCacheEntryExA(searchHandle_, &entry, &size)) {
    return cache_.GetLastError();
  }
  Load(entry);
  return 0;
}

std::uint32_t TIECache::LookUpEntry(std::string_view url) {
  if (!LibraryFound()) return kNotAvailable;
  std::uint32_t size = 0;
  cache_.GetUrlCacheEntryInfoExA(url, nullptr, &size);
  platform::InternetCacheEntryInfo entry;
  // On failure Load is skipped, which is why CurrentEntry keeps the previous entry.
  if (!cache_.GetUrlCacheEntryInfoExA(url, &entry, &size)) return cache_.GetLastError();
  Load(entry);
  return 0;
}

std::uint32_t TIECache::RemoveEntry(std::string_view url) {
  if (!LibraryFound()) return 0;
  if (!cache_.DeleteUrlCacheEntry(url)) return cache_.GetLastError();
  // The current entry is emptied only after a successful delete.
  ResetCurrentEntry();
  return 0;
}

void TIECache::ScanEntries(std::int64_t groupId) {
  if (!LibraryFound()) return;
  bool Cancel = false;
  std::uint32_t code = OpenEntrySearch(groupId);
  // Each entry is raised right after it is loaded. A handler that sets Cancel stops the loop
  // before the next advance.
  if (code == 0 && OnEntry) OnEntry(*this, Cancel);
  // Any non-zero code ends the loop, the end of the search among them.
  while (code == 0 && !Cancel) {
    code = AdvanceEntrySearch();
    if (code == 0 && OnEntry) OnEntry(*this, Cancel);
  }
  // The search is closed on every path past the library check, even when it never opened.
  CloseSearch();
}

void TIECache::RemoveMatchingEntries() {
  if (!LibraryFound()) return;
  if (OpenEntrySearch(0) == 0) {
    do {
      // Each match is deleted by the URL Load stored, then the search moves on until it returns a
      // non-zero code.
      RemoveEntry(currentEntry_.SourceUrl);
    } while (AdvanceEntrySearch() == 0);
  }
  CloseSearch();
}

// Closes the search, also one that never opened.
void TIECache::CloseSearch() {
  cache_.FindCloseUrlCache(searchHandle_);
  searchHandle_ = 0;
}

void TIECache::ResetCurrentEntry() {
  currentEntry_ = {};
}

double TIECache::CacheTimeToLocal(platform::FileTime utc) {
  platform::FileTime local = 0;
  // Each step of UTC, then local file time, then date fields, then date-time has to succeed; the
  // first failure gives 0.
  if (!clock_.FileTimeToLocalFileTime(utc, &local)) return 0;
  platform::SystemTime fields;
  if (!platform::FileTimeToSystemTime(local, &fields)) return 0;
  return platform::SystemTimeToDateTime(fields).value_or(0);
}

void TIECache::Load(const platform::InternetCacheEntryInfo& entry) {
  currentEntry_.SourceUrl = entry.lpszSourceUrlName;
  currentEntry_.LocalFile = entry.lpszLocalFileName;
  currentEntry_.EntryType = entry.CacheEntryType;
  currentEntry_.UseCount = entry.dwUseCount;
  currentEntry_.HitRate = entry.dwHitRate;
  currentEntry_.LastModified = CacheTimeToLocal(entry.LastModifiedTime);
  currentEntry_.Expires = CacheTimeToLocal(entry.ExpireTime);
  currentEntry_.LastAccessed = CacheTimeToLocal(entry.LastAccessTime);
  currentEntry_.LastSynced = CacheTimeToLocal(entry.LastSyncTime);
  // Only the header text up to its first zero byte is kept.
  currentEntry_.HeaderInfo = HeaderText(entry.lpHeaderInfo);
  currentEntry_.FileExtension = entry.lpszFileExtension;
  currentEntry_.ExemptDelta = entry.dwExemptDelta;
}

}  // namespace history
