/*
 * Checks that WriteDefaultRegistry gives an empty machine folder registry files holding the values
 * of a new Windows XP machine, built from DefaultMachineSettings. One table of expected values is
 * read back twice: first through the program's own WineRegistry, then, when wine64 is installed,
 * through Wine's reg query on a fresh prefix whose own registry files have been replaced by ours.
 */
#include "platform/machine/default_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "support/wine_test_support.h"

namespace platform {
namespace {

using wine_test::ReadBytes;

constexpr RegistryRoot kMachine = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr RegistryRoot kUser = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot kUsers = RegistryRoot::HKEY_USERS;
constexpr RegistryRoot kConfig = RegistryRoot::HKEY_CURRENT_CONFIG;

// Only the computer name, owner, SID and user name are checked below: the name as ComputerName,
// the owner as RegisteredOwner, and the SID and user in the profile path, the folders and TEMP.
const DefaultMachineSettings kSettings{"SPARROW", "Bob Example", "Example Ltd",
                                       "S-1-5-21-11-22-33-1000", "bob"};

// One value to read back: its root, key and value name, the kind to read it as, and the expected
// value as text, with integers written in decimal.
struct Expected {
  RegistryRoot root;
  const char* key;
  const char* name;
  int kind;
  const char* value;
  const char* wineKey;  // the same key for "reg query"
};

// Entries without a wineKey are read only through WineRegistry; for the others wineKey names the
// same key with the root abbreviations reg query takes, and the current config root is reached
// through its path under HKLM.
const Expected kExpected[] = {
    {kMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", vkString,
     "Microsoft Windows XP", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion"},
    {kMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner", vkString,
     "Bob Example", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion"},
    {kMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "CurrentBuildNumber", vkString,
     "2600", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion"},
    {kMachine, "Software\\Microsoft\\Internet Explorer\\Main", "Window Title", vkString,
     "Microsoft Internet Explorer", "HKLM\\Software\\Microsoft\\Internet Explorer\\Main"},
    {kUser, "Software\\Microsoft\\Internet Explorer\\Main", "Window Title", vkString,
     "Microsoft Internet Explorer", "HKCU\\Software\\Microsoft\\Internet Explorer\\Main"},
    {kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
     "NoDriveTypeAutoRun", vkInteger, "145",
     "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer"},
    // Through the CurrentControlSet link.
    {kConfig, "Software\\Fonts", "LogPixels", vkInteger, "96",
     "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
    {kMachine, "System\\CurrentControlSet\\Control\\ComputerName\\ComputerName", "ComputerName",
     vkString, "SPARROW", nullptr},
    {kUsers, ".Default\\Software\\Microsoft\\Internet Explorer\\Main", "Window Title", vkString,
     "Microsoft Internet Explorer", nullptr},
    // Where the user's things are, as the shell and the Empty Folder Finder look for them.
    {kMachine,
     "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-11-22-33-1000",
     "ProfileImagePath", vkString, "C:\\users\\bob",
     "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-11-22-33-1000"},
    {kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Personal",
     vkString, "C:\\users\\bob\\Documents",
     "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
    {kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", "Cache",
     vkString, "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCache", nullptr},
    {kMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
     "Common Desktop", vkString, "C:\\users\\Public\\Desktop",
     "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
    {kUser, "Environment", "TEMP", vkString, "C:\\users\\bob\\Temp", "HKCU\\Environment"},
};

TEST(DefaultRegistry, GivesANewMachineARegistryTheServiceReads) {
  wine_test::TempFolder machine;
  // The write must return an empty string before anything is read back.
  ASSERT_EQ(WriteDefaultRegistry(machine.path(), kSettings), "");
  WineRegistry registry(machine.path());
  for (const Expected& test : kExpected) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RegReadValue(registry, test.kind, test.root, test.key, test.name), test.value);
  }
  TextList users;
  RegReadSubKeyNames(registry, kUsers, "", &users);
  EXPECT_EQ(users, (TextList{".Default", "S-1-5-21-11-22-33-1000"}));
  // The list starts with a stray entry, so an empty result shows that the call replaces the list
  // instead of appending to it, and that the Run key holds no entries.
  TextList run{"missing"};
  RegReadSubKeyNames(registry, kMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", &run);
  EXPECT_TRUE(run.empty());

  // A machine that has its registry keeps it.
  std::string user = ReadBytes(machine / "user.reg");
  // Writing again, even with empty settings, must leave user.reg byte for byte as it was.
  ASSERT_EQ(WriteDefaultRegistry(machine.path(), DefaultMachineSettings{}), "");
  EXPECT_EQ(ReadBytes(machine / "user.reg"), user);
}

TEST(DefaultRegistry, IsReadByWine) {
  std::optional<wine_test::WineTools> wine = wine_test::FindWine();
  // Without wine64 the test is skipped, not failed.
  if (!wine) GTEST_SKIP() << "wine64 is not installed";
  // Wine needs its own files to run reg.exe; the registry is ours alone.
  wine_test::TempFolder prefix;
  wine_test::WineStopper stopper(*wine, prefix.path());
  ASSERT_TRUE(wine_test::BootPrefix(*wine, prefix.path())) << "wineboot made no prefix";
  for (const char* name : {"system.reg", "user.reg", "userdef.reg"}) {
    // With these three files gone, WriteDefaultRegistry treats the prefix as a machine without a
    // registry and writes all of its files, where it would otherwise keep Wine's.
    std::remove((prefix / name).c_str());
  }
  ASSERT_EQ(WriteDefaultRegistry(prefix.path(), kSettings), "");

  // wineserver is started persistent before the queries run.
  wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
  for (const Expected& test : kExpected) {
    if (!test.wineKey) continue;
    SCOPED_TRACE(test.name);
    std::string output =
        wine_test::Run({wine->loader, "reg", "query", test.wineKey, "/v", test.name}, prefix.path())
            .output;
    // reg query prints integers as REG_DWORD in lower-case hex without padding, so 145 becomes
    // 0x91 and 96 becomes 0x60; strings follow REG_SZ as written.
    std::string expected = test.kind == vkInteger
                               ? "REG_DWORD    0x" +
                                     [&] {
                                       char hex[16];
                                       std::snprintf(hex, sizeof hex, "%x", std::stoi(test.value));
                                       return std::string(hex);
                                     }()
                               : "REG_SZ    " + std::string(test.value);
    // The match needs the four-space indent, the name, the type, the value and the CRLF line end,
    // so a value that only begins the same way does not pass.
    EXPECT_NE(output.find("    " + std::string(test.name) + "    " + expected + "\r\n"),
              std::string::npos)
        << output;
  }
}

}  // namespace
}  // namespace platform
