/*
 * Finds Steam's Proton prefixes by walking Steam folders. Each Steam folder is resolved and
 * searched as a library. The libraries its libraryfolders.vdf lists, under steamapps or config,
 * are then resolved and searched too. ProtonSearch remembers the resolved Steam folders and the
 * device and inode of each steamapps folder it has searched, so a folder reached by several paths
 * or links is searched once. Each compatdata/<app>/pfx goes to FoundPrefixes with a callback that
 * reads its game's name from the app manifest.
 */
#include "platform/machine/steam_prefixes.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/machine/manager_file.h"
#include "platform/machine/unix_file.h"
#include "platform/machine/valve_key_values.h"
#include "platform/text.h"

namespace platform {

namespace {

// A folder's path with its links resolved; nullopt when it cannot be reached.
std::optional<std::string> RealPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // realpath given a null buffer allocates its result, so the unique_ptr frees it with std::free.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// Only ASCII digits count, and empty text is no number. The older vdf layout keys each library by
// such a number.
bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

class ProtonSearch {
 public:
  // Only a reference is kept, so the FoundPrefixes must outlive the search.
  explicit ProtonSearch(FoundPrefixes& found) : found_(found) {}

  // A Steam folder: its own library, then those it names.
  void SearchSteam(const std::string& folder, bool flatpak) {
    std::optional<std::string> steam = RealPath(folder);
    // ~/.steam/steam is mostly a link to ~/.local/share/Steam.
    if (!steam || !steams_.insert(*steam).second) return;
    // The Steam folder's own library comes first, before the ones it names.
    SearchLibrary(*steam, flatpak);
    std::vector<std::string> named;
    // Both lists are gathered. A library named twice, or also being the Steam folder's own, is
    // caught by the steamapps identity check in SearchLibrary.
    for (const char* list : {"steamapps", "config"}) {
      Descriptor listFolder = OpenUnixFolder(*steam + "/" + list);
      if (!listFolder) continue;
      if (std::optional<std::string> vdf =
              ReadManagerFile(listFolder.get(), "libraryfolders.vdf")) {
        for (std::string& library : SteamLibraryFolders(*vdf)) named.push_back(std::move(library));
      }
    }
    // A library on another disk is a place Steam names: reached as Steam reaches it.
    for (const std::string& library : named) {
      // A named library that cannot be resolved is skipped.
      if (std::optional<std::string> real = RealPath(library)) SearchLibrary(*real, flatpak);
    }
  }

 private:
  void SearchLibrary(const std::string& library, bool flatpak) {
    const std::string steamappsFolder = library + "/steamapps";
    Descriptor steamapps = OpenUnixFolder(steamappsFolder);
    struct stat info {};
    // The open steamapps folder's device and inode, not its path, decide whether it was seen. So a
    // library reached through a link and again by its real path is searched once.
    if (!steamapps || ::fstat(steamapps.get(), &info) != 0) return;
    if (!libraries_.insert({info.st_dev, info.st_ino}).second) return;
    Descriptor compatdata = OpenSubfolder(steamapps.get(), "compatdata");
    if (!compatdata) return;
    const int apps = steamapps.get();
    EachSubfolder(compatdata.get(), [&](const std::string& app, int appFolder) {
      if (Descriptor prefix = OpenSubfolder(appFolder, "pfx")) {
        // The recorded path keeps the library path as given, not the one the descriptor resolved.
        found_.Add(prefix.get(), steamappsFolder + "/compatdata/" + app + "/pfx",
                   MachineKind::Proton, flatpak,
                   [apps, &app] { return ProtonPrefixName(apps, app); });
      }
    });
  }

  FoundPrefixes& found_;
  // Resolved paths of the Steam folders already searched.
  std::set<std::string> steams_;
  // Device and inode of every steamapps folder already searched.
  std::set<std::pair<dev_t, ino_t>> libraries_;
};

}  // namespace

std::vector<std::string> SteamLibraryFolders(std::string_view vdf) {
  std::vector<std::string> folders;
  std::optional<std::vector<KeyValues>> keys = ParseKeyValues(vdf);
  if (!keys) return folders;
  for (const KeyValues& top : *keys) {
    if (!top.block || !EqualsNoCase(top.key, "libraryfolders")) continue;
    for (const KeyValues& library : top.children) {
      // A block gives its "path" entry. A plain key of digits gives its value. Anything else gives
      // empty and is dropped.
      std::string path = library.block           ? library.Text("path")
                         : IsNumber(library.key) ? library.value
                                                 : std::string();
      // Only absolute paths are kept: a value "/mnt/games" stays, a relative or empty one is
      // ignored.
      if (!path.empty() && path.front() == '/') folders.push_back(std::move(path));
    }
  }
  return folders;
}

std::string SteamAppName(std::string_view manifest) {
  std::optional<std::vector<KeyValues>> keys = ParseKeyValues(manifest);
  if (!keys) return {};
  for (const KeyValues& top : *keys) {
    // The first AppState block decides, its key matched without regard to case.
    if (top.block && EqualsNoCase(top.key, "AppState")) return top.Text("name");
  }
  return {};
}

std::string ProtonPrefixName(int steamapps, const std::string& app) {
  // For app "620" this reads appmanifest_620.acf from the open steamapps folder. A missing or
  // unreadable manifest gives an empty name.
  std::optional<std::string> manifest = ReadManagerFile(steamapps, "appmanifest_" + app + ".acf");
  return manifest ? SteamAppName(*manifest) : std::string();
}

void FindProtonPrefixes(const DiscoveryPlaces& places, FoundPrefixes& found) {
  ProtonSearch search(found);
  // ~/.steam/steam and ~/.steam/root often lead to the first folder, and steams_ then skips them.
  for (const char* native : {".local/share/Steam", ".steam/steam", ".steam/root"}) {
    search.SearchSteam(Below(places.home, native), false);
  }
  search.SearchSteam(Below(places.dataHome, "Steam"), false);
  for (const char* flatpak : {".var/app/com.valvesoftware.Steam/.local/share/Steam",
                              ".var/app/com.valvesoftware.Steam/data/Steam"}) {
    // The Flatpak's two layouts are searched with the flatpak flag set for every prefix they hold.
    search.SearchSteam(Below(places.home, flatpak), true);
  }
}

}  // namespace platform
