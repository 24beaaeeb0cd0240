#include "platform/machine/discovery_places.h"

#include <cstdlib>

#include "platform/machine/machine_setup.h"

namespace platform {

std::string Below(const std::string& base, const std::string& rest) {
  return base.empty() ? std::string() : base + "/" + rest;
}

DiscoveryPlaces DiscoveryPlacesIn(const std::string& home) {
  return {home, Below(home, ".local/share"), Below(home, ".config")};
}

DiscoveryPlaces DiscoveryPlacesFromEnvironment() {
  DiscoveryPlaces places = DiscoveryPlacesIn(HomeFolder());
  // A relative base folder is invalid and passed over, as the base directory rules say.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
    places.dataHome = data;
  }
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    places.configHome = config;
  }
  return places;
}

}  // namespace platform
