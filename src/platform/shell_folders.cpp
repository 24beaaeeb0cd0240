/*
 * Builds a case-insensitive table of environment variables from registry reads alone, along with
 * lists of the folders that the profile list, the environments and the shell-folder keys name.
 * ReadTextValues supplies each key's string values. Read passes them through Set, which expands
 * each value using the variables set so far, so the order of Read's steps decides which %NAME%
 * references resolve and which later value replaces an earlier one. Each folder path is expanded
 * the same way before it is listed, and a path that names an unset variable or expands to nothing
 * is dropped.
 */
#include "platform/shell_folders.h"

#include <cstdint>
#include <utility>

#include "platform/registry.h"

namespace platform {

namespace {

constexpr char kProfileList[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr char kSystemEnvironment[] =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr char kShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kUserShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const char* kTemporaryFolders[] = {"TEMP", "TMP"};

bool IsOneOf(std::string_view name, std::initializer_list<const char*> names) {
  for (const char* each : names) {
    if (EqualsFolded(name, each)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReadTextValues(RegistryService& registry,
                                                                RegistryRoot root,
                                                                std::string_view key) {
  std::vector<std::pair<std::string, std::string>> values;
  // Opened for reading only; a key that is missing or refused yields an empty list rather than an
  // error.
  RegKey opened = RegKey::Open(registry, root, key, false);
  if (!opened) return values;
  // Enumeration ends at the first index for which EnumValue returns no name.
  for (std::uint32_t index = 0;; ++index) {
    std::optional<std::string> name = registry.EnumValue(opened.handle(), index);
    if (!name) break;
    QueriedValue queried = registry.QueryValue(opened.handle(), *name);
    const std::uint32_t type = queried.value.type;
    // Values that cannot be queried, or whose type is neither REG_SZ nor REG_EXPAND_SZ, are
    // skipped, so a DWORD named TEMP never reaches a caller.
    if (queried.status != QueryStatus::Found || (type != REG_SZ && type != REG_EXPAND_SZ)) {
      continue;
    }
    std::string& text = queried.value.data;
    // String data carries its terminating NUL, so the text is cut at the first one: C:\Temp
    // followed by a NUL gives C:\Temp.
    values.emplace_back(std::move(*name), text.substr(0, text.find('\0')));
  }
  return values;
}

std::optional<std::string> ShellFolders::Expand(std::string_view text) const {
  std::string expanded;
  // Each pass copies the text up to the next % and replaces the name between that % and the
  // following one: with SystemDrive set to C:, %SystemDrive%\Users becomes C:\Users.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('%', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    // A % with no closing partner is copied with the rest of the text as it stands, so 100% stays
    // 100%.
    if (close == std::string_view::npos) {
      expanded += text.substr(at);
      break;
    }
    expanded += text.substr(at, open - at);
    auto found = variables_.find(text.substr(open + 1, close - open - 1));
    // A single unknown name rejects the whole text rather than leaving its %NAME% in place.
    if (found == variables_.end()) return std::nullopt;
    expanded += found->second;
    at = close + 1;
  }
  return expanded;
}

void ShellFolders::Set(std::string_view name, std::string_view value) {
  std::optional<std::string> expanded = Expand(value);
  // A value that fails to expand, or expands to nothing, leaves any earlier value of the variable
  // in place; otherwise a later Set overwrites an earlier one, with names matched regardless of
  // case.
  if (expanded && !expanded->empty()) variables_[std::string(name)] = std::move(*expanded);
}

std::optional<std::string> ShellFolders::UserFolder(std::string_view name) const {
  auto found = userFolders_.find(name);
  if (found == userFolders_.end()) return std::nullopt;
  return found->second;
}

ShellFolders ShellFolders::Read(RegistryService& registry, std::string_view windowsDirectory) {
  constexpr RegistryRoot kMachine = RegistryRoot::HKEY_LOCAL_MACHINE;
  constexpr RegistryRoot kUser = RegistryRoot::HKEY_CURRENT_USER;
  ShellFolders folders;
  std::string windows(windowsDirectory);
  while (windows.size() > 3 && windows.back() == '\\') windows.pop_back();
  folders.systemDrive_ =
      windows.size() >= 2 && windows[1] == ':' ? windows.substr(0, 2) : std::string("C:");
  const std::string& drive = folders.systemDrive_;
  folders.Set("SystemDrive", drive);
  folders.Set("SystemRoot", windows);
  folders.Set("windir", windows);
  const std::string currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
  for (const auto& [name, value] : ReadTextValues(registry, kMachine, currentVersion)) {
    if (EqualsFolded(name, "ProgramFilesDir")) folders.Set("ProgramFiles", value);
    if (EqualsFolded(name, "CommonFilesDir")) folders.Set("CommonProgramFiles", value);
  }
  // add keeps a path only if it expands to something non-empty, using the variables set at the
  // moment of the call.
  auto add = [&folders](std::vector<std::string>& list, std::string_view unexpanded) {
    std::optional<std::string> path = folders.Expand(unexpanded);
    if (path && !path->empty()) list.push_back(std::move(*path));
  };

  // The profiles: the folder that holds them, and the ones the list names.
  folders.Set("ProgramData", drive + "\\ProgramData");
  // ProfileList values with the same names, set just below, replace these defaults.
  folders.Set("PUBLIC", drive + "\\users\\Public");
  bool listsProfiles = false;
  for (const auto& [name, path] : ReadTextValues(registry, kMachine, kProfileList)) {
    folders.Set(name, path);
    add(folders.profiles_, path);
    listsProfiles = listsProfiles || EqualsFolded(name, "ProfilesDirectory");
  }
  if (!listsProfiles) add(folders.profiles_, drive + "\\users");
  // ProgramData is always set by now, so ALLUSERSPROFILE follows whichever ProgramData value was
  // set last.
  folders.Set("ALLUSERSPROFILE", folders.Expand("%ProgramData%").value_or(""));
  TextList users;
  // HKEY_USERS has a subkey for each loaded user. A profile whose ProfileList subkey matches one
  // of them sets USERPROFILE, and the last match wins.
  RegReadSubKeyNames(registry, RegistryRoot::HKEY_USERS, "", &users);
  TextList listed;
  RegReadSubKeyNames(registry, kMachine, kProfileList, &listed);
  for (const std::string& sid : listed) {
    for (const auto& [name, path] :
         ReadTextValues(registry, kMachine, std::string(kProfileList) + "\\" + sid)) {
      // Every ProfileImagePath joins the profile list, whether its user is loaded or not.
      if (!EqualsFolded(name, "ProfileImagePath")) continue;
      add(folders.profiles_, path);
      for (const std::string& user : users) {
        if (EqualsFolded(user, sid)) folders.Set("USERPROFILE", path);
      }
    }
  }

  // The environments, all users' first; their temporary folders.
  const std::pair<RegistryRoot, const char*> kEnvironments[] = {{kMachine, kSystemEnvironment},
                                                                {kUser, "Environment"}};
  // The user's Environment is read after the machine's, so its values override them; a value can
  // use only variables set before it.
  for (const auto& [root, key] : kEnvironments) {
    for (const auto& [name, value] : ReadTextValues(registry, root, key)) {
      folders.Set(name, value);
      // A TEMP or TMP value is listed after its own Set, and the entries from both roots are kept.
      for (const char* temporary : kTemporaryFolders) {
        if (EqualsFolded(name, temporary)) add(folders.temporary_, value);
      }
    }
  }

  // The shell folders, all users' first; the user's own name AppData and Local AppData, which
  // the user's other values may use. User Shell Folders come last, so their reading wins.
  for (RegistryRoot root : {kMachine, kUser}) {
    for (const char* key : {kShellFolders, kUserShellFolders}) {
      for (const auto& [name, path] : ReadTextValues(registry, root, key)) {
        std::optional<std::string> expanded = folders.Expand(path);
        if (!expanded || expanded->empty()) continue;
        // Every expanded path from all four keys is kept, so the same folder can appear more than
        // once.
        folders.shellFolders_.push_back(*expanded);
        if (IsOneOf(name, {"AppData", "Local AppData", "Common AppData"})) {
          folders.applicationData_.push_back(*expanded);
        }
        if (root == kUser) {
          // APPDATA and LOCALAPPDATA come only from the user's keys, and they help only values
          // read after them, such as all of User Shell Folders once Shell Folders has set them.
          if (EqualsFolded(name, "AppData")) folders.Set("APPDATA", *expanded);
          if (EqualsFolded(name, "Local AppData")) folders.Set("LOCALAPPDATA", *expanded);
          folders.userFolders_[name] = *expanded;
        }
      }
    }
  }
  return folders;
}

}  // namespace platform
