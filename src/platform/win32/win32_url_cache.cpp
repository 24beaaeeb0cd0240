/*
 * Adapts WinINet's URL cache functions, looked up at run time in wininet.dll, to the portable
 * UrlCache interface. Functions loads the library once and keeps its function table only when all
 * the plain functions are present. Every cache call goes through that table, either directly or
 * through a search opened with it. Each open search lives in searches_ under a small number. Each
 * entry is read into an EntryBuffer that Fill grows until WinINet accepts it, copied out by
 * EntryOf, and passed to the caller through HandOverEntry. Failures store a system error code in
 * lastError_.
 */
#include "platform/win32/win32_url_cache.h"

#include <vector>

#include "platform/url_cache_entry.h"
#include "platform/win32/handles.h"

namespace platform {

namespace {

// Room for an INTERNET_CACHE_ENTRY_INFOA and its texts, aligned for the record.
class EntryBuffer {
 public:
  // 512 eight-byte words make 4096 bytes; storing them as uint64_t keeps the record aligned.
  EntryBuffer() : words_(512) {}
  INTERNET_CACHE_ENTRY_INFOA* entry() {
    return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(words_.data());
  }
  DWORD room() const { return static_cast<DWORD>(words_.size() * sizeof(std::uint64_t)); }
  void Grow(DWORD needed) {
    // Rounds up to whole words with one to spare, so 5000 bytes needed gives 626 words, 5008
    // bytes; it never shrinks.
    if (needed > room()) words_.resize(needed / sizeof(std::uint64_t) + 1);
  }

 private:
  std::vector<std::uint64_t> words_;
};

// Calls `ask` with a buffer and its room, made as large as the cache says the entry needs;
// false, with the error in GetLastError, when the call fails otherwise.
template <typename Ask>
bool Fill(EntryBuffer& buffer, Ask ask) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    DWORD room = buffer.room();
    // room goes in as the buffer's size; when the buffer is too small, WinINet writes back the
    // size it needs.
    if (ask(buffer.entry(), &room)) return true;
    // Stops on any other error, and on an asked-for room no larger than the buffer, which would
    // only repeat the failure; at most 8 rounds.
    if (::GetLastError() != win32::kErrorInsufficientBuffer || room <= buffer.room()) {
      return false;
    }
    buffer.Grow(room);
  }
  return false;
}

std::uint64_t TimeOf(const FILETIME& time) {
  // Joins the two 32-bit halves of a FILETIME into one 64-bit count.
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::string TextOf(const char* text) {
  return text ? text : "";
}

InternetCacheEntryInfo EntryOf(const INTERNET_CACHE_ENTRY_INFOA& found) {
  InternetCacheEntryInfo entry;
  // The texts point into the buffer, so they are copied; a null text becomes empty.
  entry.lpszSourceUrlName = TextOf(found.lpszSourceUrlName);
  entry.lpszLocalFileName = TextOf(found.lpszLocalFileName);
  entry.CacheEntryType = found.CacheEntryType;
  entry.dwUseCount = found.dwUseCount;
  entry.dwHitRate = found.dwHitRate;
  entry.dwSize = (static_cast<std::uint64_t>(found.dwSizeHigh) << 32) | found.dwSizeLow;
  entry.LastModifiedTime = TimeOf(found.LastModifiedTime);
  entry.ExpireTime = TimeOf(found.ExpireTime);
  entry.LastAccessTime = TimeOf(found.LastAccessTime);
  entry.LastSyncTime = TimeOf(found.LastSyncTime);
  // Header bytes are copied with their given size, not up to a terminator.
  if (found.lpHeaderInfo) entry.lpHeaderInfo.assign(found.lpHeaderInfo, found.dwHeaderInfoSize);
  entry.lpszFileExtension = TextOf(found.lpszFileExtension);
  entry.dwExemptDelta = found.dwExemptDelta;
  return entry;
}

}  // namespace

// Entry points looked up by name. The four Ex ones may stay null; the other four are all present
// whenever the table is kept.
struct Win32UrlCache::WinInet {
  win32::UniqueLibrary library;
  decltype(&::FindFirstUrlCacheEntryExA) findFirstEx = nullptr;
  decltype(&::FindNextUrlCacheEntryExA) findNextEx = nullptr;
  decltype(&::FindFirstUrlCacheEntryA) findFirst = nullptr;
  decltype(&::FindNextUrlCacheEntryA) findNext = nullptr;
  decltype(&::FindCloseUrlCache) findClose = nullptr;
  decltype(&::GetUrlCacheEntryInfoExA) entryInfoEx = nullptr;
  decltype(&::GetUrlCacheEntryInfoA) entryInfo = nullptr;
  decltype(&::DeleteUrlCacheEntryA) deleteEntry = nullptr;
};

Win32UrlCache::Win32UrlCache() = default;

