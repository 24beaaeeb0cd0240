/*
 * Tests DiscoverPrefixes, which searches the places under a home folder where plain Wine, Bottles,
 * Lutris and Steam, native and Flatpak, keep prefixes, and names each from its manager's files.
 * Each test builds a fake home in a TemporaryFolder, discovers from DiscoveryPlacesIn(home) and
 * compares the result in order. The tests cover names read from bottle.yml, Lutris configs with
 * their database, Steam library lists and app manifests, malformed manager files, links inside the
 * searched places, folders that only look like prefixes and duplicates. The last test checks the
 * Steam file parsers alone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/prefix_discovery.h"
#include "platform/machine/steam_prefixes.h"
#include "support/prefix_folders.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FoundPrefix;
using platform::MachineKind;
using testing_support::MakePrefixFolder;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// A minimal Steam app manifest in the quoted key-value text format, giving the app id and name.
std::string AppManifest(const std::string& app, const std::string& name) {
  return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app + "\"\n\t\"name\"\t\t\"" + name +
         "\"\n\t\"StateFlags\"\t\t\"4\"\n}\n";
}

// Lutris' game library, with the columns discovery reads.
void MakeLutrisLibrary(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& games) {
  // Creates the folder holding the database, then the database with a games table, one row per
  // pair of config file stem and display name.
  fs::create_directories(fs::path(path).parent_path());
  sqlite3* database = nullptr;
  // ASSERT_EQ in a void helper returns only from this helper, not from the calling test.
  ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
  std::string script =
      "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, runner TEXT, "
      "configpath TEXT);";
  for (const auto& [configpath, name] : games) {
    script += "INSERT INTO games (name, slug, runner, configpath) VALUES ('" + name +
              "', 'slug', 'wine', '" + configpath + "');";
  }
  EXPECT_EQ(sqlite3_exec(database, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);
}

struct Expected {
  std::string folder;  // below the home folder
  MachineKind kind;
  bool flatpak;
  std::string name;
};

// Compares by position, so the order of found is part of what each test checks.
void ExpectFound(const std::vector<FoundPrefix>& found, const std::string& home,
                 const std::vector<Expected>& expected) {
  // Checked before indexing, so a short list cannot be read past its end.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].folder);
    EXPECT_EQ(found[i].folder, home + "/" + expected[i].folder);
    EXPECT_EQ(found[i].kind, expected[i].kind);
    EXPECT_EQ(found[i].flatpak, expected[i].flatpak);
    EXPECT_EQ(found[i].name, expected[i].name);
  }
}

class PrefixDiscoveryTest : public testing::Test {
 protected:
  std::vector<FoundPrefix> Discover() {
    // Only places under the temporary home are searched, never the real home.
    return platform::DiscoverPrefixes(platform::DiscoveryPlacesIn(home()));
  }
  const std::string& home() const { return folder_.path(); }
  std::string At(const std::string& path) const { return home() + "/" + path; }

 private:
  TemporaryFolder folder_;
};

TEST_F(PrefixDiscoveryTest, FindsEveryKindWithTheNamesItsManagerGives) {
  MakePrefixFolder(At(".wine"));
  MakePrefixFolder(At(".local/share/wineprefixes/office"));
  MakePrefixFolder(At(".local/share/bottles/bottles/Gaming"));
  WriteUnixFile(At(".local/share/bottles/bottles/Gaming/bottle.yml"),
                "Arch: win64\nName: My Games\nPath: Gaming\nRunner: soda-7.0\n");
  MakePrefixFolder(At(".var/app/com.usebottles.bottles/data/bottles/bottles/Paint"));
  WriteUnixFile(At(".var/app/com.usebottles.bottles/data/bottles/bottles/Paint/bottle.yml"),
                "Name: 'Paint Shop'\nEnvironment: Application\n");
  // Lutris: older versions keep the game configurations in ~/.config, newer ones beside the
  // game library.
  MakePrefixFolder(At("Games/witcher"));
  // The older place for game configs, with an absolute prefix ending in a slash; the found folder
  // has no trailing slash.
  WriteUnixFile(At(".config/lutris/games/the-witcher-1690000000.yml"),
                "game:\n  exe: drive_c/witcher.exe\n  prefix: " + At("Games/witcher") +
                    "/\nsystem: {}\nwine:\n  version: lutris-7\n");
  MakePrefixFolder(At("Games/diablo"));
  // The newer place, with a prefix written from "~/" that must resolve under the home.
  WriteUnixFile(At(".local/share/lutris/games/diablo-1700000000.yml"),
                "game:\n  prefix: ~/Games/diablo\n");
  // The library maps each config file's stem to the name shown.
  MakeLutrisLibrary(At(".local/share/lutris/pga.db"),
                    {{"the-witcher-1690000000", "The Witcher"}, {"diablo-1700000000", "Diablo"}});
  // Steam: its own library, and one on another disk that libraryfolders.vdf names.
  MakePrefixFolder(At(".local/share/Steam/steamapps/compatdata/220/pfx"));
  WriteUnixFile(At(".local/share/Steam/steamapps/appmanifest_220.acf"),
                AppManifest("220", "Half-Life 2"));
  // The newer layout nests path entries; the first names the Steam folder itself and the second
  // adds a library on another disk.
  WriteUnixFile(At(".local/share/Steam/steamapps/libraryfolders.vdf"),
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                    At(".local/share/Steam") + "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"220\"\t\t\"1\"\n" +
                    "\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + At("disk/SteamLibrary") +
                    "\"\n\t\t\"label\"\t\t\"\"\n\t}\n}\n");
  MakePrefixFolder(At("disk/SteamLibrary/steamapps/compatdata/440/pfx"));
  WriteUnixFile(At("disk/SteamLibrary/steamapps/appmanifest_440.acf"),
                AppManifest("440", "Team Fortress 2"));
  // The Flatpak's Steam, with the older layout of libraryfolders.vdf.
  const std::string flatpakSteam = ".var/app/com.valvesoftware.Steam/.local/share/Steam";
  MakePrefixFolder(At(flatpakSteam + "/steamapps/compatdata/70/pfx"));
  WriteUnixFile(At(flatpakSteam + "/steamapps/appmanifest_70.acf"), AppManifest("70", "Half-Life"));
  // The older layout gives each library's path directly under a numbered key; other keys are
  // ignored.
  WriteUnixFile(At(flatpakSteam + "/steamapps/libraryfolders.vdf"),
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n"
                "\t\"1\"\t\t\"" +
                    At("usb/Steam") + "\"\n}\n");
  // Reached only through the Flatpak Steam's list, this prefix is marked flatpak, and with no
  // manifest it has no name.
  MakePrefixFolder(At("usb/Steam/steamapps/compatdata/10/pfx"));
  // Near misses: the bottles folder itself, a Steam game without a prefix.
  fs::create_directories(At(".local/share/Steam/steamapps/compatdata/230"));

  // Wine, Bottles, Lutris, then Proton; the Proton entries run 10, 70, 220, 440 whichever Steam or
  // library list found them.
  ExpectFound(
      Discover(), home(),
      {{".wine", MachineKind::Wine, false, ""},
       {".local/share/wineprefixes/office", MachineKind::Wine, false, ""},
       {".local/share/bottles/bottles/Gaming", MachineKind::Bottles, false, "My Games"},
       {".var/app/com.usebottles.bottles/data/bottles/bottles/Paint", MachineKind::Bottles, true,
        "Paint Shop"},
       {"Games/diablo", MachineKind::Lutris, false, "Diablo"},
       {"Games/witcher", MachineKind::Lutris, false, "The Witcher"},
       {"usb/Steam/steamapps/compatdata/10/pfx", MachineKind::Proton, true, ""},
       {flatpakSteam + "/steamapps/compatdata/70/pfx", MachineKind::Proton, true, "Half-Life"},
       {".local/share/Steam/steamapps/compatdata/220/pfx", MachineKind::Proton, false,
        "Half-Life 2"},
       {"disk/SteamLibrary/steamapps/compatdata/440/pfx", MachineKind::Proton, false,
        "Team Fortress 2"}});
}

TEST_F(PrefixDiscoveryTest, ShowsTheFolderWhereTheManagerGivesNoName) {
  // FoundPrefix is built in aggregate order: folder, kind, flatpak, name, then two fields left at
  // 0.
  const std::vector<FoundPrefix> found = {
      {"/home/bob/.wine", MachineKind::Wine, false, "", 0, 0},
      {"/home/bob/.steam/steam/steamapps/compatdata/4711/pfx", MachineKind::Proton, false, "", 0,
       0},
      {"/home/bob/Games/x", MachineKind::Lutris, false, "X-Wing", 0, 0}};
  EXPECT_EQ(platform::ShownName(found[0]), ".wine");
  // With no name, a Proton prefix shows its app folder, the parent of pfx, not "pfx".
  EXPECT_EQ(platform::ShownName(found[1]), "4711");
  EXPECT_EQ(platform::ShownName(found[2]), "X-Wing");
}

// A manager's file that cannot be read as its manager writes it names nothing, and its prefix is
// listed all the same.
TEST_F(PrefixDiscoveryTest, MalformedManagerFilesGiveAPrefixWithoutAName) {
  const std::string bottles = ".local/share/bottles/bottles/";
  // Each bottle.yml is malformed a different way: unclosed flow, a mapping where text is expected,
  // an empty name, a top-level list, binary bytes and 5000 nested brackets; none may give a name
  // or stop discovery.
  const std::vector<std::pair<std::string, std::string>> kBottles = {
      {"unclosed", "Name: [Paint\n"},
      {"not-text", "Name:\n  first: a\n"},
      {"empty-name", "Name: ''\n"},
      {"list", "- Name: x\n"},
      {"binary", std::string("\x00\xff\xfe{{", 5)},
      {"deep", "Name: " + std::string(5000, '[') + "\n"},
  };
  for (const auto& [folder, text] : kBottles) {
    MakePrefixFolder(At(bottles + folder));
    WriteUnixFile(At(bottles + folder + "/bottle.yml"), text);
  }
  MakePrefixFolder(At(bottles + "huge"));
  // 2 << 20 is 2097152 bytes of padding after a valid Name line, and the expected empty name shows
  // that a file this large is not read for one.
  WriteUnixFile(At(bottles + "huge/bottle.yml"), "Name: Huge\n" + std::string(2 << 20, '#'));
  const std::string steamapps = ".local/share/Steam/steamapps/";
  const std::pair<const char*, const char*> kManifests[] = {
      {"1", "\"AppState\"\n{\n\t\"name\"\t\t\"Unbalanced\"\n"},
      {"2", "\"AppState\"\n{\n\t\"name\"\t\t\"Unclosed\n}\n"},
      {"3", "\"AppState\"\n{\n\t\"name\"\n\t{\n\t}\n}\n"},
      {"4", "\"Other\"\n{\n\t\"name\"\t\t\"Not an app\"\n}\n"},
      {"5", "}}}}"},
  };
  for (const auto& [app, text] : kManifests) {
    MakePrefixFolder(At(steamapps + "compatdata/" + app + "/pfx"));
    WriteUnixFile(At(steamapps + "appmanifest_" + app + ".acf"), text);
  }
  // A truncated libraryfolders.vdf adds no libraries.
  WriteUnixFile(At(steamapps + "libraryfolders.vdf"), "\"libraryfolders\" { \"0\" { \"path\" ");
  MakePrefixFolder(At("Games/game"));
  WriteUnixFile(At(".config/lutris/games/game-1.yml"),
                "game:\n  prefix: " + At("Games/game") + "\n");
  // A pga.db that is not a usable database gives no names, but Games/game is still listed from its
  // config.
  WriteUnixFile(At(".local/share/lutris/pga.db"), "SQLite format 3\0 but nothing after it");
  WriteUnixFile(At(".config/lutris/games/broken-1.yml"), "game: [prefix: " + At("Games/x"));
  // A broken config and one with a relative prefix add no folders.
  WriteUnixFile(At(".config/lutris/games/relative-1.yml"), "game:\n  prefix: Games/game\n");

  const std::vector<FoundPrefix> found = Discover();
  // 6 malformed bottles, the huge one, 5 manifests and Games/game make 13 entries.
  ASSERT_EQ(found.size(), kBottles.size() + 1 + std::size(kManifests) + 1);
  for (const FoundPrefix& prefix : found) EXPECT_EQ(prefix.name, "") << prefix.folder;
}

TEST_F(PrefixDiscoveryTest, LinksFoundInThePlacesSearchedAreNotFollowed) {
  // Prefixes elsewhere, and a file that names one.
  MakePrefixFolder(At("elsewhere/prefix"));
  MakePrefixFolder(At("elsewhere/app/pfx"));
  WriteUnixFile(At("elsewhere/bottle.yml"), "Name: Not this one\n");
  WriteUnixFile(At("elsewhere/manifest.acf"), AppManifest("9", "Not this one"));
  WriteUnixFile(At("elsewhere/game.yml"), "game:\n  prefix: " + At("elsewhere/prefix") + "\n");
  fs::create_directories(At(".local/share/wineprefixes"));
  // Links in the searched places, to folders or to manager files, must be skipped rather than
  // followed.
  fs::create_directory_symlink(At("elsewhere/prefix"), At(".local/share/wineprefixes/linked"));
  fs::create_directories(At(".local/share/bottles/bottles"));
  fs::create_directory_symlink(At("elsewhere/prefix"), At(".local/share/bottles/bottles/linked"));
  MakePrefixFolder(At(".local/share/bottles/bottles/own"));
  // The bottle itself is real but its bottle.yml is a link, so it is listed without a name.
  fs::create_symlink(At("elsewhere/bottle.yml"), At(".local/share/bottles/bottles/own/bottle.yml"));
  const std::string compatdata = ".local/share/Steam/steamapps/compatdata/";
  fs::create_directories(At(compatdata + "8"));
  fs::create_directory_symlink(At("elsewhere/app"), At(compatdata + "7"));
  fs::create_directory_symlink(At("elsewhere/prefix"), At(compatdata + "8/pfx"));
  MakePrefixFolder(At(compatdata + "9/pfx"));
  // Prefix 9 is real but its manifest is a link, so it too has no name.
  fs::create_symlink(At("elsewhere/manifest.acf"),
                     At(".local/share/Steam/steamapps/appmanifest_9.acf"));
  fs::create_directories(At(".config/lutris/games"));
  fs::create_symlink(At("elsewhere/game.yml"), At(".config/lutris/games/linked-1.yml"));
  // A prefix whose own parts are links to another's.
  fs::create_directories(At(".local/share/wineprefixes/borrowed"));
  // A folder whose system.reg and drive_c are links to another prefix's is not a prefix.
  fs::create_symlink(At("elsewhere/prefix/system.reg"),
                     At(".local/share/wineprefixes/borrowed/system.reg"));
  fs::create_directory_symlink(At("elsewhere/prefix/drive_c"),
                               At(".local/share/wineprefixes/borrowed/drive_c"));

  ExpectFound(Discover(), home(),
              {{".local/share/bottles/bottles/own", MachineKind::Bottles, false, ""},
               {compatdata + "9/pfx", MachineKind::Proton, false, ""}});
}

TEST_F(PrefixDiscoveryTest, FoldersThatOnlyLookLikePrefixesAreNotListed) {
  const std::string folder = ".local/share/wineprefixes/";
  // Each near miss lacks a system.reg file, a drive_c folder, or both, or has one of them as the
  // wrong kind of entry.
  fs::create_directories(At(folder + "registry-only"));
  WriteUnixFile(At(folder + "registry-only/system.reg"), "WINE REGISTRY Version 2\n");
  fs::create_directories(At(folder + "drive-only/drive_c"));
  fs::create_directories(At(folder + "registry-folder/system.reg"));
  fs::create_directories(At(folder + "registry-folder/drive_c"));
  WriteUnixFile(At(folder + "drive-file/system.reg"), "WINE REGISTRY Version 2\n");
  WriteUnixFile(At(folder + "drive-file/drive_c"), "");
  fs::create_directories(At(folder + "devices-only/dosdevices"));
  fs::create_directories(At(folder + "empty"));
  WriteUnixFile(At(folder + "a-file"), "");
  MakePrefixFolder(At(folder + "real"));

  ExpectFound(Discover(), home(), {{folder + "real", MachineKind::Wine, false, ""}});
}

// The same folder reached twice appears once: as it was first reached, with the first name any
// of its managers gives.
TEST_F(PrefixDiscoveryTest, AFolderReachedTwiceAppearsOnce) {
  MakePrefixFolder(At(".local/share/Steam/steamapps/compatdata/220/pfx"));
  WriteUnixFile(At(".local/share/Steam/steamapps/appmanifest_220.acf"),
                AppManifest("220", "Half-Life 2"));
  // Steam's own link, and a libraryfolders.vdf that names Steam's folder through it.
  fs::create_directories(At(".steam"));
  // Through .steam/steam the library list names the same Steam folder again, yet app 220 appears
  // once.
  fs::create_directory_symlink(At(".local/share/Steam"), At(".steam/steam"));
  WriteUnixFile(At(".local/share/Steam/config/libraryfolders.vdf"),
                "\"libraryfolders\" { \"0\" { \"path\" \"" + At(".steam/steam") + "\" } }");
  // A Lutris game played in Wine's default prefix, and one in a bottle.
  MakePrefixFolder(At(".wine"));
  MakePrefixFolder(At(".local/share/bottles/bottles/b"));
  WriteUnixFile(At(".local/share/bottles/bottles/b/bottle.yml"), "Name: Bottle\n");
  // ~/.wine is found as a Wine prefix first and takes the Lutris name Solitaire; the bottle keeps
  // its own name, given first, instead of Chess.
  WriteUnixFile(At(".config/lutris/games/default-1.yml"), "game:\n  prefix: " + At(".wine"));
  WriteUnixFile(At(".config/lutris/games/bottled-1.yml"),
                "game:\n  prefix: " + At(".local/share/bottles/bottles/b"));
  MakeLutrisLibrary(At(".local/share/lutris/pga.db"),
                    {{"default-1", "Solitaire"}, {"bottled-1", "Chess"}});

  ExpectFound(Discover(), home(),
              {{".wine", MachineKind::Wine, false, "Solitaire"},
               {".local/share/bottles/bottles/b", MachineKind::Bottles, false, "Bottle"},
               {".local/share/Steam/steamapps/compatdata/220/pfx", MachineKind::Proton, false,
                "Half-Life 2"}});
}

TEST(SteamFiles, LibraryFoldersAndAppNamesByValvesRules) {
  // Comments and unrelated keys are skipped, escaped quotes are decoded, and entries with no path
  // or with a relative path are dropped.
  EXPECT_EQ(platform::SteamLibraryFolders(
                "// written by Steam\n\"libraryfolders\"\n{\n\"contentstatsid\" \"-1\"\n"
                "\"0\" { \"path\" \"/home/a b/Steam\" \"apps\" { \"1\" \"2\" } }\n"
                "\"1\" { \"path\" \"/mnt/\\\"quoted\\\"\" }\n"
                "\"2\" { \"label\" \"no path\" }\n"
                "\"3\" { \"path\" \"relative/path\" }\n}\n"),
            (std::vector<std::string>{"/home/a b/Steam", "/mnt/\"quoted\""}));
  // The key "Name" matches whatever its case, and only at the top level of AppState, so the nested
  // UserConfig name is ignored.
  EXPECT_EQ(platform::SteamAppName("\"AppState\" { \"appid\" \"1\" \"Name\" \"Portal\" "
                                   "\"UserConfig\" { \"name\" \"Other\" } }"),
            "Portal");
  // Unquoted tokens and a trailing [$LINUX] condition are accepted.
  EXPECT_EQ(platform::SteamAppName("AppState { name \"Unquoted keys\" [$LINUX] }"),
            "Unquoted keys");
  // Unclosed input gives no name.
  EXPECT_EQ(platform::SteamAppName("\"AppState\" { \"name\" \"Unclosed\" "), "");
}

}  // namespace
