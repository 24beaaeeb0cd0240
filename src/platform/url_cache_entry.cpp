/*
 * Copies a found entry out only when the caller's room allows, and always reports the room needed.
 */
#include "platform/url_cache_entry.h"

#include <utility>

namespace platform {

bool HandOverEntry(InternetCacheEntryInfo found, InternetCacheEntryInfo* entry,
                   std::uint32_t* size) {
  const std::uint32_t needed = EntryInfoSize(found);
  // *size is read only when an entry is given, but it is written in every case.
  const bool room = entry != nullptr && *size >= needed;
  *size = needed;
  if (room) *entry = std::move(found);
  return room;
}

}  // namespace platform
