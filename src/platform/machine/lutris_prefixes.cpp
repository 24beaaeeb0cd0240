/*
 * Finds the Wine prefixes of Lutris games. Each configuration file in Lutris' games folders is
 * read, its game.prefix is made an absolute path, and the opened folder is offered to
 * FoundPrefixes. The native Lutris is searched before the Flatpak one, so a prefix both reach
 * keeps the native folder and flag. Each search opens its game library only when a name is first
 * needed, and then only once.
 */
#include "platform/machine/lutris_prefixes.h"

#include <dirent.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/machine/lutris_game_names.h"
#include "platform/machine/manager_file.h"
#include "platform/machine/unix_file.h"
#include "platform/machine/yaml_text.h"

namespace platform {

namespace {

constexpr std::string_view kConfigurationEnding = ".yml";

// One Lutris: its game configurations and its game library, read only once a name is asked.
class LutrisSearch {
 public:
  LutrisSearch(std::string library, bool flatpak, const std::string& home, FoundPrefixes& found)
      : library_(std::move(library)), flatpak_(flatpak), home_(home), found_(found) {}

  void SearchGames(const std::string& folder) {
    Descriptor games = OpenUnixFolder(folder);
    if (!games) return;
    std::vector<std::string> files;
    ReadFolderEntriesAfresh(games.get(), [&files](std::string_view name, unsigned char type) {
      // Requiring more than the ending excludes a file named just ".yml", which would give an
      // empty game name.
      if ((type == DT_REG || type == DT_UNKNOWN) && name.size() > kConfigurationEnding.size() &&
          name.ends_with(kConfigurationEnding)) {
        files.emplace_back(name);
      }
      return true;
    });
    for (const std::string& file : files) {
      std::optional<std::string> configuration = ReadManagerFile(games.get(), file);
      if (!configuration) continue;
      const std::string prefix = LutrisGamePrefix(*configuration, home_);
      // The prefix is a place the configuration names: reached as Lutris reaches it.
      Descriptor opened = OpenUnixFolder(prefix);
      if (!opened) continue;
      const std::string game = file.substr(0, file.size() - kConfigurationEnding.size());
      // Add calls the name function only before it returns, so the reference to `game` does not
      // outlive the loop body.
      found_.Add(opened.get(), prefix, MachineKind::Lutris, flatpak_,
                 [this, &game] { return NameOf(game); });
    }
  }

 private:
  std::string NameOf(const std::string& game) {
    // The optional tells "not read yet" apart from "read and empty", so a missing library is tried
    // once per search.
    if (!names_) names_ = LutrisGameNames(library_);
    auto name = names_->find(game);
    return name == names_->end() ? std::string() : name->second;
  }

  std::string library_;
  bool flatpak_;
  const std::string& home_;
  FoundPrefixes& found_;
  std::optional<std::map<std::string, std::string>> names_;
};

}  // namespace

std::string LutrisGamePrefix(const std::string& configuration, const std::string& home) {
  std::string prefix = YamlText(configuration, {"game", "prefix"}).value_or("");
  // For example, "~/Games/x" with home "/home/a" becomes "/home/a/Games/x"; with no home it stays
  // relative and is rejected below.
  if (prefix.starts_with("~/") && !home.empty()) prefix = home + prefix.substr(1);
  // A relative path or a missing entry gives an empty prefix.
  if (!prefix.starts_with('/')) return {};
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

void FindLutrisPrefixes(const DiscoveryPlaces& places, FoundPrefixes& found) {
  // An empty place gives empty paths through Below, so nothing is searched there; the config
  // folder is searched before the data folder.
  LutrisSearch native(Below(places.dataHome, "lutris/pga.db"), false, places.home, found);
  native.SearchGames(Below(places.configHome, "lutris/games"));
  native.SearchGames(Below(places.dataHome, "lutris/games"));
  const std::string flatpakFolder = Below(places.home, ".var/app/net.lutris.Lutris");
  LutrisSearch flatpak(Below(flatpakFolder, "data/lutris/pga.db"), true, places.home, found);
  flatpak.SearchGames(Below(flatpakFolder, "config/lutris/games"));
  flatpak.SearchGames(Below(flatpakFolder, "data/lutris/games"));
}

}  // namespace platform
