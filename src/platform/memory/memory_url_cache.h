#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/url_cache.h"

namespace platform {

// A URL cache in memory. Entries keep the order they were added in; as the system does, a
// search by "Cookie:" takes the cookies, by "Visited:" the history entries, by the empty text
// the rest (the cached files), and by any other text nothing. A test can make the cache
// unavailable or lock an entry against deletion.
class MemoryUrlCache : public UrlCache {
 public:
  void Add(InternetCacheEntryInfo entry);
  // Whether an entry of exactly that URL is there.
  bool Has(std::string_view url) const;
  std::vector<std::string> Urls() const;

  ModuleHandle LoadLibraryA(std::string_view name) override;
  bool GetProcAddress(ModuleHandle module, std::string_view name) override;
  CacheSearchHandle FindFirstUrlCacheEntryExA(const std::optional<std::string>& searchPattern,
                                              std::uint32_t flags, std::uint32_t filter,
                                              std::int64_t groupId, InternetCacheEntryInfo* entry,
                                              std::uint32_t* size) override;
  bool FindNextUrlCacheEntryExA(CacheSearchHandle search, InternetCacheEntryInfo* entry,
                                std::uint32_t* size) override;
  bool FindCloseUrlCache(CacheSearchHandle search) override;
  bool GetUrlCacheEntryInfoExA(std::string_view url, InternetCacheEntryInfo* entry,
                               std::uint32_t* size) override;
  bool DeleteUrlCacheEntry(std::string_view url) override;
  std::uint32_t GetLastError() override { return lastError_; }

  // Whether wininet.dll and its functions can be had.
  bool available = true;
  // Entries of these URLs refuse deletion (ERROR_SHARING_VIOLATION, as a locked entry does).
  std::vector<std::string> locked;
  // What the program asked for, in order: "first", "next", "close", "info", "delete".
  std::vector<std::string> calls;
  int libraryLoads = 0;

 private:
  struct Search {
    std::optional<std::string> pattern;
    std::uint32_t filter = 0;
    std::size_t next = 0;  // the position to look from
  };
  struct Slot {
    InternetCacheEntryInfo entry;
    bool deleted = false;
  };

  bool Fail(std::uint32_t error);
  std::optional<std::size_t> Find(const Search& search, std::size_t from) const;
  bool Give(const InternetCacheEntryInfo& found, InternetCacheEntryInfo* entry,
            std::uint32_t* size);

  std::vector<Slot> slots_;
  std::map<CacheSearchHandle, Search> searches_;
  CacheSearchHandle nextHandle_ = 1;
  std::uint32_t lastError_ = 0;
};

}  // namespace platform
