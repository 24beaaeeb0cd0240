#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/found_prefixes.h"

namespace platform {

// Steam's Proton prefixes, steamapps/compatdata/<app>/pfx, in every Steam library of the native
// Steam and of the Flatpak's: each Steam folder's own library and the libraries its
// libraryfolders.vdf names. Each is named by its game's steamapps/appmanifest_<app>.acf.
void FindProtonPrefixes(const DiscoveryPlaces& places, FoundPrefixes& found);

// The library folders a libraryfolders.vdf names, in its order (Steam's present layout, with a
// block of keys for each library, and its older one, with the path as the value of a number).
std::vector<std::string> SteamLibraryFolders(std::string_view vdf);
// The name an app manifest gives its game; empty when it gives none.
std::string SteamAppName(std::string_view manifest);
// The name of the game of the Proton prefix of `app`, from the manifest in the open steamapps
// folder; empty when there is none.
std::string ProtonPrefixName(int steamapps, const std::string& app);

}  // namespace platform
