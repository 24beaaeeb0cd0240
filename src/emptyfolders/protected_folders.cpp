/*
 * Works out which folders of the machine must never be offered as empty, each with how far its
 * protection reaches. Read first makes sure both registry roots open, then gathers the Windows
 * folder, the program folders, Windows' share of each application-data folder, the profiles and
 * the shell's named folders, and hands each to Add. Add and ProtectionOf both pass paths through
 * Normalised, so forward slashes and trailing backslashes do not make a second entry. Where one
 * path is added twice, Tree wins over Folder whatever the order.
 */
#include "emptyfolders/protected_folders.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/directory_search.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/shell_folders.h"

namespace emptyfolders {

namespace {

using platform::RegistryRoot;
using Protection = ProtectedFolders::Protection;

constexpr char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kProgramFolders[] = {"ProgramFilesDir",      "ProgramFilesDir (x86)",
                                           "ProgramW6432Dir",      "CommonFilesDir",
                                           "CommonFilesDir (x86)", "CommonW6432Dir"};

// A root that cannot even be opened leaves the machine's folders unknown.
void RequireReadable(platform::RegistryService& registry, RegistryRoot root) {
  // A failed open throws before any key is closed, so only an opened key reaches CloseKey.
  platform::OpenedKey opened = registry.OpenKey(root, "", false);
  if (opened.status != platform::OpenStatus::Opened) {
    throw platform::Error(
        "The registry of this machine cannot be read, so its system folders cannot be told "
        "from the others. No folder has been searched.");
  }
  registry.CloseKey(opened.key);
}

// Every folder of a folder, hidden and system ones too.
std::vector<std::string> SubfolderNames(platform::FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  // The attribute mask is handed to the search as it stands.
  constexpr std::uint32_t kEveryFolder = 0x16;
  platform::DirectorySearch(files, folder + "\\*", kEveryFolder,
                            [&](const platform::SearchRecord& entry) {
                              // The "." and ".." entries name the folder itself and its parent, so
                              // only real subfolders are kept.
                              if (entry.IsFolder() && entry.Name() != "." && entry.Name() != "..") {
                                names.emplace_back(entry.Name());
                              }
                              return true;
                            });
  return names;
}

// Turns forward slashes into backslashes and drops trailing backslashes, but never below three
// characters, so a drive root keeps its one: "C:/Windows/" gives "C:\Windows", and "C:\" stays
// "C:\".
std::string Normalised(std::string_view path) {
  std::string normal(path);
  for (char& c : normal) {
    if (c == '/') c = '\\';
  }
  while (normal.size() > 3 && normal.back() == '\\') normal.pop_back();
  return normal;
}

}  // namespace

void ProtectedFolders::Add(std::string_view path, Protection protection) {
  // Empty paths are dropped here, which is what becomes of an environment variable that Expand
  // cannot resolve.
  if (path.empty() || protection == Protection::None) return;
  // A new key starts at None, the enumeration's first value, so the assignment below always takes
  // the new protection.
  Protection& known = paths_[Normalised(path)];
  // Tree is never lowered: Folder then Tree gives Tree, and Tree then Folder also stays Tree.
  if (known != Protection::Tree) known = protection;
}

ProtectedFolders::Protection ProtectedFolders::ProtectionOf(std::string_view path) const {
  // The map hashes and compares case-folded, so "c:\windows" finds an entry added as
  // "C:\Windows\".
  auto found = paths_.find(Normalised(path));
  return found == paths_.end() ? Protection::None : found->second;
}

ProtectedFolders ProtectedFolders::Read(platform::RegistryService& registry,
                                        platform::SystemInfo& system, platform::FileSystem& files) {
  // Both roots are checked before anything is gathered, so an unreadable registry throws and no
  // half-filled set is ever returned.
  RequireReadable(registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  RequireReadable(registry, RegistryRoot::HKEY_CURRENT_USER);
  // The Windows folder is normalised before ShellFolders gets it, so whatever ShellFolders derives
  // from it starts from the same form of the path.
  const std::string windows = Normalised(system.GetWindowsDirectoryA());
  const platform::ShellFolders shell = platform::ShellFolders::Read(registry, windows);
  ProtectedFolders folders;
  folders.Add(windows, Protection::Tree);

  // The program folders, where the settings name them and where Windows puts them anyway.
  folders.Add(shell.SystemDrive() + "\\Program Files", Protection::Tree);
  folders.Add(shell.SystemDrive() + "\\Program Files (x86)", Protection::Tree);
  for (const auto& [name, path] :
       platform::ReadTextValues(registry, RegistryRoot::HKEY_LOCAL_MACHINE, kCurrentVersion)) {
    for (const char* program : kProgramFolders) {
      // Value names are compared case-folded against each of the six program-folder names, and
      // every other value under CurrentVersion is skipped.
      if (!platform::EqualsFolded(name, program)) continue;
      // A value that cannot be expanded is skipped rather than added unexpanded.
      if (std::optional<std::string> expanded = shell.Expand(path)) {
        folders.Add(*expanded, Protection::Tree);
      }
    }
  }
  // Windows keeps its own things of each user in the application-data folders.
  for (const std::string& data : shell.ApplicationDataFolders()) {
    folders.Add(data + "\\Microsoft\\Windows", Protection::Tree);
  }

  // The profiles folder with each profile in it, and the profiles listed elsewhere.
  for (const std::string& profile : shell.ProfileFolders()) {
    folders.Add(profile, Protection::Folder);
  }
  // The first profile folder is taken as the folder that holds the profiles, and each of its
  // subfolders is protected as a profile of its own.
  if (!shell.ProfileFolders().empty()) {
    const std::string& top = shell.ProfileFolders().front();
    for (const std::string& name : SubfolderNames(files, top)) {
      folders.Add(top + "\\" + name, Protection::Folder);
    }
  }
  folders.Add(shell.Expand("%ProgramData%").value_or(""), Protection::Folder);
  folders.Add(shell.Expand("%PUBLIC%").value_or(""), Protection::Folder);
  for (const std::string& path : shell.TemporaryFolders()) folders.Add(path, Protection::Folder);
  for (const std::string& path : shell.AllShellFolders()) folders.Add(path, Protection::Folder);
  return folders;
}

}  // namespace emptyfolders
