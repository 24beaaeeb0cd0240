#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/url_cache.h"

namespace platform {

// The system's URL cache through WinINet, loaded when first needed (wininet.dll is not linked:
// the program asks for it, as the availability test does). Searches go through
// FindFirstUrlCacheEntryExA and FindNextUrlCacheEntryExA; where those are stubs that fail (as
// in Wine 8), through the plain FindFirstUrlCacheEntryA and FindNextUrlCacheEntryA, the type
// filter then applied here. Entries are read into buffers as large as WinINet asks for, then
// handed over under the interface's room rule; an entry that did not fit waits for the next
// call of its search.
class Win32UrlCache : public UrlCache {
 public:
  Win32UrlCache();
  ~Win32UrlCache() override;
  Win32UrlCache(const Win32UrlCache&) = delete;
  Win32UrlCache& operator=(const Win32UrlCache&) = delete;

  // The module is held until the service goes.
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

 private:
  struct WinInet;
  struct Search {
    void* handle = nullptr;  // the system's search
    bool plain = false;      // through the plain functions, filtered here
    std::uint32_t filter = 0;
    std::optional<InternetCacheEntryInfo> waiting;  // found, not yet handed over
  };

  // WinINet's functions; null when the library cannot be loaded.
  const WinInet* Functions();
  // The next entry of a search, with its type in the filter; nullopt at the end or on an
  // error, which lastError_ then holds.
  std::optional<InternetCacheEntryInfo> Next(Search& search);
  bool Fail(std::uint32_t error);

  std::unique_ptr<WinInet> winInet_;
  bool winInetTried_ = false;
  // The Ex search functions failed where the plain ones worked: they are stubs here.
  bool exIsStub_ = false;
  std::map<std::uintptr_t, std::shared_ptr<void>> modules_;
  std::map<CacheSearchHandle, Search> searches_;
  CacheSearchHandle nextSearch_ = 1;
  std::uint32_t lastError_ = 0;
};

}  // namespace platform
