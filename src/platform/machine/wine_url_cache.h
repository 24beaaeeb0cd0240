#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/file_lock.h"
#include "platform/machine/machine.h"
#include "platform/machine/url_cache_container.h"
#include "platform/pending_changes.h"
#include "platform/registry_service.h"
#include "platform/system_info.h"
#include "platform/url_cache.h"

namespace platform {

// The URL cache of a machine laid out as a Wine prefix: the three containers Wine's WinINet
// keeps in the user's shell folders (User Shell Folders, read once when first needed):
//   cookies        <Cookies>\index.dat, each entry's cookie file beside it
//   history        <History>\History.IE5\index.dat
//   cached files   <Cache>\Content.IE5\index.dat, the files in its subfolders
// A missing container is an empty one; one that fails the checks Wine makes when it opens it
// lists nothing, is never written, and refuses lookups and deletions (ERROR_FILE_CORRUPT).
//
// Searches go as Wine's go: without a search text they walk the cookies, the history and the
// cached files in that order; "Cookie:", "Visited:" and the empty text each select one
// container, and Wine finds nothing for any other text. Within a container entries come in
// slot order. A search sees its containers as they were when it opened, with this cache's own
// deletions, so deleting its current entry and asking for the next goes on where it was.
// URLs are found in their container by prefix ("Cookie:", "Visited:", else the cached files).
//
// Deletions are held in memory until Save() writes each changed container in one step, after
// reading it again if someone else changed it and making the deletions again on it. A deleted
// entry's record is zeroed, and its local file goes after the save, under Wine's rule. While a
// wineserver serves the prefix every deletion raises platform::Error with the message the
// registry raises then; reading goes on.
class WineUrlCache : public UrlCache, public PendingChanges {
 public:
  // The shell folders are read from `registry`, the Windows folder from `system`.
  WineUrlCache(const Machine& machine, RegistryService& registry, SystemInfo& system);
  WineUrlCache(const WineUrlCache&) = delete;
  WineUrlCache& operator=(const WineUrlCache&) = delete;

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
  // ERROR_SHARING_VIOLATION for an entry a program holds, ERROR_ACCESS_DENIED for a container
  // that may not be written.
  bool DeleteUrlCacheEntry(std::string_view url) override;
  std::uint32_t GetLastError() override { return lastError_; }

  bool Save() override;
  const std::string& SaveError() const override { return saveError_; }
  bool HasUnsavedChanges() const;

  // Deletes every entry of the history container but those a program holds.
  void EmptyHistory();
  // The Unix folders of the containers, missing ones too.
  std::vector<std::string> ContainerFolders();

  // How long a save waits for another save of a container (kSaveLockWait unless told).
  void SetSaveLockWait(std::chrono::milliseconds wait) { saveLockWait_ = wait; }
  // Lets a test interrupt a save between writing the temporary file and renaming it.
  void SetBeforeReplaceForTesting(BeforeReplace hook) { beforeReplace_ = std::move(hook); }

 private:
  enum Kind : std::size_t { kCookies = 0, kHistory = 1, kContent = 2 };
  struct Search {
    std::vector<Kind> containers;
    std::size_t container = 0;  // of `containers`
    std::size_t slot = 0;       // the next slot to look at
    std::uint32_t filter = 0;
  };
  struct Found {
    UrlCacheContainer* container = nullptr;
    std::size_t slot = 0;
  };

  // The containers, once the shell folders have been read; null for one whose folder the
  // registry does not name or that lies on no drive.
  UrlCacheContainer* Container(Kind kind);
  static Kind KindOf(std::string_view url);
  std::optional<Found> Next(Search& search);
  bool Give(const Found& found, InternetCacheEntryInfo* entry, std::uint32_t* size);
  bool Fail(std::uint32_t error);
  // Brings a container up to date; false, with the error why, when it has no entries to give.
  bool Refreshed(UrlCacheContainer& container);
  // Raises the registry's error while a wineserver serves the prefix.
  void RefuseWhileWineRuns() const;

  const Machine& machine_;
  RegistryService& registry_;
  SystemInfo& system_;
  bool located_ = false;
  std::array<std::optional<UrlCacheContainer>, 3> containers_;
  std::map<CacheSearchHandle, Search> searches_;
  CacheSearchHandle nextSearch_ = 1;
  std::uint32_t lastError_ = 0;
  std::string saveError_;
  BeforeReplace beforeReplace_;
  std::chrono::milliseconds saveLockWait_ = kSaveLockWait;
};

}  // namespace platform
