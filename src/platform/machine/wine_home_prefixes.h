#pragma once

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// The user's own Wine prefixes: Wine's default ~/.wine, and each folder of the wineprefixes
// folder in which winetricks and the user keep more. They carry no names.
void FindWinePrefixes(const DiscoveryPlaces& places, FoundPrefixes& found);

}  // namespace platform
