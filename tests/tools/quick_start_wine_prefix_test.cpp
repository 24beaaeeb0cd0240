/*
 * Plants hijacked settings in a Wine prefix with "reg import", runs the program's repairs against
 * that prefix, saves its registry, and reads the results back through Wine's own "reg query".
 * WineRegistryReader runs one query per key and caches the parsed values, so a reader shows the
 * registry as it was at its first query of each key; each check phase therefore makes a new one.
 * Each test imports first, then runs the program in a scope that ends before Wine reads back, and
 * starts a persistent wineserver so that every query finds it running.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "support/booted_prefix.h"
#include "support/program_on_prefix.h"
#include "support/wine_test_support.h"

// The IE and System quick starts run by the program on a prefix Wine made, read back by Wine.
namespace {

// Key paths without a hive; the tests join them to "HKCU\\", "HKLM\\" or "HKU\\..." so that one
// path serves several hives.
constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRestrictions[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr char kSystemPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char kExplorerPolicies[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// Keys read back by Wine's "reg query", one run per key.
class WineRegistryReader {
 public:
  // The prefix is the folder that every "reg query" run by this reader works on.
  WineRegistryReader(const wine_test::WineTools& wine, std::string prefix)
      : wine_(wine), prefix_(std::move(prefix)) {}

  // A value's type and data as Wine prints them ("REG_SZ about:blank"), or "<missing>"; an
  // empty name is the key's default value.
  std::string Value(const std::string& key, const std::string& name) {
    // Read returns a reference into keys_, which stays valid because std::map entries do not move
    // when later keys are added.
    const std::optional<Values>& values = Read(key);
    if (!values) return "<missing>";
    // Read stores names lower-cased, so lookups are lower-cased too; an empty name becomes
    // "(Default)", the label reg query prints for a key's default value.
    auto found = values->find(platform::ToLowerAscii(name.empty() ? "(Default)" : name));
    return found == values->end() ? "<missing>" : found->second;
  }

  // A key exists when its query exited with 0, even if it holds no values.
  bool KeyExists(const std::string& key) { return Read(key).has_value(); }

 private:
  // Lower-case value names and "TYPE data".
  using Values = std::map<std::string, std::string>;

  // Failed queries are cached too, as an empty optional, so each key costs at most one Wine run
  // per reader.
  const std::optional<Values>& Read(const std::string& key) {
    auto known = keys_.find(key);
    if (known != keys_.end()) return known->second;
    // A nonzero exit code is taken to mean that the key is absent.
    const wine_test::RunResult result =
        wine_test::Run({wine_.loader, "reg", "query", key}, prefix_);
    std::optional<Values> values;
    if (result.exitCode == 0) {
      // An existing key without value lines still gets an empty map rather than nullopt, so
      // KeyExists reports it.
      values.emplace();
      // Value lines: four blanks, the name, four blanks, the type, four blanks, the data.
      std::istringstream lines(result.output);
      for (std::string line; std::getline(lines, line);) {
        // A CR left by CR LF line ends would otherwise end up in the stored data.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Key headers and blank lines lack the four-blank indent and are skipped.
        if (!line.starts_with("    ")) continue;
        // Searching from position 4 lets names hold spaces: "    Window Title    REG_SZ
        // Hijacked Browser" gives type 16 and name "Window Title"; a name of one blank gives type
        // 5 and name " ".
        const std::size_t type = line.find("    REG_", 4);
        if (type == std::string::npos) continue;
        // Adding 4 skips the blanks, so the text starts at the type name, e.g. "REG_SZ    Hijacked
        // Browser".
        std::string typeAndData = line.substr(type + 4);
        const std::size_t gap = typeAndData.find("    ");
        // Only the first gap, between type and data, becomes one blank ("REG_SZ Hijacked
        // Browser"); blanks inside the data stay.
        if (gap != std::string::npos) typeAndData.replace(gap, 4, " ");
        (*values)[platform::ToLowerAscii(line.substr(4, type - 4))] = typeAndData;
      }
    }
    // The key was not found above, so emplace always inserts here and returns the new entry.
    return keys_.emplace(key, std::move(values)).first->second;
  }

  wine_test::WineTools wine_;
  std::string prefix_;
  // Cache keyed by the exact key text, so ".Default" and ".DEFAULT" spellings are queried and
  // cached separately.
  std::map<std::string, std::optional<Values>> keys_;
};

// What hostile pages and a worm leave behind, beside entries that must stay, as a registry file
// for Wine to import.
constexpr char kPlanted[] = R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main]
"Start Page"="http://hijack.example/"
"Window Title"="Hijacked Browser"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Main]
"Start Page"="http://hijack.example/"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run]
"Ads"="mshta.exe c:\\ads\\popup.hta"
"Tool"="C:\\windows\\notepad.exe"

[HKEY_CURRENT_USER\Software\Policies\Microsoft\Internet Explorer\Restrictions]
"NoViewSource"=dword:00000001

[HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Search]
"CustomizeSearch"="http://search.example/custom.htm"
"SearchAssistant"="http://search.example/"

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\MenuExt\&Search Ads]
@="res://ads.dll/menu"

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\MenuExtBak\Parked]
@="res://parked.htm"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Extensions\{AD}]
"ButtonText"="Ads"

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Extensions\CmdMapping]
"{AD}"=dword:00002001
"{Other}"=dword:00002002

[HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Toolbar]
" "="kept"
"{Bar1}"="bar"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\System]
"DisableRegistryTools"=dword:00000001

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Winlogon]
"LegalNoticeCaption"="Gotcha"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Winlogon\Notify\Pop]
"DllName"="pop.dll"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
"NoLogOff"=dword:00000001
"NoShutDown"=dword:00000001
"NoDrives"=dword:0000000c
"NoDesktop"=dword:00000001
"NoSetFolders"=dword:00000001
"NoNetHood"=dword:00000001

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoDrives"=dword:00000004
"NoDesktop"=dword:00000001
"NoSetFolders"=dword:00000001
"NoNetHood"=dword:00000001

[HKEY_USERS\.DEFAULT\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoSetFolders"=dword:00000001
"NoNetHood"=dword:00000001

[HKEY_CURRENT_USER\Identities\{B0B0B0B0-0000-4000-8000-000000000001}\Software\Microsoft\Outlook Express\5.0]
"WindowTitle"="Hacked Mail"
)";

// Adds to the booted prefix a way to plant registry entries before the program runs.
class QuickStartOnWinePrefix : public wine_test::BootedPrefix {
 protected:
  // Has Wine import a registry file into the prefix, and waits for its server to end.
  void Import(const std::string& registryFile) {
    // A file under drive_c is what Wine sees as C:\planted.reg, the path given to reg import.
    wine_test::WriteBytes(prefix / "drive_c/planted.reg", registryFile);
    // A failed ASSERT here only leaves Import, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(
        wine_test::Run({wine->loader, "reg", "import", "C:\\planted.reg"}, prefix.path(), false)
            .exitCode,
        0);
    // Waiting for the server to end lets the imported entries reach the prefix's registry files
    // before anything else opens them.
    wine_test::Run({wine->wineserver, "-w"}, prefix.path());
  }
};

TEST_F(QuickStartOnWinePrefix, WineReadsTheRepairedSettings) {
  ASSERT_NO_FATAL_FAILURE(Import(kPlanted));
  const std::string hkcu = "HKCU\\";
  const std::string hklm = "HKLM\\";
  // Both spellings of the default user's hive are used; the reader treats them as different keys.
  const std::string mainDefault = "HKU\\.Default\\" + std::string(kMain);
  const std::string defaultExplorerPolicies = "HKU\\.DEFAULT\\" + std::string(kExplorerPolicies);
  const std::string ie = "Software\\Microsoft\\Internet Explorer\\";
  // A value as WineRegistryReader::Value prints it after the repair; "<missing>" marks a value the
  // repair must delete.
  struct Expected {
    std::string key;
    std::string name;
    std::string value;
  };
  // Besides repaired hijacks, such as Start Page set back to about:blank, the list holds entries
  // that must survive untouched, like the "Tool" Run value, CmdMapping's "{Other}" and the Toolbar
  // value named " ".
  const Expected kExpected[] = {
      {hkcu + kMain, "Window Title", "REG_SZ Microsoft Internet Explorer"},
      {hklm + kMain, "Window Title", "REG_SZ Microsoft Internet Explorer"},
      {mainDefault, "Window Title", "REG_SZ Microsoft Internet Explorer"},
      {hkcu + kMain, "Start Page", "REG_SZ about:blank"},
      {hklm + kMain, "Start Page", "REG_SZ about:blank"},
      {mainDefault, "Start Page", "REG_SZ about:blank"},
      {hkcu + kRestrictions, "NoBrowserOptions", "REG_DWORD 0x0"},
      {hkcu + kRestrictions, "NoBrowserContextMenu", "REG_DWORD 0x0"},
      {hkcu + kRestrictions, "NoViewSource", "REG_DWORD 0x0"},
      {hkcu + ie + "Toolbar", "LinksFolderName", "REG_SZ Link"},
      {hkcu + kRun, "Ads", "<missing>"},
      {hkcu + kRun, "Tool", "REG_SZ C:\\windows\\notepad.exe"},
      {hklm + ie + "Search", "CustomizeSearch",
       "REG_SZ http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchcust.htm"},
      {hklm + ie + "Search", "SearchAssistant",
       "REG_SZ http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchasst.htm"},
      {"HKCR\\HTTP\\Shell\\open\\command", "",
       "REG_SZ C:\\Program Files\\Internet Explorer\\iexplore.exe"},
      {"HKCR\\HTTP\\Shell\\open\\ddeexec\\Application", "", "REG_SZ IExplore"},
      {hkcu + ie + "MenuExtBak\\Parked", "", "REG_SZ res://parked.htm"},
      {hkcu + ie + "Extensions\\CmdMapping", "{AD}", "<missing>"},
      {hkcu + ie + "Extensions\\CmdMapping", "{Other}", "REG_DWORD 0x2002"},
      {hklm + ie + "Toolbar", "{Bar1}", "<missing>"},
      {hklm + ie + "Toolbar", " ", "REG_SZ kept"},
      {hkcu + kSystemPolicies, "DisableRegistryTools", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoRun", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoLogOff", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoShutDown", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoDrives", "<missing>"},
      {hklm + kExplorerPolicies, "NoDrives", "REG_DWORD 0x4"},  // only the user's drives
      {hkcu + kExplorerPolicies, "NoDesktop", "<missing>"},
      {hklm + kExplorerPolicies, "NoDesktop", "<missing>"},
      {hkcu + kExplorerPolicies, "NoSetFolders", "<missing>"},
      {hklm + kExplorerPolicies, "NoSetFolders", "<missing>"},
      {defaultExplorerPolicies, "NoSetFolders", "<missing>"},
      {hkcu + kExplorerPolicies, "NoNetHood", "<missing>"},
      {hklm + kExplorerPolicies, "NoNetHood", "<missing>"},
      {defaultExplorerPolicies, "NoNetHood", "<missing>"},
      {hkcu + "Identities\\{B0B0B0B0-0000-4000-8000-000000000001}\\Software\\Microsoft\\"
              "Outlook Express\\5.0",
       "WindowTitle", "<missing>"},
  };
  // Key and whether it must still exist after the repair: false keys must be deleted whole, and
  // true keys, such as MenuExt beside its planted subkey, must stay.
  const std::pair<std::string, bool> kKeys[] = {
      {hklm + "Software\\Microsoft\\Windows\\CurrentVersion\\Winlogon", false},
      {hklm + "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true},
      {hkcu + ie + "MenuExt\\&Search Ads", false},
      {hkcu + ie + "MenuExt", true},
      {hklm + ie + "Extensions\\{AD}", false},
  };
  {
    // Everything the repair must remove is there before it runs.
    wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
    WineRegistryReader planted(*wine, prefix.path());
    // Stops the test if the import did not reach the registry.
    ASSERT_EQ(planted.Value(hkcu + kMain, "Window Title"), "REG_SZ Hijacked Browser");
    for (const Expected& expected : kExpected) {
      // Only values the repair deletes are checked here; others, like the Restrictions values,
      // need not exist beforehand.
      if (expected.value == "<missing>") {
        EXPECT_NE(planted.Value(expected.key, expected.name), "<missing>")
            << expected.key << " " << expected.name;
      }
    }
    // Every listed key must exist before the repair, whether it is meant to stay or go.
    for (const auto& [key, exists] : kKeys) EXPECT_TRUE(planted.KeyExists(key)) << key;
    // Kill, then wait for the server's end, so that no Wine server holds the registry while the
    // program changes it.
    wine_test::Run({wine->wineserver, "-k"}, prefix.path(), false);
    wine_test::Run({wine->wineserver, "-w"}, prefix.path(), false);
  }

  {
    // The program lives only in this scope, so it is gone before Wine reads the results.
    testing_support::ProgramOnPrefix run(prefix.path(), programFolder.path());
    program::Program& program = run.program;
    app::TForm1& form = program.form1;

    // Each tool's page is opened and all its options are selected before its action button is
    // clicked.
    form.lblIERepair.click();
    program.ieRepairer.xpbIESelAll.click();
    form.sgbIERepairActionRepair.click();
    form.lblSysRepair.click();
    program.systemRepairer.xpbSysSelAll.click();
    form.sgbSysRepairQSClean.click();
    // The streamed front() is evaluated only when the assertion fails, that is, when the list
    // holds an error.
    ASSERT_TRUE(run.dialogs.errors().empty()) << run.dialogs.errors().front().text;
    // The status bar keeps the message of the last item repaired.
    EXPECT_EQ(form.spStatus1.text(),
              "Net Neighbour hidden by malicious code was successfully "
              "repaired");
    // An explicit save lets a failure be reported with SaveError.
    ASSERT_TRUE(run.machine.registry.Save()) << run.machine.registry.SaveError();
  }

  // A server that stays, so that every query finds it running.
  wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
  // A new reader, because planted cached the state from before the repair.
  WineRegistryReader repaired(*wine, prefix.path());
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.key + " " + expected.name);
    EXPECT_EQ(repaired.Value(expected.key, expected.name), expected.value);
  }
  for (const auto& [key, exists] : kKeys) {
    EXPECT_EQ(repaired.KeyExists(key), exists) << key;
  }
}

// "Execute the marked 1-Click options on Sparvane startup": the marked options of the three tools
// run while the program starts, before its window shows, and Wine reads their work back.
TEST_F(QuickStartOnWinePrefix, TheStartUpRunRepairsBeforeTheWindowShows) {
  // One planted value per tool's option: a start page, disabled registry tools and a Run history
  // entry.
  ASSERT_NO_FATAL_FAILURE(Import(R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main]
"Start Page"="http://hijack.example/"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\System]
"DisableRegistryTools"=dword:00000001

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU]
"a"="calc\\1"
"MRUList"="a"
)"));
  // One option of each tool: the start page, the registry tools, the Run history.
  wine_test::WriteBytes(programFolder / "spvProfile.dat",
                        "[IE Repairer]\r\nItem1=0\r\nItem2=1\r\nItem3=0\r\nItem4=0\r\n"
                        "Item5=0\r\nItem7=0\r\n"
                        "[System Repairer]\r\nItem1=1\r\nItem2=0\r\nItem3=0\r\nItem4=0\r\n"
                        "Item5=0\r\nItem8=0\r\n"
                        "[History Cleaner]\r\nItem5=0\r\nItem6=0\r\nItem7=1\r\n"
                        "[General]\r\nItem3=1\r\n");

  {
    // The start-up run happens while this object is built, after the profile above is read, so the
    // repairs are done by the next line.
    testing_support::ProgramOnPrefix run(prefix.path(), programFolder.path());
    app::TForm1& form = run.program.form1;
    // No message box may appear during the start-up run; front() is read only on failure.
    ASSERT_TRUE(run.dialogs.boxes.empty()) << run.dialogs.boxes.front().text;
    EXPECT_TRUE(form.Form1.showing());
    // Each count of 1 matches the single option enabled for that tool in the profile.
    for (const ui::Label* line : {&form.lblIERepairResult, &form.lblSysRepairResult}) {
      EXPECT_TRUE(line->caption().starts_with("1 options were repaired on ")) << line->caption();
    }
    EXPECT_TRUE(
        form.lblHistoryCleanResult.caption().starts_with("1 history options were deleted on "))
        << form.lblHistoryCleanResult.caption();
    ASSERT_TRUE(run.machine.registry.Save()) << run.machine.registry.SaveError();
  }

  // A persistent server so every query of the new reader finds it running.
  wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
  WineRegistryReader repaired(*wine, prefix.path());
  EXPECT_EQ(repaired.Value("HKCU\\" + std::string(kMain), "Start Page"), "REG_SZ about:blank");
  EXPECT_EQ(repaired.Value("HKCU\\" + std::string(kSystemPolicies), "DisableRegistryTools"),
            "REG_DWORD 0x0");
  const std::string runHistory =
      "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
  // Clearing the Run history removes the entry and its MRUList order.
  EXPECT_EQ(repaired.Value(runHistory, "a"), "<missing>");
  EXPECT_EQ(repaired.Value(runHistory, "MRUList"), "<missing>");
}

}  // namespace
