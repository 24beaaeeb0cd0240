/*
 * Gathers what each manager's finder adds to one shared collection, takes the prefixes out, and
 * orders them by kind and then by shown name, ignoring case.
 */
#include "platform/machine/prefix_discovery.h"

#include <algorithm>

#include "platform/machine/bottles_prefixes.h"
#include "platform/machine/lutris_prefixes.h"
#include "platform/machine/steam_prefixes.h"
#include "platform/machine/wine_home_prefixes.h"
#include "platform/text.h"

namespace platform {

namespace {

std::string LastName(std::string_view path) {
  return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

std::string ShownName(const FoundPrefix& prefix) {
  if (!prefix.name.empty()) return prefix.name;
  std::string_view folder = prefix.folder;
  // ".../compatdata/1234/pfx" shows as "1234"; any other folder shows its own last name.
  if (prefix.kind == MachineKind::Proton && folder.ends_with("/pfx")) {
    folder.remove_suffix(4);
  }
  return LastName(folder);
}

std::vector<FoundPrefix> DiscoverPrefixes(const DiscoveryPlaces& places) {
  FoundPrefixes found;
  FindWinePrefixes(places, found);
  FindBottles(places, found);
  FindLutrisPrefixes(places, found);
  FindProtonPrefixes(places, found);
  std::vector<FoundPrefix> prefixes = found.Take();
  // The stable sort keeps the collection's order for names equal ignoring case; kinds follow the
  // order of the MachineKind values.
  std::stable_sort(prefixes.begin(), prefixes.end(),
                   [](const FoundPrefix& a, const FoundPrefix& b) {
                     if (a.kind != b.kind) return a.kind < b.kind;
                     return LessNoCase(ShownName(a), ShownName(b));
                   });
  return prefixes;
}

}  // namespace platform
