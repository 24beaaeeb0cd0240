/*
 * Serves a program's WinINet URL-cache calls from the index files Wine keeps in the prefix.
 * LoadLibraryA and GetProcAddress admit only wininet and the names in kFunctions. Every failure
 * stores its code through Fail, and GetLastError returns it. Container reads the shell folders
 * once, on first use, and maps the cookie, history and cache folders to one optional container
 * each. Open searches keep their container list and position in searches_ under their handle, and
 * Next moves them on. Deletions change the containers in memory until Save writes them.
 */
#include "platform/machine/wine_url_cache.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/machine/wineserver_probe.h"
#include "platform/shell_folders.h"
#include "platform/unicode.h"
#include "platform/url_cache_entry.h"

namespace platform {

namespace {

// This is the only module handle this object gives out; GetProcAddress accepts no other.
constexpr ModuleHandle kWinInet = 0x7700;
// These are the Win32 codes for an invalid handle, a module or procedure not found, and a damaged
// file.
constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorModuleNotFound = 126;
constexpr std::uint32_t kErrorProcedureNotFound = 127;
constexpr std::uint32_t kErrorFileCorrupt = 1392;

// These prefixes both route a URL to its container and, as whole search texts, select one
// container. Matching is by exact, case-sensitive characters.
constexpr std::string_view kCookiePrefix = "Cookie:";
constexpr std::string_view kHistoryPrefix = "Visited:";

// What the machine's wininet.dll offers that the program asks for.
constexpr std::string_view kFunctions[] = {
    "FindFirstUrlCacheGroup",     "FindNextUrlCacheGroup",     "GetUrlCacheGroupAttributeA",
    "SetUrlCacheGroupAttributeA", "FindFirstUrlCacheEntryExA", "FindNextUrlCacheEntryExA",
    "FindCloseUrlCache",          "GetUrlCacheEntryInfoExA",   "DeleteUrlCacheEntry",
};

}  // namespace

WineUrlCache::WineUrlCache(const Machine& machine, RegistryService& registry, SystemInfo& system)
    : machine_(machine), registry_(registry), system_(system) {}

UrlCacheContainer* WineUrlCache::Container(Kind kind) {
  if (!located_) {
    const ShellFolders folders = ShellFolders::Read(registry_, system_.GetWindowsDirectoryA());
    const std::pair<const char*, const char*> places[] = {
        {"Cookies", ""}, {"History", "\\History.IE5"}, {"Cache", "\\Content.IE5"}};
    for (std::size_t at = 0; at < containers_.size(); ++at) {
      std::optional<std::string> folder = folders.UserFolder(places[at].first);
      if (!folder || folder->empty()) continue;
      while (folder->size() > 3 && folder->back() == '\\') folder->pop_back();
      const std::string windowsFolder = *folder + places[at].second;
      if (std::optional<std::string> unixFolder = machine_.ToUnix(windowsFolder)) {
        containers_[at].emplace(*unixFolder, windowsFolder);
      }
    }
    located_ = true;
  }
  std::optional<UrlCacheContainer>& container = containers_[kind];
  return container ? &*container : nullptr;
}

// Any URL without a Cookie: or Visited: prefix, the empty one included, is looked up among the
// cached files.
WineUrlCache::Kind WineUrlCache::KindOf(std::string_view url) {
  if (url.starts_with(kCookiePrefix)) return kCookies;
  if (url.starts_with(kHistoryPrefix)) return kHistory;
  return kContent;
}

// Returns false so callers can fail with a single return statement.
bool WineUrlCache::Fail(std::uint32_t error) {
  lastError_ = error;
  return false;
}

bool WineUrlCache::Refreshed(UrlCacheContainer& container) {
  switch (container.Refresh()) {
    case UrlCacheContainer::State::Missing:
      return Fail(ERROR_FILE_NOT_FOUND);
    case UrlCacheContainer::State::Unreadable:
      return Fail(kErrorFileCorrupt);
    case UrlCacheContainer::State::Ready:
      break;
  }
  return true;
}

void WineUrlCache::RefuseWhileWineRuns() const {
  if (WineserverServes(machine_.prefix())) throw Error(WineserverBusyMessage(machine_.prefix()));
}

// Accepts the module name with or without .dll and returns 0, with the error set, for any other
// name.
ModuleHandle WineUrlCache::LoadLibraryA(std::string_view name) {
  if (!EqualsFolded(name, "wininet.dll") && !EqualsFolded(name, "wininet")) {
    Fail(kErrorModuleNotFound);
    return 0;
  }
  return kWinInet;
}

// Only reports whether the function is offered; the name must match an entry of kFunctions
// exactly.
bool WineUrlCache::GetProcAddress(ModuleHandle module, std::string_view name) {
  if (module != kWinInet) return Fail(kErrorInvalidHandle);
  if (std::find(std::begin(kFunctions), std::end(kFunctions), name) == std::end(kFunctions)) {
    return Fail(kErrorProcedureNotFound);
  }
  return true;
}

// Resumes at the saved slot of the current container and starts each later container at slot 0.
// Containers without an index are skipped. A slot qualifies only if it holds an entry whose type
// shares a bit with the filter, so a filter of 0 matches nothing. The found slot is not passed;
// callers do that once the entry has been given.
std::optional<WineUrlCache::Found> WineUrlCache::Next(Search& search) {
  for (; search.container < search.containers.size(); ++search.container, search.slot = 0) {
    UrlCacheContainer* container = Container(search.containers[search.container]);
    UrlCacheIndex* index = container ? container->Index() : nullptr;
    if (!index) continue;
    for (; search.slot < index->SlotCount(); ++search.slot) {
      if (index->HoldsEntry(search.slot) && (index->Type(search.slot) & search.filter) != 0) {
        return Found{container, search.slot};
      }
    }
  }
  return std::nullopt;
}

// Any false from HandOverEntry is reported as ERROR_INSUFFICIENT_BUFFER.
bool WineUrlCache::Give(const Found& found, InternetCacheEntryInfo* entry, std::uint32_t* size) {
  return HandOverEntry(found.container->Index()->Info(found.slot, found.container->WindowsFolder()),
                       entry, size) ||
         Fail(ERROR_INSUFFICIENT_BUFFER);
}

// The flags and group id are ignored. Any other non-empty search text selects no containers, so
// the call fails with ERROR_NO_MORE_ITEMS. The selected containers are refreshed only here, which
// is why a search keeps seeing them as they were when it opened. If the first entry cannot be
// given, no handle is kept and 0 is returned.
CacheSearchHandle WineUrlCache::FindFirstUrlCacheEntryExA(
    const std::optional<std::string>& searchPattern, std::uint32_t, std::uint32_t filter,
    std::int64_t, InternetCacheEntryInfo* entry, std::uint32_t* size) {
  Search search;
  search.filter = filter;
  if (!searchPattern) {
    search.containers = {kCookies, kHistory, kContent};
  } else if (*searchPattern == kCookiePrefix) {
    search.containers = {kCookies};
  } else if (*searchPattern == kHistoryPrefix) {
    search.containers = {kHistory};
  } else if (searchPattern->empty()) {
    search.containers = {kContent};
  }
  for (Kind kind : search.containers) {
    if (UrlCacheContainer* container = Container(kind)) container->Refresh();
  }
  std::optional<Found> found = Next(search);
  if (!found) {
    Fail(ERROR_NO_MORE_ITEMS);
    return 0;
  }
  if (!Give(*found, entry, size)) return 0;
  ++search.slot;
  const CacheSearchHandle handle = nextSearch_++;
  searches_.emplace(handle, std::move(search));
  return handle;
}

bool WineUrlCache::FindNextUrlCacheEntryExA(CacheSearchHandle handle, InternetCacheEntryInfo* entry,
                                            std::uint32_t* size) {
  auto search = searches_.find(handle);
  if (search == searches_.end()) return Fail(kErrorInvalidHandle);
  Search& open = search->second;
  // Next moves the position even when it finds something, so the old position is kept here in case
  // it must be put back.
  const std::size_t container = open.container;
  const std::size_t slot = open.slot;
  std::optional<Found> found = Next(open);
  if (!found) return Fail(ERROR_NO_MORE_ITEMS);
  if (!Give(*found, entry, size)) {
    // It stays where it was until the entry has been given.
    open.container = container;
    open.slot = slot;
    return false;
  }
  ++open.slot;
  return true;
}

bool WineUrlCache::FindCloseUrlCache(CacheSearchHandle handle) {
  // Closing an unknown or already closed handle fails with the invalid-handle error.
  if (searches_.erase(handle) == 0) return Fail(kErrorInvalidHandle);
  return true;
}

// Unlike a search, this refreshes the container first, so it sees the index as it is on disk now.
bool WineUrlCache::GetUrlCacheEntryInfoExA(std::string_view url, InternetCacheEntryInfo* entry,
                                           std::uint32_t* size) {
  UrlCacheContainer* container = Container(KindOf(url));
  if (!container) return Fail(ERROR_FILE_NOT_FOUND);
  if (!Refreshed(*container)) return false;
  std::optional<std::size_t> slot = container->Index()->Find(url);
  if (!slot) return Fail(ERROR_FILE_NOT_FOUND);
  return Give({container, *slot}, entry, size);
}

bool WineUrlCache::DeleteUrlCacheEntry(std::string_view url) {
  UrlCacheContainer* container = Container(KindOf(url));
  if (!container) return Fail(ERROR_FILE_NOT_FOUND);
  // The container as last read, unless the entry is not there: then as it is now.
  UrlCacheIndex* index = container->Index();
  std::optional<std::size_t> slot = index ? index->Find(url) : std::nullopt;
  if (!slot) {
    if (!Refreshed(*container)) return false;
    index = container->Index();
    slot = index->Find(url);
    if (!slot) return Fail(ERROR_FILE_NOT_FOUND);
  }
  // These checks run in order: a held entry fails with a sharing violation before the wineserver
  // check can throw, and the wineserver check comes before the write check. The deletion stays in
  // memory until Save.
  if (index->Locked(*slot)) return Fail(ERROR_SHARING_VIOLATION);
  RefuseWhileWineRuns();
  if (!container->MayWrite()) return Fail(ERROR_ACCESS_DENIED);
  container->Delete(*slot);
  return true;
}

// The wineserver and write checks run once, only when the first deletable entry is found, so a
// history that is empty or fully held never throws. A container that may not be written returns
// with nothing deleted. No status is reported.
void WineUrlCache::EmptyHistory() {
  UrlCacheContainer* history = Container(kHistory);
  if (!history || history->Refresh() != UrlCacheContainer::State::Ready) return;
  UrlCacheIndex& index = *history->Index();
  bool allowed = false;
  for (std::size_t slot = 0; slot < index.SlotCount(); ++slot) {
    if (!index.HoldsEntry(slot) || index.Locked(slot)) continue;
    if (!allowed) {
      RefuseWhileWineRuns();
      if (!history->MayWrite()) return;
      allowed = true;
    }
    history->Delete(slot);
  }
}

// Containers whose folder has no path are left out, while those whose index file is missing on
// disk are listed.
std::vector<std::string> WineUrlCache::ContainerFolders() {
  std::vector<std::string> folders;
  for (Kind kind : {kCookies, kHistory, kContent}) {
    if (UrlCacheContainer* container = Container(kind)) folders.push_back(container->UnixFolder());
  }
  return folders;
}

bool WineUrlCache::HasUnsavedChanges() const {
  return std::any_of(containers_.begin(), containers_.end(),
                     [](const auto& container) { return container && container->HasChanges(); });
}

// Follows the same pattern as the registry's Save: the last error is cleared first, a running
// wineserver stops the save before any container is written, and every container is tried, with
// their errors joined line by line.
bool WineUrlCache::Save() {
  saveError_.clear();
  if (!HasUnsavedChanges()) return true;
  if (WineserverServes(machine_.prefix())) {
    saveError_ = WineserverBusyMessage(machine_.prefix());
    return false;
  }
  for (std::optional<UrlCacheContainer>& container : containers_) {
    if (!container) continue;
    std::string error = container->Save(beforeReplace_, saveLockWait_);
    if (error.empty()) continue;
    if (!saveError_.empty()) saveError_ += '\n';
    saveError_ += error;
  }
  return saveError_.empty();
}

}  // namespace platform
