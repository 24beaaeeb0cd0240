/*
 * Classifies one prefix folder by where it lies and finds its manager's name, recording the
 * folder's device and inode for identity checks. Steam and Bottles layouts are recognized from the
 * path alone; only when neither matches are Lutris' prefixes gathered and matched against the open
 * folder. A folder that cannot be opened is returned as a nameless Wine prefix with device and
 * inode 0.
 */
#include "platform/machine/prefix_description.h"

#include <sys/stat.h>

#include "platform/machine/bottles_prefixes.h"
#include "platform/machine/lutris_prefixes.h"
#include "platform/machine/steam_prefixes.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

// The path without its last `count` components; empty when it has fewer.
std::string Up(const std::string& path, int count) {
  std::string up = path;
  for (int i = 0; i < count; ++i) {
    const std::size_t slash = up.rfind('/');
    // Stops at the root: Up("/a/b", 1) is "/a", but Up("/a", 1) is empty, as is any name without a
    // slash.
    if (slash == std::string::npos || slash == 0) return {};
    up.resize(slash);
  }
  return up;
}

std::string LastName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

bool Within(const DiscoveryPlaces& places, const std::string& path, const char* flatpak) {
  const std::string folder = Below(places.home, std::string(".var/app/") + flatpak + "/");
  // When Below gives empty, the path never counts as inside the Flatpak's folder.
  return !folder.empty() && path.starts_with(folder);
}

}  // namespace

FoundPrefix DescribePrefix(const DiscoveryPlaces& places, const std::string& folder) {
  FoundPrefix prefix{folder, MachineKind::Wine, false, {}, 0, 0};
  Descriptor opened = OpenUnixFolder(folder);
  struct stat info {};
  if (!opened || ::fstat(opened.get(), &info) != 0) return prefix;
  prefix.device = info.st_dev;
  prefix.inode = info.st_ino;

  // For ".../steamapps/compatdata/1234/pfx", two up is named compatdata, one up's name 1234 is the
  // app number, and three up is the steamapps folder passed to ProtonPrefixName.
  if (LastName(folder) == "pfx" && LastName(Up(folder, 2)) == "compatdata") {
    prefix.kind = MachineKind::Proton;
    prefix.flatpak = Within(places, folder, "com.valvesoftware.Steam");
    if (Descriptor steamapps = OpenUnixFolder(Up(folder, 3))) {
      prefix.name = ProtonPrefixName(steamapps.get(), LastName(Up(folder, 1)));
    }
    return prefix;
  }
  // Matches a folder directly inside a ".../bottles/bottles" folder; the name is read through the
  // open folder's descriptor.
  if (Up(folder, 1).ends_with("/bottles/bottles")) {
    prefix.kind = MachineKind::Bottles;
    prefix.flatpak = Within(places, folder, "com.usebottles.bottles");
    prefix.name = BottleName(opened.get());
    return prefix;
  }
  FoundPrefixes lutris;
  // Reached only when neither layout matches; the Lutris game is looked up by the open descriptor,
  // and with no match the kind stays Wine with no name.
  FindLutrisPrefixes(places, lutris);
  if (const FoundPrefix* game = lutris.Of(opened.get())) {
    prefix.kind = MachineKind::Lutris;
    prefix.flatpak = game->flatpak;
    prefix.name = game->name;
  }
  return prefix;
}

}  // namespace platform
