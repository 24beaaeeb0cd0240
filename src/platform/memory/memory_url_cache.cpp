/*
 * Holds cache entries in Slots kept in the order added; deletion only marks a slot, so positions
 * stay fixed and searches resume by index. FindFirstUrlCacheEntryExA stores a Search under a new
 * handle, FindNextUrlCacheEntryExA continues from its next position and FindCloseUrlCache drops
 * it. Failing calls set lastError_ through Fail, which GetLastError reads, and each search, info
 * and delete call appends its name to calls.
 */
#include "platform/memory/memory_url_cache.h"

#include <algorithm>

#include "platform/url_cache_entry.h"

namespace platform {

namespace {

// The one handle LoadLibraryA returns and GetProcAddress accepts.
constexpr ModuleHandle kWinInet = 0x7000;

// The system keeps cookies, history entries and cached files apart: "Cookie:", "Visited:" and
// the empty text each choose one kind, and any other text chooses none.
bool Selects(const std::optional<std::string>& pattern, std::string_view url) {
  // A search with no pattern selects every entry.
  if (!pattern) return true;
  const bool cookie = url.starts_with("Cookie:");
  const bool visited = url.starts_with("Visited:");
  if (*pattern == "Cookie:") return cookie;
  if (*pattern == "Visited:") return visited;
  return pattern->empty() && !cookie && !visited;
}

}  // namespace

void MemoryUrlCache::Add(InternetCacheEntryInfo entry) {
  slots_.push_back({std::move(entry), false});
}

bool MemoryUrlCache::Has(std::string_view url) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& slot) {
    return !slot.deleted && slot.entry.lpszSourceUrlName == url;
  });
}

std::vector<std::string> MemoryUrlCache::Urls() const {
  std::vector<std::string> urls;
  for (const Slot& slot : slots_) {
    if (!slot.deleted) urls.push_back(slot.entry.lpszSourceUrlName);
  }
  return urls;
}

bool MemoryUrlCache::Fail(std::uint32_t error) {
  // Always returns false, so a caller can end with return Fail(...).
  lastError_ = error;
  return false;
}

ModuleHandle MemoryUrlCache::LoadLibraryA(std::string_view name) {
  ++libraryLoads;
  // The name is compared exactly, so "WININET.DLL" fails with error 126 too.
  if (!available || name != "wininet.dll") {
    lastError_ = 126;  // ERROR_MOD_NOT_FOUND
    return 0;
  }
  return kWinInet;
}

bool MemoryUrlCache::GetProcAddress(ModuleHandle module, std::string_view) {
  return available && module == kWinInet;
}

std::optional<std::size_t> MemoryUrlCache::Find(const Search& search, std::size_t from) const {
  for (std::size_t at = from; at < slots_.size(); ++at) {
    const Slot& slot = slots_[at];
    // The entry's type must share a bit with the filter; a zero filter skips every entry.
    if (slot.deleted || (slot.entry.CacheEntryType & search.filter) == 0) continue;
    if (Selects(search.pattern, slot.entry.lpszSourceUrlName)) return at;
  }
  return std::nullopt;
}

bool MemoryUrlCache::Give(const InternetCacheEntryInfo& found, InternetCacheEntryInfo* entry,
                          std::uint32_t* size) {
  // A false from HandOverEntry is reported as ERROR_INSUFFICIENT_BUFFER.
  return HandOverEntry(found, entry, size) || Fail(ERROR_INSUFFICIENT_BUFFER);
}

CacheSearchHandle MemoryUrlCache::FindFirstUrlCacheEntryExA(
    const std::optional<std::string>& searchPattern, std::uint32_t, std::uint32_t filter,
    std::int64_t, InternetCacheEntryInfo* entry, std::uint32_t* size) {
  calls.push_back("first");
  Search search{searchPattern, filter, 0};
  std::optional<std::size_t> found = Find(search, 0);
  if (!found) {
    Fail(ERROR_NO_MORE_ITEMS);
    return 0;
  }
  // When the entry cannot be handed over, no search is stored and no handle is used up.
  if (!Give(slots_[*found].entry, entry, size)) return 0;
  search.next = *found + 1;
  CacheSearchHandle handle = nextHandle_++;
  searches_.emplace(handle, search);
  return handle;
}

bool MemoryUrlCache::FindNextUrlCacheEntryExA(CacheSearchHandle handle,
                                              InternetCacheEntryInfo* entry, std::uint32_t* size) {
  calls.push_back("next");
  auto search = searches_.find(handle);
  // An unknown or already closed handle fails here.
  if (search == searches_.end()) return Fail(6);  // ERROR_INVALID_HANDLE
  std::optional<std::size_t> found = Find(search->second, search->second.next);
  if (!found) return Fail(ERROR_NO_MORE_ITEMS);
  // next stays where it was on failure, so a retry hands over the same entry.
  if (!Give(slots_[*found].entry, entry, size)) return false;
  search->second.next = *found + 1;
  return true;
}

bool MemoryUrlCache::FindCloseUrlCache(CacheSearchHandle handle) {
  calls.push_back("close");
  // Closing the same handle twice fails the second time.
  if (searches_.erase(handle) == 0) return Fail(6);
  return true;
}

bool MemoryUrlCache::GetUrlCacheEntryInfoExA(std::string_view url, InternetCacheEntryInfo* entry,
                                             std::uint32_t* size) {
  calls.push_back("info");
  for (const Slot& slot : slots_) {
    // The first live slot with exactly that URL answers.
    if (!slot.deleted && slot.entry.lpszSourceUrlName == url) return Give(slot.entry, entry, size);
  }
  return Fail(ERROR_FILE_NOT_FOUND);
}

bool MemoryUrlCache::DeleteUrlCacheEntry(std::string_view url) {
  calls.push_back("delete");
  for (Slot& slot : slots_) {
    if (slot.deleted || slot.entry.lpszSourceUrlName != url) continue;
    // Lock is checked only once a live entry is found, so a locked URL that is not there gives
    // ERROR_FILE_NOT_FOUND.
    if (std::find(locked.begin(), locked.end(), url) != locked.end()) {
      return Fail(ERROR_SHARING_VIOLATION);
    }
    // Marked rather than erased, so the positions open searches hold stay valid.
    slot.deleted = true;
    return true;
  }
  return Fail(ERROR_FILE_NOT_FOUND);
}

}  // namespace platform
