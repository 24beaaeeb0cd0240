#pragma once

#include <string>

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// The bottles of Bottles, native and the Flatpak's: each folder of its bottles folder, named by
// the Name its bottle.yml gives.
void FindBottles(const DiscoveryPlaces& places, FoundPrefixes& found);

// The name a bottle's bottle.yml gives it; empty when it gives none or cannot be read.
std::string BottleName(int bottle);

}  // namespace platform
