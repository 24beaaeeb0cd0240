/*
 * Tests PrefixMachineList, which is built from the discovery places under a temporary home, a
 * machine choice, the folder of the program's own machine and an optional restart callback. Before
 * each test the fixture lays out a default Wine prefix and a compatdata prefix with its app
 * manifest. Each test then builds a list for one choice and compares the listed rows in order: the
 * program's own machine first, then a prefix named by the environment, then the prefixes found.
 * The tests cover marking the machine in use (also when it is reached through a symlinked path),
 * wineserver detection and handing Restart to the callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/prefix_machine_list.h"
#include "support/prefix_folders.h"
#include "support/temporary_folder.h"
#include "support/wine_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::KnownMachine;
using platform::MachineKind;
using testing_support::MakePrefixFolder;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

class PrefixMachineListTest : public testing::Test {
 protected:
  // The tests expect the compatdata prefix to be listed under the name in the appmanifest whose
  // number matches its compatdata folder, here 220.
  PrefixMachineListTest() {
    MakePrefixFolder(At(".wine"));
    MakePrefixFolder(At(".local/share/Steam/steamapps/compatdata/220/pfx"));
    WriteUnixFile(At(".local/share/Steam/steamapps/appmanifest_220.acf"),
                  "\"AppState\" { \"name\" \"Half-Life 2\" }");
  }
  std::string At(const std::string& path) const { return home_.path() + "/" + path; }
  std::string Embedded() const { return At("program/machine"); }

  // Restart defaults to an empty function; only the restart test passes one.
  platform::PrefixMachineList ListOn(platform::MachineChoice inUse,
                                     std::function<bool()> restart = {}) {
    return platform::PrefixMachineList(platform::DiscoveryPlacesIn(home_.path()), std::move(inUse),
                                       Embedded(), std::move(restart));
  }

  // The machines as name, kind and whether each is in use.
  static std::vector<std::tuple<std::string, MachineKind, bool>> Listed(
      const std::vector<KnownMachine>& machines) {
    std::vector<std::tuple<std::string, MachineKind, bool>> rows;
    for (const KnownMachine& machine : machines)
      rows.emplace_back(machine.name, machine.kind, machine.inUse);
    return rows;
  }

 private:
  TemporaryFolder home_;
};

using Rows = std::vector<std::tuple<std::string, MachineKind, bool>>;

TEST_F(PrefixMachineListTest, TheProgramsOwnMachineComesFirstAndTheOneInUseIsMarked) {
  // No environment prefix and no settings choice, so the machine below the program folder is in
  // use; it is listed with an empty name.
  auto embedded = ListOn(platform::ChooseMachine(std::nullopt, At("program")));
  EXPECT_EQ(Listed(embedded.Machines()), (Rows{{"", MachineKind::Embedded, true},
                                               {".wine", MachineKind::Wine, false},
                                               {"Half-Life 2", MachineKind::Proton, false}}));
  // The choice was given the program folder, yet InUse() reports the machine folder below it, the
  // same path Embedded() builds.
  EXPECT_EQ(embedded.InUse().folder, Embedded());
  EXPECT_FALSE(embedded.ChosenByEnvironment());

  // Chosen in the settings, and reached by another spelling of its folder.
  const std::string proton = At(".local/share/Steam/steamapps/compatdata/220/pfx");
  // The symlink gives the compatdata prefix a second spelling; the row is still marked in use, and
  // its folder (checked below) keeps the discovered spelling, not the linked one.
  fs::create_directory_symlink(At(".local/share/Steam"), At("steam-link"));
  auto chosen = ListOn(platform::ChooseMachine(std::nullopt, At("program"),
                                               At("steam-link/steamapps/compatdata/220/pfx")));
  const std::vector<KnownMachine> machines = chosen.Machines();
  EXPECT_EQ(Listed(machines), (Rows{{"", MachineKind::Embedded, false},
                                    {".wine", MachineKind::Wine, false},
                                    {"Half-Life 2", MachineKind::Proton, true}}));
  EXPECT_EQ(machines[2].folder, proton);
  const KnownMachine inUse = chosen.InUse();
  EXPECT_EQ(inUse.name, "Half-Life 2");
  EXPECT_EQ(inUse.kind, MachineKind::Proton);
  EXPECT_TRUE(inUse.inUse);
}

TEST_F(PrefixMachineListTest, APrefixOfItsOwnThatWinePrefixNamesIsListedToo) {
  MakePrefixFolder(At("work/office"));
  // The first argument names a prefix outside the discovery places. It is listed right after the
  // program's own machine under its last folder name, and ChosenByEnvironment returns its path.
  auto list = ListOn(platform::ChooseMachine(At("work/office"), At("program")));
  EXPECT_EQ(Listed(list.Machines()), (Rows{{"", MachineKind::Embedded, false},
                                           {"office", MachineKind::Wine, true},
                                           {".wine", MachineKind::Wine, false},
                                           {"Half-Life 2", MachineKind::Proton, false}}));
  EXPECT_EQ(list.ChosenByEnvironment(), At("work/office"));
}

TEST_F(PrefixMachineListTest, TellsWhichMachinesWineRunsProgramsOf) {
  // A wineserver as Wine builds with a private server folder place it: the prefix names it.
  const std::string servers = At("servers");
  // The prefix's wineserver file holds the servers folder. The socket is made in the subfolder
  // that ServerFolderName derives for that prefix, so only the .wine row should report a running
  // server.
  fs::create_directories(servers + "/" + wine_test::ServerFolderName(At(".wine")));
  WriteUnixFile(At(".wine/wineserver"), servers + "\n");
  wine_test::ListeningSocket server(servers + "/" + wine_test::ServerFolderName(At(".wine")) +
                                    "/socket");
  auto list = ListOn(platform::ChooseMachine(std::nullopt, At("program")));
  std::vector<bool> running;
  for (const KnownMachine& machine : list.Machines()) running.push_back(machine.wineRunning);
  // The rows come in list order: the program's own machine, .wine, then the compatdata prefix.
  EXPECT_EQ(running, (std::vector<bool>{false, true, false}));
}

TEST_F(PrefixMachineListTest, RestartsThroughTheProgramsOwnEnd) {
  int asked = 0;
  bool answer = false;
  // The callback counts its calls and returns the current answer. The results of the two Restart
  // calls and the count of 2 show that each call asks the callback once and passes its answer on.
  auto list = ListOn(platform::ChooseMachine(std::nullopt, At("program")), [&] {
    ++asked;
    return answer;
  });
  EXPECT_FALSE(list.Restart());
  answer = true;
  EXPECT_TRUE(list.Restart());
  EXPECT_EQ(asked, 2);
}

}  // namespace
