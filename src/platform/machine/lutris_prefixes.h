#pragma once

#include <string>

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// Lutris' game prefixes: the prefix each game configuration of its games folder names
// (game: prefix:), for the native Lutris (~/.config/lutris, or ~/.local/share/lutris where
// newer versions keep it) and the Flatpak's. Each is named by its game's name in Lutris' game
// library.
void FindLutrisPrefixes(const DiscoveryPlaces& places, FoundPrefixes& found);

// The prefix folder a game configuration names: an absolute path, or one below the home folder
// written with "~/"; empty when it names none.
std::string LutrisGamePrefix(const std::string& configuration, const std::string& home);

}  // namespace platform
