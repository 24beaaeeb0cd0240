/*
 * Sizes an entry as WinINet counts the room it takes in a caller's buffer.
 */
#include "platform/url_cache.h"

namespace platform {

std::uint32_t EntryInfoSize(const InternetCacheEntryInfo& entry) {
  // INTERNET_CACHE_ENTRY_INFOA of 32-bit Windows.
  constexpr std::size_t kRecord = 80;
  // The + 4 adds one zero for each text, so an entry whose texts are all empty needs 84 bytes.
  const std::size_t texts = entry.lpszSourceUrlName.size() + entry.lpszLocalFileName.size() +
                            entry.lpHeaderInfo.size() + entry.lpszFileExtension.size() + 4;
  return static_cast<std::uint32_t>(kRecord + texts);
}

}  // namespace platform
