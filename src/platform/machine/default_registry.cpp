/*
 * Builds the three default registry hives of a new prefix (system, user and user template) and
 * writes them as system.reg, user.reg and userdef.reg. Text and Number encode values as the hive
 * stores them. KeyWriter creates a key and chains value writes into it. Shared helpers add the
 * same Main, shell-policy and shell-folder keys to more than one hive. Files that already exist
 * are left alone.
 */
#include "platform/machine/default_registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/machine/file_replacement.h"
#include "platform/registry_service.h"
#include "platform/unicode.h"

namespace platform {

namespace {

constexpr std::string_view kNt = "Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view kWindows = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::string_view kInternetExplorer = "Software\\Microsoft\\Internet Explorer\\Main";

// Encodes as UTF-16 little-endian with a terminating NUL unit: "A" becomes the four bytes 0x41, 0,
// 0, 0.
wine::HiveValue Text(std::string_view text, std::uint32_t type = REG_SZ) {
  std::u16string units = Utf8ToUtf16(text);
  units += u'\0';
  std::string data;
  for (char16_t unit : units) {
    data += static_cast<char>(unit & 0xFF);
    data += static_cast<char>(unit >> 8);
  }
  return {type, std::move(data)};
}

// Writes four bytes, least significant first: 96 becomes 0x60, 0, 0, 0.
wine::HiveValue Number(std::uint32_t number) {
  std::string data;
  for (int i = 0; i < 4; ++i) data += static_cast<char>((number >> (8 * i)) & 0xFF);
  return {REG_DWORD, std::move(data)};
}

// Sets values of one key, creating it.
class KeyWriter {
 public:
  // The key is created under the hive's root along the whole path and kept by reference, so the
  // writer must not outlive the hive. Set returns the writer so that calls chain.
  KeyWriter(WineHive& hive, std::string_view path)
      : hive_(hive), key_(hive.CreatePath(hive.Root(), path)) {}
  KeyWriter& Set(std::string_view name, wine::HiveValue value) {
    hive_.SetValue(key_, name, std::move(value));
    return *this;
  }

