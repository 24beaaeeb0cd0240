#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services.h"
#include "platform/machine/machine_services.h"
#include "program/program.h"
#include "support/counting_pump.h"
#include "support/memory_pictures.h"
#include "support/scripted_dialogs.h"
#include "support/wine_test_support.h"
#include "ui/application.h"

// The IE and System quick starts run by the program on a prefix Wine made, read back by Wine.
namespace {

constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRestrictions[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr char kSystemPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char kExplorerPolicies[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// "reg query <key> /v <name>" as Wine prints it: the value's type and data, or "<missing>".
std::string Query(const wine_test::WineTools& wine, const std::string& prefix,
                  const std::string& key, const std::string& name) {
  std::vector<std::string> argv = {wine.loader, "reg", "query", key};
  if (name.empty()) {
    argv.push_back("/ve");
  } else {
    argv.insert(argv.end(), {"/v", name});
  }
  const std::string output = wine_test::Run(argv, prefix).output;
  const std::string marker = "    " + (name.empty() ? std::string("(Default)") : name) + "    ";
  const std::size_t at = output.find(marker);
  if (at == std::string::npos) return "<missing>";
  const std::size_t start = at + marker.size();
  const std::size_t end = output.find_first_of("\r\n", start);
  std::string typeAndData = output.substr(start, end - start);
  const std::size_t gap = typeAndData.find("    ");
  if (gap != std::string::npos) typeAndData.replace(gap, 4, " ");
  return typeAndData;
}

void Add(const wine_test::WineTools& wine, const std::string& prefix, const std::string& key,
         const std::string& name, const std::string& type, const std::string& data) {
  wine_test::Run({wine.loader, "reg", "add", key, "/v", name, "/t", type, "/d", data, "/f"}, prefix,
                 false);
}

TEST(QuickStartOnWinePrefix, WineReadsTheRepairedSettings) {
  std::optional<wine_test::WineTools> wine = wine_test::FindWine();
  if (!wine) GTEST_SKIP() << "wine64 is not installed";
  wine_test::TempFolder prefix;
  wine_test::TempFolder programFolder;
  wine_test::WineStopper stopper(*wine, prefix.path());
  wine_test::Run({wine->loader, "wineboot", "-i"}, prefix.path(), false);
  wine_test::Run({wine->wineserver, "-w"}, prefix.path());
  ASSERT_TRUE(wine_test::ReadBytes(prefix / "system.reg").starts_with("WINE REGISTRY Version 2"))
      << "wineboot made no prefix";

  // What a hostile page and a worm leave behind, written by Wine itself.
  const std::string hkcu = "HKCU\\";
  const std::string hklm = "HKLM\\";
  Add(*wine, prefix.path(), hkcu + kMain, "Start Page", "REG_SZ", "http://hijack.example/");
  Add(*wine, prefix.path(), hkcu + kMain, "Window Title", "REG_SZ", "Hijacked Browser");
  Add(*wine, prefix.path(), hklm + kMain, "Start Page", "REG_SZ", "http://hijack.example/");
  Add(*wine, prefix.path(), hkcu + kRun, "Ads", "REG_SZ", "mshta.exe c:\\ads\\popup.hta");
  Add(*wine, prefix.path(), hkcu + kRun, "Tool", "REG_SZ", "C:\\windows\\notepad.exe");
  Add(*wine, prefix.path(), hkcu + kRestrictions, "NoViewSource", "REG_DWORD", "1");
  Add(*wine, prefix.path(), hkcu + kSystemPolicies, "DisableRegistryTools", "REG_DWORD", "1");
  Add(*wine, prefix.path(), hkcu + kExplorerPolicies, "NoRun", "REG_DWORD", "1");
  Add(*wine, prefix.path(), hkcu + kExplorerPolicies, "NoDesktop", "REG_DWORD", "1");
  wine_test::Run({wine->wineserver, "-w"}, prefix.path());
  ASSERT_EQ(Query(*wine, prefix.path(), hkcu + kMain, "Window Title"), "REG_SZ Hijacked Browser");
  wine_test::Run({wine->wineserver, "-w"}, prefix.path());

  {
    platform::MachineServices machine(prefix.path(), programFolder.path());
    testing_support::MemoryPictures pictures;
    app::Services services{
        machine.registry, machine.files, machine.fileSystem, machine.fileOperations,
        machine.drives,   machine.clock, machine.shell,      machine.system,
        machine.dde,      pictures};
    testing_support::ScriptedDialogs dialogs;
    testing_support::CountingPump pump;
    ui::Application application(dialogs, pump, "Sparvane Utilities 2006");
    program::Program program(application, services);
    app::TForm1& form = program.form1;

    form.lblIERepair.click();
    program.ieRepairer.xpbIESelAll.click();
    form.sgbIERepairActionRepair.click();
    form.lblSysRepair.click();
    program.systemRepairer.xpbSysSelAll.click();
    form.sgbSysRepairQSClean.click();
    ASSERT_TRUE(dialogs.errors().empty()) << dialogs.errors().front().text;
    EXPECT_EQ(form.spStatus1.text(),
              "Net Neighbour hidden by malicious code was successfully "
              "repaired");
    ASSERT_TRUE(machine.registry.Save()) << machine.registry.SaveError();
  }

  // A server that stays, so that every query finds it running.
  wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
  const std::string mainDefault = "HKU\\.Default\\" + std::string(kMain);
  struct Expected {
    std::string key;
    std::string name;
    std::string value;
  };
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
      {hkcu + "Software\\Microsoft\\Internet Explorer\\Toolbar", "LinksFolderName", "REG_SZ Link"},
      {hkcu + kRun, "Ads", "<missing>"},
      {hkcu + kRun, "Tool", "REG_SZ C:\\windows\\notepad.exe"},
      {hklm + "Software\\Microsoft\\Internet Explorer\\Search", "SearchAssistant",
       "REG_SZ http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchasst.htm"},
      {"HKCR\\HTTP\\Shell\\open\\command", "",
       "REG_SZ C:\\Program Files\\Internet Explorer\\iexplore.exe"},
      {"HKCR\\HTTP\\Shell\\open\\ddeexec\\Application", "", "REG_SZ IExplore"},
      {hkcu + kSystemPolicies, "DisableRegistryTools", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoRun", "REG_DWORD 0x0"},
      {hkcu + kExplorerPolicies, "NoDesktop", "<missing>"},
  };
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.key + " " + expected.name);
    EXPECT_EQ(Query(*wine, prefix.path(), expected.key, expected.name), expected.value);
  }
}

}  // namespace
