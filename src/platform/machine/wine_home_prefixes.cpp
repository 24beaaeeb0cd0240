/*
 * Adds ~/.wine when it opens as a folder, then every subfolder of the data home's wineprefixes
 * folder, each as a MachineKind::Wine prefix with its path built from the folder holding it.
 */
#include "platform/machine/wine_home_prefixes.h"

#include "platform/machine/unix_file.h"

namespace platform {

void FindWinePrefixes(const DiscoveryPlaces& places, FoundPrefixes& found) {
  const std::string wine = Below(places.home, ".wine");
  if (Descriptor prefix = OpenUnixFolder(wine)) {
    found.Add(prefix.get(), wine, MachineKind::Wine, false, {});
  }
  const std::string folder = Below(places.dataHome, "wineprefixes");
  if (Descriptor prefixes = OpenUnixFolder(folder)) {
    EachSubfolder(prefixes.get(), [&](const std::string& name, int prefix) {
      found.Add(prefix, folder + "/" + name, MachineKind::Wine, false, {});
    });
  }
}

}  // namespace platform
