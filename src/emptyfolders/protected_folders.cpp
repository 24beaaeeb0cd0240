#include "emptyfolders/protected_folders.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/directory_search.h"
#include "platform/error.h"
#include "platform/registry.h"

namespace emptyfolders {

namespace {

using platform::RegistryRoot;
using Protection = ProtectedFolders::Protection;

constexpr char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr char kProfileList[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr char kSystemEnvironment[] =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const char* kShellFolderKeys[] = {
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"};
constexpr const char* kProgramFolders[] = {"ProgramFilesDir",      "ProgramFilesDir (x86)",
                                           "ProgramW6432Dir",      "CommonFilesDir",
                                           "CommonFilesDir (x86)", "CommonW6432Dir"};
constexpr const char* kTemporaryFolders[] = {"TEMP", "TMP"};
constexpr const char* kApplicationData[] = {"AppData", "Local AppData", "Common AppData"};

using TextValues = std::vector<std::pair<std::string, std::string>>;

// The text values of a key, in its order; values of other types are passed over.
TextValues ReadTextValues(platform::RegistryService& registry, RegistryRoot root,
                          std::string_view key) {
  TextValues values;
  platform::RegKey opened = platform::RegKey::Open(registry, root, key, false);
  if (!opened) return values;
  for (std::uint32_t index = 0;; ++index) {
    std::optional<std::string> name = registry.EnumValue(opened.handle(), index);
    if (!name) break;
    platform::QueriedValue queried = registry.QueryValue(opened.handle(), *name);
    const std::uint32_t type = queried.value.type;
    if (queried.status != platform::QueryStatus::Found ||
        (type != platform::REG_SZ && type != platform::REG_EXPAND_SZ)) {
      continue;
    }
    std::string& text = queried.value.data;
    values.emplace_back(std::move(*name), text.substr(0, text.find('\0')));
  }
  return values;
}

std::string TextValue(platform::RegistryService& registry, RegistryRoot root, std::string_view key,
                      std::string_view name) {
  for (auto& [found, text] : ReadTextValues(registry, root, key)) {
    if (platform::EqualsFolded(found, name)) return std::move(text);
  }
  return {};
}

// A root that cannot even be opened leaves the machine's folders unknown.
void RequireReadable(platform::RegistryService& registry, RegistryRoot root) {
  platform::OpenedKey opened = registry.OpenKey(root, "", false);
  if (opened.status != platform::OpenStatus::Opened) {
    throw platform::Error(
        "The registry of this machine cannot be read, so its system folders cannot be told "
        "from the others. No folder has been searched.");
  }
  registry.CloseKey(opened.key);
}

// Environment variables, named without regard to case, and %NAME% expanded as the shell does.
class Environment {
 public:
  // A value that names a variable not known yet is not set.
  void Set(std::string_view name, std::string_view value) {
    std::optional<std::string> expanded = Expand(value);
    if (expanded && !expanded->empty()) variables_[std::string(name)] = std::move(*expanded);
  }
  // nullopt when the text names a variable that is not known: it could stand for anything.
  std::optional<std::string> Expand(std::string_view text) const {
    std::string expanded;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t open = text.find('%', at);
      const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
      if (close == std::string_view::npos) {
        expanded += text.substr(at);
        break;
      }
      expanded += text.substr(at, open - at);
      auto found = variables_.find(text.substr(open + 1, close - open - 1));
      if (found == variables_.end()) return std::nullopt;
      expanded += found->second;
      at = close + 1;
    }
    return expanded;
  }

 private:
  std::unordered_map<std::string, std::string, platform::FoldedHash, platform::FoldedEqual>
      variables_;
};

// Every folder of a folder, hidden and system ones too.
std::vector<std::string> SubfolderNames(platform::FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  constexpr std::uint32_t kEveryFolder = 0x16;
  platform::DirectorySearch(files, folder + "\\*", kEveryFolder,
                            [&](const platform::SearchRecord& entry) {
                              if (entry.IsFolder() && entry.Name() != "." && entry.Name() != "..") {
                                names.emplace_back(entry.Name());
                              }
                              return true;
                            });
  return names;
}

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
  if (path.empty() || protection == Protection::None) return;
  Protection& known = paths_[Normalised(path)];
  if (known != Protection::Tree) known = protection;
}

ProtectedFolders::Protection ProtectedFolders::ProtectionOf(std::string_view path) const {
  auto found = paths_.find(Normalised(path));
  return found == paths_.end() ? Protection::None : found->second;
}

ProtectedFolders ProtectedFolders::Read(platform::RegistryService& registry,
                                        platform::SystemInfo& system, platform::FileSystem& files) {
  constexpr RegistryRoot kMachine = RegistryRoot::HKEY_LOCAL_MACHINE;
  constexpr RegistryRoot kUser = RegistryRoot::HKEY_CURRENT_USER;
  RequireReadable(registry, kMachine);
  RequireReadable(registry, kUser);
  ProtectedFolders folders;
  Environment environment;
  auto add = [&](std::string_view unexpanded, Protection protection) {
    if (std::optional<std::string> path = environment.Expand(unexpanded)) {
      folders.Add(*path, protection);
    }
  };

  const std::string windows = Normalised(system.GetWindowsDirectoryA());
  const std::string drive =
      windows.size() >= 2 && windows[1] == ':' ? windows.substr(0, 2) : std::string("C:");
  environment.Set("SystemDrive", drive);
  environment.Set("SystemRoot", windows);
  environment.Set("windir", windows);
  folders.Add(windows, Protection::Tree);

  // The program folders, where the settings name them and where Windows puts them anyway.
  add(drive + "\\Program Files", Protection::Tree);
  add(drive + "\\Program Files (x86)", Protection::Tree);
  for (const char* name : kProgramFolders) {
    add(TextValue(registry, kMachine, kCurrentVersion, name), Protection::Tree);
  }
  environment.Set("ProgramFiles",
                  TextValue(registry, kMachine, kCurrentVersion, "ProgramFilesDir"));
  environment.Set("CommonProgramFiles",
                  TextValue(registry, kMachine, kCurrentVersion, "CommonFilesDir"));

  // The profiles: the folder that holds them, each profile in it, and the ones the list names.
  std::string profiles = TextValue(registry, kMachine, kProfileList, "ProfilesDirectory");
  profiles = environment.Expand(profiles.empty() ? drive + "\\users" : profiles).value_or("");
  folders.Add(profiles, Protection::Folder);
  if (!profiles.empty()) {
    for (const std::string& name : SubfolderNames(files, profiles)) {
      folders.Add(profiles + "\\" + name, Protection::Folder);
    }
  }
  environment.Set("ProgramData", drive + "\\ProgramData");
  environment.Set("PUBLIC", drive + "\\users\\Public");
  for (const auto& [name, path] : ReadTextValues(registry, kMachine, kProfileList)) {
    environment.Set(name, path);
    add(path, Protection::Folder);
  }
  environment.Set("ALLUSERSPROFILE", environment.Expand("%ProgramData%").value_or(""));
  add("%ProgramData%", Protection::Folder);
  add("%PUBLIC%", Protection::Folder);
  platform::TextList sids;
  platform::RegReadSubKeyNames(registry, RegistryRoot::HKEY_USERS, "", &sids);
  platform::TextList listed;
  platform::RegReadSubKeyNames(registry, kMachine, kProfileList, &listed);
  for (const std::string& sid : listed) {
    const std::string path =
        TextValue(registry, kMachine, std::string(kProfileList) + "\\" + sid, "ProfileImagePath");
    add(path, Protection::Folder);
    for (const std::string& user : sids) {
      if (platform::EqualsFolded(user, sid)) environment.Set("USERPROFILE", path);
    }
  }

  // The environments, all users' first; their temporary folders.
  const std::pair<RegistryRoot, const char*> kEnvironments[] = {{kMachine, kSystemEnvironment},
                                                                {kUser, "Environment"}};
  for (const auto& [root, key] : kEnvironments) {
    for (const auto& [name, value] : ReadTextValues(registry, root, key)) {
      environment.Set(name, value);
      for (const char* temporary : kTemporaryFolders) {
        if (platform::EqualsFolded(name, temporary)) add(value, Protection::Folder);
      }
    }
  }

  // The shell folders, for all users and for the user; the user's own ones name AppData and
  // Local AppData, which the other values may use.
  for (RegistryRoot root : {kMachine, kUser}) {
    for (const char* key : kShellFolderKeys) {
      for (const auto& [name, path] : ReadTextValues(registry, root, key)) {
        add(path, Protection::Folder);
        // Windows keeps its own things of each user in the application-data folders.
        for (const char* data : kApplicationData) {
          if (platform::EqualsFolded(name, data))
            add(path + "\\Microsoft\\Windows", Protection::Tree);
        }
      }
    }
  }
  return folders;
}

}  // namespace emptyfolders
