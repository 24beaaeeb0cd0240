#pragma once

#include <cstdint>

#include "platform/url_cache.h"

namespace platform {

// Hands an entry found to a caller under the URL cache's room rule: when the caller gave no
// entry or too little room, only the room needed is stored and false is returned (the call
// then fails with ERROR_INSUFFICIENT_BUFFER).
bool HandOverEntry(InternetCacheEntryInfo found, InternetCacheEntryInfo* entry,
                   std::uint32_t* size);

}  // namespace platform
