/*
 * Finds bottle prefixes in two folders, the second flagged as the flatpak install, and names each
 * by the Name key of its bottle.yml. A folder that cannot be opened adds nothing.
 */
#include "platform/machine/bottles_prefixes.h"

#include "platform/machine/manager_file.h"
#include "platform/machine/unix_file.h"
#include "platform/machine/yaml_text.h"

namespace platform {

namespace {

void FindBottlesIn(const std::string& folder, bool flatpak, FoundPrefixes& found) {
  Descriptor bottles = OpenUnixFolder(folder);
  if (!bottles) return;
  EachSubfolder(bottles.get(), [&](const std::string& name, int bottle) {
    // The name is passed as a callable, so bottle.yml is read only when that callable runs.
    found.Add(bottle, folder + "/" + name, MachineKind::Bottles, flatpak,
              [bottle] { return BottleName(bottle); });
  });
}

}  // namespace

std::string BottleName(int bottle) {
  std::optional<std::string> text = ReadManagerFile(bottle, "bottle.yml");
  if (!text) return {};
  return YamlText(*text, {"Name"}).value_or("");
}

void FindBottles(const DiscoveryPlaces& places, FoundPrefixes& found) {
  FindBottlesIn(Below(places.dataHome, "bottles/bottles"), false, found);
  FindBottlesIn(Below(places.home, ".var/app/com.usebottles.bottles/data/bottles/bottles"), true,
                found);
}

}  // namespace platform
