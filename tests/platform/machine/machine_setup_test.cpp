/*
 * Tests how the program picks its Wine machine and prepares its own. ChooseMachine ranks a
 * non-empty $WINEPREFIX, then a stored choice that still looks like a prefix, then the embedded
 * machine in the program folder's "machine" subfolder, and reports a stored choice that no longer
 * serves in gone. PrepareEmbeddedMachine creates drive C folders and a registry on first use and
 * leaves an existing machine as it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/machine/machine.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::TemporaryFolder;

TEST(MachineSetup, WinePrefixWinsOverTheEmbeddedMachine) {
  // The two-argument form, with no stored choice.
  EXPECT_EQ(ChooseMachine(std::string("/home/bob/.wine"), "/opt/sparvane").prefix,
            "/home/bob/.wine");
  EXPECT_FALSE(ChooseMachine(std::string("/home/bob/.wine"), "/opt/sparvane").embedded);
  MachineChoice embedded = ChooseMachine(std::nullopt, "/opt/sparvane");
  EXPECT_EQ(embedded.prefix, "/opt/sparvane/machine");
  EXPECT_TRUE(embedded.embedded);
  // An empty $WINEPREFIX counts as unset.
  EXPECT_TRUE(ChooseMachine(std::string(""), "/opt/sparvane").embedded);
}

// $WINEPREFIX wins over the machine chosen in the settings, which wins over the program's own
// machine while it still holds a Wine prefix; one that has gone is reported.
TEST(MachineSetup, TheEnvironmentThenTheStoredChoiceThenTheEmbeddedMachine) {
  TemporaryFolder temp;
  const std::string chosen = temp.path() + "/chosen";
  fs::create_directories(chosen + "/drive_c");
  // chosen has both drive_c and a system.reg; only-drive has drive_c alone, which is not enough.
  std::ofstream(chosen + "/system.reg") << "WINE REGISTRY Version 2\n";
  fs::create_directories(temp.path() + "/only-drive/drive_c");
  const std::string program = temp.path() + "/program";
  struct Case {
    std::optional<std::string> winePrefix;
    std::string stored;
    std::string prefix;
    bool embedded;
    bool fromEnvironment;
    std::string gone;
  };
  // $WINEPREFIX wins even over a valid stored choice; an empty stored text falls back with nothing
  // reported; a stored folder that is deleted, lacks a registry, or is a relative path falls back
  // with gone set to the stored text.
  const Case kCases[] = {
      {"/home/bob/.wine", chosen, "/home/bob/.wine", false, true, ""},
      {"/home/bob/.wine", "", "/home/bob/.wine", false, true, ""},
      {std::nullopt, chosen, chosen, false, false, ""},
      {std::string(""), chosen, chosen, false, false, ""},
      {std::nullopt, "", program + "/machine", true, false, ""},
      {std::nullopt, temp.path() + "/deleted", program + "/machine", true, false,
       temp.path() + "/deleted"},
      {std::nullopt, temp.path() + "/only-drive", program + "/machine", true, false,
       temp.path() + "/only-drive"},
      {std::nullopt, "chosen", program + "/machine", true, false, "chosen"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.winePrefix.value_or("(unset)") + " / " + c.stored);
    const MachineChoice choice = ChooseMachine(c.winePrefix, program, c.stored);
    EXPECT_EQ(choice.prefix, c.prefix);
    EXPECT_EQ(choice.embedded, c.embedded);
    EXPECT_EQ(choice.fromEnvironment, c.fromEnvironment);
    EXPECT_EQ(choice.gone, c.gone);
  }
  // The message names the folder that has gone.
  EXPECT_NE(GoneMachineMessage("/home/bob/Games/x").find("/home/bob/Games/x"), std::string::npos);
}

TEST(MachineSetup, AnEmbeddedMachineGetsDriveCFoldersAndARegistryOnce) {
  TemporaryFolder temp;
  const std::string prefix = temp.path() + "/machine";
  // Before preparation the folder is not a prefix; afterwards it is.
  EXPECT_FALSE(LooksLikePrefix(prefix));
  PrepareEmbeddedMachine(prefix, "bob");

  EXPECT_TRUE(LooksLikePrefix(prefix));
  Machine machine(prefix);
  // The prepared machine has exactly one drive.
  ASSERT_EQ(machine.Drives().size(), 1u);
  for (const char* folder : {"C:\\windows\\system32", "C:\\windows\\Prefetch",
                             "C:\\users\\bob\\Temp", "C:\\users\\bob\\Desktop"}) {
    EXPECT_TRUE(fs::is_directory(*machine.ToUnix(folder))) << folder;
  }
  {
    WineRegistry registry(prefix);
    // The user's start page must equal the machine-wide one, whatever its value.
    EXPECT_EQ(RegReadValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Internet Explorer\\Main", "Start Page"),
              RegReadValue(registry, vkString, RegistryRoot::HKEY_LOCAL_MACHINE,
                           "Software\\Microsoft\\Internet Explorer\\Main", "Start Page"));
    EXPECT_EQ(RegReadValue(registry, vkString, RegistryRoot::HKEY_LOCAL_MACHINE,
                           "Software\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner"),
              "bob");
    // A value written and saved here shows below whether the second preparation rewrote the
    // registry.
    RegWriteValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER, "Software\\Sparvane", "x",
                  "1");
    ASSERT_TRUE(registry.Save());
  }
  // A second start changes nothing that is there.
  PrepareEmbeddedMachine(prefix, "bob");
  WineRegistry again(prefix);
  // The value survives, so the registry was left as it was.
  EXPECT_EQ(
      RegReadValue(again, vkString, RegistryRoot::HKEY_CURRENT_USER, "Software\\Sparvane", "x"),
      "1");
}

}  // namespace
