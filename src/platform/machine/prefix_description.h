#pragma once

#include <string>

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// What discovery would tell of one prefix, found from its folder alone, without searching
// every place: its kind and its manager's name by where it lies (compatdata/<app>/pfx in a
// Steam library, a folder of a bottles folder, a Lutris game's prefix), else a Wine prefix of
// the user's own without a name. The folder's links are followed, as it was named.
FoundPrefix DescribePrefix(const DiscoveryPlaces& places, const std::string& folder);

}  // namespace platform
