// Finds the Wine prefixes of a home folder as the Machine page does (discovery with whether Wine
// runs each), against which GNU find walks the same folders to the same depth.
//
//   prefixes_bench make <home> <count>   a home with a Steam library of <count> Proton prefixes
//   prefixes_bench discover <home>       lists what the Machine page would list
//   prefixes_bench time <home> <runs>    the median time of discovery in this process, in seconds
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/prefix_machine_list.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A prefix as Proton leaves it after a game's first start, less the bulk of its files, which
// discovery never reads.
void MakeProtonPrefix(const fs::path& compatdata, int app) {
  const fs::path folder = compatdata / std::to_string(app);
  Write(folder / "version", "GE-Proton8-25\n");
  Write(folder / "config_info", "GE-Proton8-25\n/home/user/.steam/steam/compatibilitytools.d/\n");
  Write(folder / "tracked_files", "drive_c/windows/system32/kernel32.dll\n");
  const fs::path prefix = folder / "pfx";
  const std::string header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n";
  Write(prefix / "system.reg", header + std::string(4096, '\n'));
  Write(prefix / "user.reg", header);
  Write(prefix / "userdef.reg", header);
  Write(prefix / ".update-timestamp", "1690000000\n");
  for (const char* sub : {"windows/system32", "windows/syswow64", "users/steamuser/Documents",
                          "Program Files", "Program Files (x86)", "ProgramData"}) {
    fs::create_directories(prefix / "drive_c" / sub);
  }
  fs::create_directories(prefix / "dosdevices");
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  fs::create_directory_symlink("/", prefix / "dosdevices/z:");
}

int Make(const fs::path& home, int count) {
  const fs::path steam = home / ".local/share/Steam";
  const fs::path steamapps = steam / "steamapps";
  Write(
      steamapps / "libraryfolders.vdf",
      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() + "\"\n\t}\n}\n");
  fs::create_directories(home / ".steam");
  fs::create_directory_symlink(steam, home / ".steam/steam");
  for (int i = 0; i < count; ++i) {
    const int app = 200000 + i * 10;
    MakeProtonPrefix(steamapps / "compatdata", app);
    const std::string name = "Game number " + std::to_string(i);
    Write(steamapps / ("appmanifest_" + std::to_string(app) + ".acf"),
          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::to_string(app) +
              "\"\n\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + name +
              "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + name +
              "\"\n\t\"SizeOnDisk\"\t\t\"1234567890\"\n\t\"InstalledDepots\"\n\t{\n\t\t\"" +
              std::to_string(app + 1) +
              "\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"1234567890123456789\"\n\t\t}\n\t}\n}\n");
    fs::create_directories(steamapps / "common" / name);
  }
  return 0;
}

std::vector<platform::KnownMachine> Discover(const std::string& home) {
  platform::PrefixMachineList list(platform::DiscoveryPlacesIn(home),
                                   platform::ChooseMachine(std::nullopt, home + "/program"),
                                   home + "/program/machine", {});
  return list.Machines();
}

int List(const std::string& home) {
  for (const platform::KnownMachine& machine : Discover(home)) {
    std::printf("%s\t%s\n", machine.name.c_str(), machine.folder.c_str());
  }
  return 0;
}

int Time(const std::string& home, int runs) {
  std::vector<double> seconds;
  Discover(home);  // not counted: warms the caches
  std::size_t found = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    found = Discover(home).size();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%zu %.4f\n", found, seconds[seconds.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "make" && argc == 4) return Make(argv[2], std::atoi(argv[3]));
  if (verb == "discover" && argc == 3) return List(argv[2]);
  if (verb == "time" && argc == 4) return Time(argv[2], std::atoi(argv[3]));
  std::fprintf(
      stderr, "usage: prefixes_bench make <home> <count> | discover <home> | time <home> <runs>\n");
  return 2;
}