Win32UrlCache::~Win32UrlCache() {
  if (winInet_) {
    // Searches exist only after Functions succeeded, so this closes every system search still
    // open.
    for (auto& [id, search] : searches_) winInet_->findClose(search.handle);
  }
}

ModuleHandle Win32UrlCache::LoadLibraryA(std::string_view name) {
  HMODULE module = ::LoadLibraryA(std::string(name).c_str());
  if (!module) return 0;
  // The module handle is also the number handed out, so loading the same library again yields the
  // same number.
  const auto id = reinterpret_cast<std::uintptr_t>(module);
  // One reference of ours is enough.
  if (modules_.count(id) != 0) {
    ::FreeLibrary(module);
  } else {
    // The deleter frees the single reference that is kept, when the service is destroyed.
    modules_.emplace(id, std::shared_ptr<void>(module, [](void* loaded) {
                       ::FreeLibrary(static_cast<HMODULE>(loaded));
                     }));
  }
  return id;
}

bool Win32UrlCache::GetProcAddress(ModuleHandle module, std::string_view name) {
  // Only modules loaded through this service are looked into, and the result tells only whether
  // the export exists.
  if (modules_.count(static_cast<std::uintptr_t>(module)) == 0) return false;
  return ::GetProcAddress(reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(module)),
                          std::string(name).c_str()) != nullptr;
}

const Win32UrlCache::WinInet* Win32UrlCache::Functions() {
  // Tried once. If the library or a needed function is missing, winInet_ stays null and later
  // calls return null without loading again.
  if (!winInetTried_) {
    winInetTried_ = true;
    auto functions = std::make_unique<WinInet>();
    functions->library.reset(::LoadLibraryA("wininet.dll"));
    if (HMODULE module = functions->library.get()) {
      using win32::ProcOf;
      functions->findFirstEx =
          ProcOf<decltype(functions->findFirstEx)>(module, "FindFirstUrlCacheEntryExA");
      functions->findNextEx =
          ProcOf<decltype(functions->findNextEx)>(module, "FindNextUrlCacheEntryExA");
      functions->findFirst =
          ProcOf<decltype(functions->findFirst)>(module, "FindFirstUrlCacheEntryA");
      functions->findNext = ProcOf<decltype(functions->findNext)>(module, "FindNextUrlCacheEntryA");
      functions->findClose = ProcOf<decltype(functions->findClose)>(module, "FindCloseUrlCache");
      functions->entryInfoEx =
          ProcOf<decltype(functions->entryInfoEx)>(module, "GetUrlCacheEntryInfoExA");
      functions->entryInfo =
          ProcOf<decltype(functions->entryInfo)>(module, "GetUrlCacheEntryInfoA");
      functions->deleteEntry =
          ProcOf<decltype(functions->deleteEntry)>(module, "DeleteUrlCacheEntryA");
      // The plain functions are the least the cache needs.
      if (functions->findFirst && functions->findNext && functions->findClose &&
          functions->entryInfo && functions->deleteEntry) {
        // The Ex functions are optional and are checked at each use.
        winInet_ = std::move(functions);
      }
    }
  }
  return winInet_.get();
}

bool Win32UrlCache::Fail(std::uint32_t error) {
  lastError_ = error;
  return false;
}

std::optional<InternetCacheEntryInfo> Win32UrlCache::Next(Search& search) {
  // Reached only with a search made after Functions succeeded, so winInet_ is set.
  const WinInet& api = *winInet_;
  EntryBuffer buffer;
  for (;;) {
    // One buffer serves all rounds; once grown, it keeps its size for the following entries.
    const bool found = Fill(buffer, [&](INTERNET_CACHE_ENTRY_INFOA* entry, DWORD* room) {
      return search.plain ? api.findNext(search.handle, entry, room)
                          : api.findNextEx(search.handle, entry, room, nullptr, nullptr, nullptr);
    });
    if (!found) {
      // At the end of a search this is the system's no-more-items error.
      lastError_ = ::GetLastError();
      return std::nullopt;
    }
    // Ex searches are filtered by the system. Plain searches skip entries whose type shares no bit
    // with the filter: filter 0x1 passes types 0x1 and 0x3 but skips 0x2.
    if (!search.plain || (buffer.entry()->CacheEntryType & search.filter) != 0) {
      return EntryOf(*buffer.entry());
    }
  }
}

