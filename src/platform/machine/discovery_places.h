#pragma once

#include <string>

namespace platform {

// Where the user's Wine prefixes and their managers' files are searched for.
struct DiscoveryPlaces {
  std::string home;        // the user's home folder
  std::string dataHome;    // $XDG_DATA_HOME, else ~/.local/share
  std::string configHome;  // $XDG_CONFIG_HOME, else ~/.config
};

// A folder below a place, "base/rest"; empty when the place is unknown, so nothing is found there.
std::string Below(const std::string& base, const std::string& rest);

// The places of the user the program runs as.
DiscoveryPlaces DiscoveryPlacesFromEnvironment();
// The places of a home folder by the defaults alone.
DiscoveryPlaces DiscoveryPlacesIn(const std::string& home);

}  // namespace platform