 private:
  WineHive& hive_;
  WineHive::Key& key_;
};

// The same values go into the system, user and template hives.
void AddInternetExplorer(WineHive& hive) {
  KeyWriter(hive, kInternetExplorer)
      .Set("Start Page", Text("http://www.microsoft.com/isapi/redir.dll?prd=ie&pver=6&ar=msnhome"))
      .Set("Search Page", Text("http://www.microsoft.com/isapi/redir.dll?prd=ie&ar=iesearch"))
      .Set("Window Title", Text("Microsoft Internet Explorer"))
      .Set("Local Page", Text("C:\\WINDOWS\\system32\\blank.htm"));
}

constexpr std::string_view kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

// Value names for both shell-folder keys, each path relative to the user's profile folder.
constexpr ShellFolder kUserShellFolders[] = {
    {"AppData", "AppData\\Roaming"},
    {"Cache", "AppData\\Local\\Microsoft\\Windows\\INetCache"},
    {"Cookies", "AppData\\Local\\Microsoft\\Windows\\INetCookies"},
    {"Desktop", "Desktop"},
    {"Favorites", "Favorites"},
    {"History", "AppData\\Local\\Microsoft\\Windows\\History"},
    {"Local AppData", "AppData\\Local"},
    {"My Music", "Music"},
    {"My Pictures", "Pictures"},
    {"My Videos", "Videos"},
    {"Personal", "Documents"},
    {"Programs", "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
    {"Recent", "AppData\\Roaming\\Microsoft\\Windows\\Recent"},
    {"SendTo", "AppData\\Roaming\\Microsoft\\Windows\\SendTo"},
    {"Start Menu", "AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
    {"StartUp", "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp"},
    {"Templates", "AppData\\Roaming\\Microsoft\\Windows\\Templates"},
    {"{374DE290-123F-4565-9164-39C4925E467B}", "Downloads"},
};

// Paths relative to the system drive root.
constexpr ShellFolder kCommonShellFolders[] = {
    {"Common AppData", "ProgramData"},
    {"Common Desktop", "users\\Public\\Desktop"},
    {"Common Documents", "users\\Public\\Documents"},
    {"Common Programs", "ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
    {"Common Start Menu", "ProgramData\\Microsoft\\Windows\\Start Menu"},
    {"Common StartUp", "ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp"},
    {"Common Templates", "ProgramData\\Microsoft\\Windows\\Templates"},
    {"CommonMusic", "users\\Public\\Music"},
    {"CommonPictures", "users\\Public\\Pictures"},
    {"CommonVideo", "users\\Public\\Videos"},
};

// Both shell-folder keys, as Wine writes them: the paths in full, and as the shell expands them.
void AddShellFolders(WineHive& hive, std::span<const ShellFolder> folders, std::string_view base,
                     std::string_view expandable) {
  KeyWriter full(hive, std::string(kShellFolders) + "\\Shell Folders");
  KeyWriter user(hive, std::string(kShellFolders) + "\\User Shell Folders");
  for (const ShellFolder& folder : folders) {
    full.Set(folder.name, Text(std::string(base) + "\\" + folder.path));
    user.Set(folder.name, Text(std::string(expandable) + "\\" + folder.path, REG_EXPAND_SZ));
  }
}

// Written as plain REG_SZ into the user's Environment key, unlike the system hive's expandable
// temp values.
std::string TemporaryFolderOf(const DefaultMachineSettings& settings) {
  return "C:\\users\\" + settings.userName + "\\Temp";
}

void AddShellSettings(WineHive& hive) {
  // 0x91: no AutoRun on unknown, removable and network drives, as Windows XP installs it.
  KeyWriter(hive, std::string(kWindows) + "\\Policies\\Explorer")
      .Set("NoDriveTypeAutoRun", Number(0x91));
  // Only creates the key; it gets no values.
  hive.CreatePath(hive.Root(), std::string(kWindows) + "\\Run");
}

}  // namespace

// The tables that the shell-folder keys are written from.
std::span<const ShellFolder> UserShellFolders() {
  return kUserShellFolders;
}

std::span<const ShellFolder> CommonShellFolders() {
  return kCommonShellFolders;
}

// Builds the machine hive from fixed version values, the settings' owner, organization and
// computer name, the common shell folders, the profile list with the user's SID, and the control
// set.
WineHive DefaultSystemHive(const DefaultMachineSettings& settings) {
  WineHive hive = WineHive::Create("REGISTRY\\Machine", "win64");
  AddInternetExplorer(hive);
  KeyWriter(hive, kNt)
      .Set("CSDVersion", Text("Service Pack 3"))
      .Set("CurrentBuildNumber", Text("2600"))
      .Set("CurrentType", Text("Uniprocessor Free"))
      .Set("CurrentVersion", Text("5.1"))
      .Set("InstallDate", Number(1136073600))  // 2006-01-01
      .Set("PathName", Text("C:\\WINDOWS"))
      .Set("ProductId", Text("76487-OEM-0011903-00102"))
      .Set("ProductName", Text("Microsoft Windows XP"))
      .Set("RegisteredOrganization", Text(settings.organization))
      .Set("RegisteredOwner", Text(settings.owner))
      .Set("SoftwareType", Text("SYSTEM"))
      .Set("SystemRoot", Text("C:\\WINDOWS"));
  KeyWriter(hive, kWindows)
      .Set("CommonFilesDir", Text("C:\\Program Files\\Common Files"))
      .Set("ProgramFilesDir", Text("C:\\Program Files"))
      .Set("ProgramFilesPath", Text("%ProgramFiles%", REG_EXPAND_SZ));
  AddShellSettings(hive);
  // Common folders hang off C: when written in full and off %SystemDrive% when expandable.
  AddShellFolders(hive, kCommonShellFolders, "C:", "%SystemDrive%");
  KeyWriter(hive, std::string(kNt) + "\\ProfileList")
      .Set("ProfilesDirectory", Text("%SystemDrive%\\users", REG_EXPAND_SZ))
      .Set("ProgramData", Text("%SystemDrive%\\ProgramData", REG_EXPAND_SZ))
      .Set("Public", Text("%SystemDrive%\\users\\Public", REG_EXPAND_SZ));
  KeyWriter(hive, std::string(kNt) + "\\ProfileList\\" + settings.userSid)
      .Set("Flags", Number(0))
      .Set("ProfileImagePath", Text("C:\\users\\" + settings.userName));
  KeyWriter(hive, "System\\ControlSet001\\Control\\Session Manager\\Environment")
      .Set("TEMP", Text("%SystemRoot%\\temp", REG_EXPAND_SZ))
      .Set("TMP", Text("%SystemRoot%\\temp", REG_EXPAND_SZ));

  KeyWriter(hive, "System\\ControlSet001\\Control\\ComputerName\\ActiveComputerName")
      .Set("ComputerName", Text(settings.computerName));
  KeyWriter(hive, "System\\ControlSet001\\Control\\ComputerName\\ComputerName")
      .Set("ComputerName", Text(settings.computerName));
  KeyWriter(hive, "System\\ControlSet001\\Hardware Profiles\\Current\\Software\\Fonts")
      .Set("LogPixels", Number(96));
  // CurrentControlSet is a link to ControlSet001, which the Select values below name as set 1.
  hive.MakeLink(hive.CreatePath(hive.Root(), "System\\CurrentControlSet"),
                "\\Registry\\Machine\\System\\ControlSet001");
  KeyWriter(hive, "System\\Select")
      .Set("Current", Number(1))
      .Set("Default", Number(1))
      .Set("Failed", Number(0))
      .Set("LastKnownGood", Number(1));
  return hive;
}

// Rooted at the user's SID; its shell folders are based on the user's folder.
WineHive DefaultUserHive(const DefaultMachineSettings& settings) {
  WineHive hive = WineHive::Create("REGISTRY\\User\\" + settings.userSid, "win64");
  AddInternetExplorer(hive);
  AddShellSettings(hive);
  AddShellFolders(hive, kUserShellFolders, "C:\\users\\" + settings.userName, "%USERPROFILE%");
  KeyWriter(hive, "Control Panel\\Desktop").Set("Wallpaper", Text(""));
  KeyWriter(hive, "Environment")
      .Set("TEMP", Text(TemporaryFolderOf(settings)))
      .Set("TMP", Text(TemporaryFolderOf(settings)));
  return hive;
}

// Ignores the settings: the template hive holds only the Main key and an empty wallpaper.
WineHive DefaultUserTemplateHive(const DefaultMachineSettings&) {
  WineHive hive = WineHive::Create("REGISTRY\\User\\.Default", "win64");
  AddInternetExplorer(hive);
  KeyWriter(hive, "Control Panel\\Desktop").Set("Wallpaper", Text(""));
  return hive;
}

// Returns an empty string when all three files exist or are written, else a message naming the
// first file that failed. Files written before that one stay in place.
std::string WriteDefaultRegistry(const std::string& folder,
                                 const DefaultMachineSettings& settings) {
  struct File {
    const char* name;
    WineHive (*make)(const DefaultMachineSettings&);
  };
  // Each hive is built only for a file that is missing.
  for (const File& file : {File{"system.reg", DefaultSystemHive}, File{"user.reg", DefaultUserHive},
                           File{"userdef.reg", DefaultUserTemplateHive}}) {
    std::string path = folder + "/" + file.name;
    struct stat info {};
    // lstat does not follow links, so a link in that place, even one leading nowhere, counts as
    // present. Any lstat failure leads to a write.
    if (::lstat(path.c_str(), &info) == 0) continue;
    if (!ReplaceUnixFile(path, file.make(settings).Text()).done()) {
      return "The registry file " + path + " could not be written.";
    }
  }
  return {};
}

}  // namespace platform
