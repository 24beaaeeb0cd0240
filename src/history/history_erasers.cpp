/*
 * Carries out one quick-start eraser by number, either through the URL cache, registry values of
 * the current user, or one platform service each. Numbers outside 0 to 9 do nothing.
 */
#include "history/history_erasers.h"

#include <optional>

#include "history/history_keys.h"
#include "platform/dir_and_file.h"
#include "platform/error.h"
#include "platform/registry.h"

namespace history {

namespace {

constexpr platform::RegistryRoot HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;

constexpr char kSearchHistoryKey[] = "Software\\Microsoft\\Search Assistant\\ACMru\\5603";
constexpr char kRunHistoryKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";

// Every value of the key goes, whatever its name; the key stays.
void RemoveEveryValue(platform::RegistryService& registry, const char* key) {
  platform::TextList data;
  platform::TextList names;
  // All value names are read before the first one is removed.
  platform::RegReadValueList(registry, HKCU, key, &data, &names);
  for (const std::string& name : names) platform::RegRemoveValue(registry, HKCU, key, name);
}

void RemoveCacheEntries(TIECache& IECache1, TSearchPattern pattern) {
  // The pattern is left set on the shared cache after the removal, so later users of the cache set
  // their own.
  IECache1.SearchPattern = pattern;
  IECache1.RemoveMatchingEntries();
}

void ClearClipboard(platform::Clipboard& clipboard) {
  // A clipboard that cannot be opened throws, and nothing is emptied.
  if (!clipboard.OpenClipboard()) throw platform::Error("Cannot open clipboard");
  clipboard.EmptyClipboard();
  clipboard.CloseClipboard();
}

}  // namespace

void RunHistoryEraser(app::Services& services, TIECache& IECache1, int number) {
  switch (number) {
    case 0:
      RemoveCacheEntries(IECache1, spCookies);
      break;
    case 1:
      RemoveEveryValue(services.registry, kTypedUrlsKey);
      break;
    case 2:
      // The empty search text takes the cached files of the temporary Internet folder.
      RemoveCacheEntries(IECache1, spUrl);
      break;
    case 3:
      services.urlHistory.ClearHistory();
      break;
    case 4:
      ClearClipboard(services.clipboard);
      break;
    case 5:
      RemoveEveryValue(services.registry, kSearchHistoryKey);
      break;
    case 6:
      RemoveEveryValue(services.registry, kRunHistoryKey);
      break;
    case 7:
      // Passing no path to SHAddToRecentDocs clears the recent-documents list.
      services.fileOperations.SHAddToRecentDocs(platform::SHARD_PATHA, std::nullopt);
      break;
    case 8:
      platform::CleanPrefetch(services.fileSystem, services.system);
      break;
    case 9:
      // An empty root path asks for the recycle bins of every drive, with no confirmation and no
      // progress window.
      services.fileOperations.SHEmptyRecycleBinA(
          "", platform::SHERB_NOCONFIRMATION | platform::SHERB_NOPROGRESSUI);
      break;
    default:
      break;
  }
}

}  // namespace history