CacheSearchHandle Win32UrlCache::FindFirstUrlCacheEntryExA(
    const std::optional<std::string>& searchPattern, std::uint32_t flags, std::uint32_t filter,
    std::int64_t groupId, InternetCacheEntryInfo* entry, std::uint32_t* size) {
  const WinInet* api = Functions();
  // Fail's false converts to handle 0, the failure value.
  if (!api) return Fail(win32::kErrorFileNotFound);
  const char* pattern = searchPattern ? searchPattern->c_str() : nullptr;
  Search search;
  search.filter = filter;
  std::optional<InternetCacheEntryInfo> first;
  EntryBuffer buffer;
  // Ex is tried first unless an earlier search found it to be a stub.
  if (api->findFirstEx && api->findNextEx && !exIsStub_) {
    const bool found = Fill(buffer, [&](INTERNET_CACHE_ENTRY_INFOA* found, DWORD* room) {
      search.handle =
          api->findFirstEx(pattern, flags, filter, groupId, found, room, nullptr, nullptr, nullptr);
      return search.handle != nullptr;
    });
    if (found) first = EntryOf(*buffer.entry());
    // An empty cache is a real answer here, so the plain search is not tried.
    if (!found && ::GetLastError() == win32::kErrorNoMoreItems) {
      return Fail(win32::kErrorNoMoreItems);
    }
  }
  // Reached when Ex is missing, is marked as a stub, or failed with another error.
  if (!search.handle) {
    search.plain = true;
    const bool found = Fill(buffer, [&](INTERNET_CACHE_ENTRY_INFOA* found, DWORD* room) {
      search.handle = api->findFirst(pattern, found, room);
      return search.handle != nullptr;
    });
    // The plain search's error is stored, for example no-more-items when nothing matches the
    // pattern.
    if (!found) return Fail(::GetLastError());
    // The Ex functions failed where the plain ones find entries: they are stubs.
    if (api->findFirstEx) exIsStub_ = true;
    // The first plain entry is filtered here too. When its type is outside the filter, Next walks
    // on until an entry matches or the search ends.
    if (buffer.entry()->CacheEntryType & filter) {
      first = EntryOf(*buffer.entry());
    } else {
      first = Next(search);
    }
  }
  if (!first) {
    // An empty filtered result closes the system search and returns 0; Next has already stored the
    // error.
    api->findClose(search.handle);
    return 0;
  }
  // With no room for the first entry, the search is made again with the room it asks for.
  if (!HandOverEntry(std::move(*first), entry, size)) {
    api->findClose(search.handle);
    return Fail(win32::kErrorInsufficientBuffer);
  }
  // Numbers count up from 1, so 0 stays free to mean failure.
  const CacheSearchHandle handle = nextSearch_++;
  searches_.emplace(handle, std::move(search));
  return handle;
}

bool Win32UrlCache::FindNextUrlCacheEntryExA(CacheSearchHandle search,
                                             InternetCacheEntryInfo* entry, std::uint32_t* size) {
  auto found = searches_.find(search);
  if (found == searches_.end()) return Fail(ERROR_INVALID_HANDLE);
  Search& open = found->second;
  // An entry left over from a call with too little room is handed over first, without reading
  // ahead.
  if (!open.waiting) {
    open.waiting = Next(open);
    // Next has already stored the error.
    if (!open.waiting) return false;
  }
  if (!HandOverEntry(*open.waiting, entry, size)) return Fail(win32::kErrorInsufficientBuffer);
  // The entry is kept until it fits, so a room that is too small loses no entry.
  open.waiting.reset();
  return true;
}

bool Win32UrlCache::FindCloseUrlCache(CacheSearchHandle search) {
  auto found = searches_.find(search);
  if (found == searches_.end()) return Fail(ERROR_INVALID_HANDLE);
  // The number is dropped even when the system close fails, so it cannot be closed twice.
  const bool closed = winInet_->findClose(found->second.handle);
  searches_.erase(found);
  return closed || Fail(::GetLastError());
}

bool Win32UrlCache::GetUrlCacheEntryInfoExA(std::string_view url, InternetCacheEntryInfo* entry,
                                            std::uint32_t* size) {
  const WinInet* api = Functions();
  if (!api) return Fail(win32::kErrorFileNotFound);
  const std::string name(url);
  EntryBuffer buffer;
  bool found = false;
  if (api->entryInfoEx) {
    found = Fill(buffer, [&](INTERNET_CACHE_ENTRY_INFOA* info, DWORD* room) {
      return api->entryInfoEx(name.c_str(), info, room, nullptr, nullptr, nullptr, 0);
    });
  }
  // A stub fails as a missing entry does: the plain function tells which it is.
  if (!found) {
    found = Fill(buffer, [&](INTERNET_CACHE_ENTRY_INFOA* info, DWORD* room) {
      return api->entryInfo(name.c_str(), info, room);
    });
  }
  // The plain call's error is the one reported.
  if (!found) return Fail(::GetLastError());
  if (!HandOverEntry(EntryOf(*buffer.entry()), entry, size)) {
    return Fail(win32::kErrorInsufficientBuffer);
  }
  return true;
}

bool Win32UrlCache::DeleteUrlCacheEntry(std::string_view url) {
  const WinInet* api = Functions();
  if (!api) return Fail(win32::kErrorFileNotFound);
  // True when WinINet deleted the entry; otherwise its error is stored.
  return api->deleteEntry(std::string(url).c_str()) || Fail(::GetLastError());
}

}  // namespace platform
