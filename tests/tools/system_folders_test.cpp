/*
 * Checks that the Empty Folder Finder's scan leaves out the machine's own folders: those of
 * Windows, the program folders, the profiles, the shell and environment folders named in the
 * registry, and any folder that holds one of them. The first test builds an in-memory machine
 * whose registry names such folders in mixed letter case, with a trailing backslash and through
 * environment variables. The others run the program on a real prefix, embedded or made by Wine,
 * where a fresh machine must list nothing and a folder the user adds must be listed. A prefix
 * whose user.reg is made read-only gets no scan and exactly one error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/machine_setup.h"
#include "platform/registry.h"
#include "support/booted_prefix.h"
#include "support/program_on_prefix.h"
#include "support/test_machine.h"
#include "support/wine_test_support.h"

// The Empty Folder Finder leaves the machine's own folders alone, however empty they are.
namespace {

using platform::RegistryRoot;

// The data of each row is the listed folder's path.
std::vector<std::string> Rows(const ui::ListView& list) {
  std::vector<std::string> rows;
  for (const ui::ListRow& row : list.rows()) rows.push_back(row.data);
  return rows;
}

TEST(SystemFolders, AreNeitherListedNorLeftToMakeTheirParentsLookEmpty) {
  testing_support::TestMachine machine;
  platform::MemoryFileSystem& files = machine.fileSystem;
  for (const char* folder :
       {"C:\\WINDOWS\\system32\\drivers", "C:\\WINDOWS\\Fonts", "C:\\Program Files\\App\\Plugins",
        "C:\\Program Files (x86)\\Other", "C:\\Apps\\Tool\\Cache", "C:\\users\\Public\\Desktop",
        "C:\\users\\bob\\Documents\\Old", "C:\\users\\bob\\Music", "C:\\users\\bob\\Local\\Temp",
        "C:\\users\\bob\\Gone\\Empty", "C:\\Mine\\Docs", "C:\\Data\\Spare"}) {
    files.AddFolder(folder);
  }
  const std::string sid = "S-1-5-21-1-2-3-1000";
  platform::RegistryService& registry = machine.registry;
  auto write = [&](RegistryRoot root, const std::string& key, const char* name,
                   const std::string& value) {
    platform::RegWriteValue(registry, platform::vkString, root, key, name, value);
  };
  const std::string profiles = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
  const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
  write(RegistryRoot::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
        "CommonFilesDir", "C:\\Apps");
  write(RegistryRoot::HKEY_LOCAL_MACHINE, profiles + "\\" + sid, "ProfileImagePath",
        "C:\\users\\bob");
  platform::RegistryRoot users = RegistryRoot::HKEY_USERS;
  write(users, sid + "\\Software", "x", "");
  write(RegistryRoot::HKEY_CURRENT_USER, explorer + "\\Shell Folders", "Personal",
        "c:\\USERS\\bob\\documents\\");
  write(RegistryRoot::HKEY_CURRENT_USER, explorer + "\\User Shell Folders", "My Music",
        "%USERPROFILE%\\Music");
  // A variable with no value must not make any folder be listed; C:\Mine stays out here because it
  // holds the protected Docs.
  write(RegistryRoot::HKEY_CURRENT_USER, explorer + "\\User Shell Folders", "Unknown",
        "%NOSUCHTHING%\\Mine");
  write(RegistryRoot::HKEY_LOCAL_MACHINE, explorer + "\\Shell Folders", "Common Documents",
        "C:\\Mine\\Docs");
  write(RegistryRoot::HKEY_LOCAL_MACHINE, explorer + "\\User Shell Folders", "Common Desktop",
        "%PUBLIC%\\Desktop");
  write(RegistryRoot::HKEY_CURRENT_USER, "Environment", "TEMP", "%USERPROFILE%\\Local\\Temp");

  program::Program& program = machine.start();
  program.form1.bgEmptyFolderScan.click();

  // The user's own empty folders in protected ones go; nothing of Windows, the program folders,
  // the profiles or the shell folders does, nor a folder that holds one of them.
  EXPECT_EQ(Rows(program.emptyFolderFinder.lvEmptyFolderResult),
            (std::vector<std::string>{"C:\\Data\\Spare", "C:\\users\\bob\\Gone\\Empty",
                                      "C:\\users\\bob\\Documents\\Old", "C:\\users\\bob\\Gone"}));
}

// A fresh machine, embedded or made by Wine, offers none of its own folders; a folder the user
// made in one of them is offered.
void ExpectOnlyTheUsersOwnFolder(const std::string& prefix, const std::string& programFolder,
                                 const std::string& profile) {
  testing_support::ProgramOnPrefix run(prefix, programFolder);
  ui::ListView& list = run.program.emptyFolderFinder.lvEmptyFolderResult;

  run.program.form1.bgEmptyFolderScan.click();
  // A fresh machine lists nothing at all.
  EXPECT_EQ(Rows(list), std::vector<std::string>{});

  // Favorites, as Wine may make the others links into the user's home.
  const std::string favorites = *run.machine.machine.ToUnix(profile + "\\Favorites");
  // The check makes sure create_directory makes a real folder inside the prefix rather than one in
  // the user's home.
  ASSERT_FALSE(std::filesystem::is_symlink(favorites));
  std::filesystem::create_directory(favorites + "/Old");
  run.program.form1.bgEmptyFolderScan.click();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{profile + "\\Favorites\\Old"}));
  EXPECT_TRUE(run.dialogs.errors().empty());
}

TEST(SystemFolders, AFreshEmbeddedMachineOffersNone) {
  wine_test::TempFolder folder;
  platform::PrepareEmbeddedMachine(folder / "machine", "bob");
  ExpectOnlyTheUsersOwnFolder(folder / "machine", folder.path(), "C:\\users\\bob");
}

// Without the registry nothing is known to be safe to offer, so nothing is searched.
TEST(SystemFolders, AMachineWhoseRegistryCannotBeReadIsNotSearched) {
  wine_test::TempFolder folder;
  const std::string prefix = folder / "machine";
  platform::PrepareEmbeddedMachine(prefix, "bob");
  std::filesystem::create_directories(prefix + "/drive_c/Data/Spare");
  ::chmod((prefix + "/user.reg").c_str(), 0444);
  testing_support::ProgramOnPrefix run(prefix, folder.path());

  run.program.form1.bgEmptyFolderScan.click();

  ASSERT_EQ(run.dialogs.errors().size(), 1u);
  EXPECT_NE(run.dialogs.errors()[0].text.find("No folder has been searched"), std::string::npos);
  EXPECT_EQ(run.program.emptyFolderFinder.lvEmptyFolderResult.rowCount(), 0);
  // The refused scan restores the button's caption, so another scan can be started.
  EXPECT_EQ(run.program.form1.bgEmptyFolderScan.caption(), "S&can");
}

// BootedPrefix supplies the prefix and programFolder that the test below uses.
class SystemFoldersOfWine : public wine_test::BootedPrefix {};

TEST_F(SystemFoldersOfWine, APrefixWineMadeOffersNone) {
  const std::string user = platform::CurrentUserName();
  ExpectOnlyTheUsersOwnFolder(prefix.path(), programFolder.path(), "C:\\users\\" + user);
}

}  // namespace
