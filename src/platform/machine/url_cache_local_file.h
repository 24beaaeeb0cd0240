#pragma once

#include "platform/machine/url_cache_index.h"

namespace platform {

// Removes the cookie file or cached file a deleted entry left, from the container's open
// folder, under Wine's rule: only while it is a regular file whose last write, as the entry keeps
// it (a DOS date and time in UTC), is still the one the entry recorded. Nothing is reached through
// a link. False when the file stays.
bool RemoveLeftLocalFile(int containerFolder, const LeftLocalFile& file);

}  // namespace platform
