#pragma once

#include <string>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// Every Wine prefix of the user: Wine's own, the bottles of Bottles, Lutris' game prefixes and
// Steam's Proton prefixes, each once, kind by kind in that order and by name within a kind.
// A folder counts only when it holds a prefix (HoldsWinePrefix). Only the places named and
// what their managers' files name are searched: a link found in them is never followed. Quick:
// nothing below a prefix's own folder is read.
std::vector<FoundPrefix> DiscoverPrefixes(const DiscoveryPlaces& places);

// The name to show for a prefix: its manager's, else its folder's own name (for a Proton
// prefix, the folder of its game's number, as each one's own folder is "pfx").
std::string ShownName(const FoundPrefix& prefix);

}  // namespace platform
