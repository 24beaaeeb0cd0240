/*
 * Drives the browser repair quick-start page on a scripted test machine and checks the registry,
 * dialogs, status pane and profile the run leaves behind. IEMachine starts the program, opens the
 * repair page and clears every tick. A test may plant a hijacked registry through the prepare
 * callback, ticks fixes by catalogue number, then clicks Repair. Expected registry states are
 * built by snapshotting the registry before the run and applying a fix's Change list to that
 * snapshot, so any write outside the list fails the comparison. Other tests cover the
 * confirmation, the status lines in order, the Summary record, failing values and refused keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/private_profile.h"
#include "support/registry_snapshot.h"
#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::DescribeDword;
using testing_support::DescribeString;
using testing_support::TestMachine;
using Snapshot = testing_support::RegistrySnapshot;
using Change = testing_support::RegistryChange;

// Short aliases for the registry roots, used by every Put call and Change entry below.
constexpr RegistryRoot HKCR = RegistryRoot::HKEY_CLASSES_ROOT;
constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr RegistryRoot HKU = RegistryRoot::HKEY_USERS;

// kMain is opened under both the user and machine roots, while kDefaultMain is its copy for the
// default user under HKU.
constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kDefaultMain[] = ".Default\\Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kRestrictions[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr char kToolbar[] = "Software\\Microsoft\\Internet Explorer\\Toolbar";
constexpr char kSearch[] = "Software\\Microsoft\\Internet Explorer\\Search";
constexpr char kMenuExt[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";
constexpr char kMenuExtBak[] = "Software\\Microsoft\\Internet Explorer\\MenuExtBak";
constexpr char kExtensions[] = "Software\\Microsoft\\Internet Explorer\\Extensions";
constexpr char kCmdMapping[] = "Software\\Microsoft\\Internet Explorer\\Extensions\\CmdMapping";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunOnce[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Runonce";
constexpr char kRunServices[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunServices";
constexpr char kRunServicesOnce[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce";
// Every result box starts with this heading, and each fix that ran adds its list caption followed
// by another carriage return.
constexpr char kHeading[] = "IE Repairer has successfully executed the next options:\r";

// The program started on a machine, on the IE Repairer's quick-start page, nothing ticked.
class IEMachine : public TestMachine {
 public:
  // prepare runs before start(), so whatever it plants is already in the registry when the program
  // loads; the page is then opened and every tick cleared, so each test starts with nothing
  // ticked.
  explicit IEMachine(const std::function<void(IEMachine&)>& prepare = {}) {
    if (prepare) prepare(*this);
    start();
    form().lblIERepair.click();
    repairer().xpbIEUnselAll.click();
  }

  ierepair::IERepairer& repairer() { return program().ieRepairer; }

  // Fixes by their catalogue numbers, 1 to 12.
  void Tick(std::initializer_list<int> fixes) {
    // The check list is zero-based, so fix 1 toggles item 0 and fix 12 toggles item 11.
    for (int fix : fixes) form().clbIEQuickStart.toggle(fix - 1);
  }
  void Repair() { form().sgbIERepairActionRepair.click(); }

  std::string Summary(const char* key) {
    // Reads the Summary section of the program's profile file; a key that was never written comes
    // back as the empty default.
    return platform::PrivateProfile(files, profilePath()).ReadString("Summary", key, "");
  }
};

// A hijacked browser: every setting a fix repairs is wrong, beside entries that must stay.
void PlantHijack(IEMachine& machine) {
  // The wrong title and start page go into all three Main keys, so fixes 1 and 2 must write each
  // root; the values that no fix lists are there to prove they survive.
  platform::MemoryRegistry& registry = machine.registry;
  for (auto [root, key] : {std::pair{HKCU, kMain}, {HKLM, kMain}, {HKU, kDefaultMain}}) {
    registry.PutString(root, key, "Window Title", "Hijacked by Example");
    registry.PutString(root, key, "Start Page", "http://hijack.example/");
  }
  for (const char* name : {"NoBrowserOptions", "NoBrowserContextMenu", "NoViewSource"}) {
    registry.PutDword(HKCU, kRestrictions, name, 1);
  }
  registry.PutString(HKCU, kToolbar, "LinksFolderName", "Ads");
  registry.PutString(HKLM, kSearch, "SearchAssistant", "http://search.example/");
  registry.PutString(HKCR, "HTTP\\Shell\\open\\command", "", "C:\\evil\\browser.exe %1");
  registry.PutString(HKCR, "HTTP\\Shell\\open\\ddeexec\\Application", "", "Evil");
  registry.PutString(HKCU, std::string(kMenuExt) + "\\&Search Ads", "", "res://ads.dll/menu");
  registry.PutDword(HKCU, std::string(kMenuExt) + "\\&Search Ads\\Sub", "Contexts", 2);
  // MenuExtBak is a sibling of MenuExt, not below it, so fix 10 must leave this key.
  registry.PutString(HKCU, std::string(kMenuExtBak) + "\\Parked", "", "res://parked.htm");
  registry.PutString(HKLM, std::string(kExtensions) + "\\{AD}", "ButtonText", "Ads");
  registry.PutString(HKCU, kCmdMapping, "{AD}", "8193");
  // No extension is registered for {Other}, so fix 11 must keep this mapping while it removes
  // {AD}.
  registry.PutString(HKCU, kCmdMapping, "{Other}", "8194");
  registry.PutString(HKLM, kToolbar, "{Bar1}", "");
  // Fix 12 removes only {Bar1}; this space-named value must stay.
  registry.PutString(HKLM, kToolbar, " ", "");
  registry.PutString(HKLM, kRun, "Ads", "mshta.exe http://ads.example/a.hta");
  // This data names no web page, so the Run scan keeps it while Ads, whose data ends in an .hta
  // address, is deleted.
  registry.PutString(HKLM, kRun, "Sound", "C:\\Windows\\sound.exe");
}

// planted lists what a fix changes on the PlantHijack machine and clean what it changes on a bare
// one; an empty list means the fix must write nothing there.
struct FixCase {
  int fix;
  std::vector<Change> planted;  // on the hijacked machine
  std::vector<Change> clean;    // on a machine that holds none of it
};

// Fixes 1 and 2 write the same string to the user, machine and default-user Main keys, whether or
// not the value existed.
std::vector<Change> SetInMainKeys(const char* name, const char* data) {
  return {{Change::SetValue, HKCU, kMain, name, DescribeString(data)},
          {Change::SetValue, HKLM, kMain, name, DescribeString(data)},
          {Change::SetValue, HKU, kDefaultMain, name, DescribeString(data)}};
}

// Built once into a function-local static. For fixes 1 to 6, 8 and 9 both lists are equal because
// those fixes set fixed values either way; fixes 7, 10, 11 and 12 only remove what they find, so
// their clean lists are empty.
const std::vector<FixCase>& FixCases() {
  // Both Search values share this prefix and differ only in the page name appended to it.
  const std::string search = "http://ie.search.msn.com/{SUB_RFC1766}/srchasst/";
  const std::vector<Change> searchChanges = {
      {Change::SetValue, HKLM, kSearch, "CustomizeSearch", DescribeString(search + "srchcust.htm")},
      {Change::SetValue, HKLM, kSearch, "SearchAssistant", DescribeString(search + "srchasst.htm")},
  };
  const std::vector<Change> defaultBrowser = {
      {Change::SetValue, HKCR, "HTTP\\Shell\\open\\command", "",
       DescribeString("C:\\Program Files\\Internet Explorer\\iexplore.exe")},
      {Change::SetValue, HKCR, "HTTP\\Shell\\open\\ddeexec\\Application", "",
       DescribeString("IExplore")},
  };
  auto unrestrict = [](const char* name) {
    return std::vector<Change>{{Change::SetValue, HKCU, kRestrictions, name, DescribeDword(0)}};
  };
  static const std::vector<FixCase> kCases = {
      {1, SetInMainKeys("Window Title", "Microsoft Internet Explorer"),
       SetInMainKeys("Window Title", "Microsoft Internet Explorer")},
      {2, SetInMainKeys("Start Page", "about:blank"), SetInMainKeys("Start Page", "about:blank")},
      {3, unrestrict("NoBrowserOptions"), unrestrict("NoBrowserOptions")},
      {4, unrestrict("NoBrowserContextMenu"), unrestrict("NoBrowserContextMenu")},
      {5, unrestrict("NoViewSource"), unrestrict("NoViewSource")},
      {6,
       {{Change::SetValue, HKCU, kToolbar, "LinksFolderName", DescribeString("Link")}},
       {{Change::SetValue, HKCU, kToolbar, "LinksFolderName", DescribeString("Link")}}},
      // Missing Run keys are not created.
      {7, {{Change::RemoveValue, HKLM, kRun, "Ads"}}, {}},
      {8, searchChanges, searchChanges},
      {9, defaultBrowser, defaultBrowser},
      // The parking key is not the browser's list and stays.
      {10, {{Change::RemoveKey, HKCU, std::string(kMenuExt) + "\\&Search Ads"}}, {}},
      // The mapping of each listed extension goes with it, and other mappings stay. Without an
      // extension nothing is removed, and the mapping key is not created.
      {11,
       {{Change::RemoveValue, HKCU, kCmdMapping, "{AD}"},
        {Change::RemoveKey, HKLM, std::string(kExtensions) + "\\{AD}"}},
       {}},
      {12, {{Change::RemoveValue, HKLM, kToolbar, "{Bar1}"}}, {}},
  };
  return kCases;
}

// Each fix changes exactly its own values, on a hijacked machine and on one that holds none of
// what the fixes look at.
TEST(IEQuickStart, EachFixChangesExactlyItsOwnValues) {
  // Each fix runs twice, on a hijacked and on a bare machine, and each run gets a fresh IEMachine
  // so no run sees another's writes.
  for (bool planted : {true, false}) {
    for (const FixCase& fix : FixCases()) {
      SCOPED_TRACE(::testing::Message() << "fix " << fix.fix << (planted ? " planted" : ""));
      IEMachine machine(planted ? PlantHijack : std::function<void(IEMachine&)>{});
      // Expected is the pre-run registry plus this fix's own changes, so any extra write,
      // including a newly created key, makes the comparison below fail.
      Snapshot expected = testing_support::TakeSnapshot(machine.registry);
      for (const Change& change : planted ? fix.planted : fix.clean) {
        testing_support::ApplyChange(expected, change);
      }
      machine.Tick({fix.fix});
      machine.Repair();
      EXPECT_EQ(testing_support::TakeSnapshot(machine.registry), expected);
      // Every registry handle the fix opened must be closed again.
      EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
      // Box 0 is the confirmation and box 1 the result; with no scripted answer, the confirmation
      // lets the run go ahead.
      ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
      // For fix 6 this is the heading, the caption of list item 5 and one trailing carriage
      // return.
      EXPECT_EQ(machine.dialogs.boxes[1].text,
                kHeading + machine.form().clbIEQuickStart.text(fix.fix - 1) + "\r");
      EXPECT_EQ(machine.form().spStatus1.text(), "Completed");
      // The recorded count is the number of fixes that ran, one here.
      EXPECT_EQ(machine.Summary("IERepairer"), "1");
    }
  }
}

// Removing an extension's mapping opens the mapping key with creation: with an extension listed
// and no mapping key yet, the fix leaves that key behind, empty.
TEST(IEQuickStart, ToolbarFixCreatesTheMappingKeyWhenAnExtensionExists) {
  // Only the extension is planted, so the mapping key does not exist before the run.
  IEMachine machine([](IEMachine& m) {
    m.registry.PutString(HKLM, std::string(kExtensions) + "\\{AD}", "ButtonText", "Ads");
  });
  ASSERT_FALSE(machine.registry.KeyExists(HKCU, kCmdMapping));
  Snapshot expected = testing_support::TakeSnapshot(machine.registry);
  testing_support::ApplyChange(expected, {Change::RemoveValue, HKCU, kCmdMapping, "{AD}"});
  testing_support::ApplyChange(expected,
                               {Change::RemoveKey, HKLM, std::string(kExtensions) + "\\{AD}"});
  machine.Tick({11});
  machine.Repair();
  // The key opened for the removal stays behind with no values in it.
  EXPECT_TRUE(machine.registry.KeyExists(HKCU, kCmdMapping));
  EXPECT_TRUE(machine.registry.ValueNames(HKCU, kCmdMapping).empty());
  EXPECT_EQ(testing_support::TakeSnapshot(machine.registry), expected);
}

// Fix 7 scans the Run keys and deletes each value whose data, regardless of case, contains a
// web-page marker. The rasphone.exe path goes only because its letters contain asp.
TEST(IEQuickStart, RunKeyScanDeletesValuesWhoseDataNamesAWebPage) {
  struct Case {
    const char* what;
    RegistryRoot root;
    const char* key;
    const char* name;
    const char* data;
    bool deleted;
  };
  const Case kCases[] = {
      {"a dial-up path holds \"asp\"", HKLM, kRun, "Dialer", "C:\\Windows\\rasphone.exe", true},
      {"a web address in capitals", HKCU, kRun, "Page", "IEXPLORE HTTP://ADS.EXAMPLE", true},
      {"an .hta through mshta", HKLM, kRunOnce, "Hta", "mshta.exe c:\\x\\a.HTA", true},
      {"a silent registry import", HKLM, kRunServices, "Reg", "REGEDIT /S c:\\a.reg", true},
      {"a shortcut to a page", HKLM, kRunServicesOnce, "Url", "c:\\fav\\shop.url", true},
      {"a php page", HKCU, kRunOnce, "Php", "start index.php", true},
      {"the user's RunServices", HKCU, kRunServices, "Htm", "c:\\a.htm", true},
      {"the user's RunServicesOnce is never scanned", HKCU, kRunServicesOnce, "Web",
       "http://ads.example", false},
      {"only the data counts, never the name", HKLM, kRun, "http://name.htm",
       "C:\\Program Files\\Tool\\tool.exe", false},
      {"a plain program", HKCU, kRun, "Tool", "C:\\Tools\\tool.exe /quiet", false},
  };
  // All cases share one machine and one run, so each expectation also shows that deleting one
  // value left the others alone.
  IEMachine machine([&](IEMachine& m) {
    for (const Case& c : kCases) m.registry.PutString(c.root, c.key, c.name, c.data);
    // The same name in two keys: only the one whose data names a page goes.
    m.registry.PutString(HKLM, kRun, "Twin", "C:\\twin.exe");
    m.registry.PutString(HKCU, kRun, "Twin", "c:\\pages\\twin.html");
  });
  machine.Tick({7});
  machine.Repair();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Presence must be the reverse of deleted: kept values are still there, deleted ones are gone.
    EXPECT_EQ(machine.registry.Value(c.root, c.key, c.name).has_value(), !c.deleted);
  }
  EXPECT_TRUE(machine.registry.Value(HKLM, kRun, "Twin").has_value());
  EXPECT_FALSE(machine.registry.Value(HKCU, kRun, "Twin").has_value());
}

TEST(IEQuickStart, AllTwelveRunInCatalogueOrderAndAreRecorded) {
  IEMachine machine(PlantHijack);
  // The clock is set before Repair and moved forward while the confirmation is open; the record
  // must keep the first time, taken at the click.
  machine.clock.Set({2006, 12, 2, 5, 9, 30, 15, 0});
  const platform::SystemTime later{2006, 12, 2, 5, 9, 45, 0, 0};
  // The user leaves the question open a while: the record keeps the moment of the click.
  machine.dialogs.whileOpen = [&](const testing_support::ScriptedDialogs::Box& box) {
    // whileOpen runs while a box is on screen, so only the Warning box moves the clock.
    if (box.caption == "Warning") machine.clock.Set(later);
  };
  // Select All ticks every fix on the page.
  machine.repairer().xpbIESelAll.click();
  std::vector<std::string> lines;
  ui::Connection watch = machine.form().spStatus1.changed.connect(
      [&] { lines.push_back(machine.form().spStatus1.text()); });
  machine.Repair();

  ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
  const auto& confirm = machine.dialogs.boxes[0];
  EXPECT_EQ(confirm.text, "Are you sure you want to execute check marked option(s)?");
  EXPECT_EQ(confirm.caption, "Warning");
  // The box flags are compared as raw bit patterns.
  EXPECT_EQ(confirm.flags, 0x40024u);
  const auto& result = machine.dialogs.boxes[1];
  EXPECT_EQ(result.caption, "Hint");
  EXPECT_EQ(result.flags, 0x40040u);
  EXPECT_EQ(result.text,
            std::string(kHeading) +
                "Repair the Internet Explorer title\r"
                "Repair the Internet Explorer homepage\r"
                "Repair the Internet Options in tools menu\r"
                "Repair the right menu which can not popup in the Internet Explorer\r"
                "Repair View Source in the Internet Explorer\r"
                "Repair Link Bar name\r"
                "Repair the Internet Explorer poping up automatically when computer reset\r"
                "Repair Search Bar in the Internet Explorer\r"
                "Repair the Internet Explorer as default explorer\r"
                "Repair context menu in the Internet Explorer\r"
                "Repair Tool Bar in the Internet Explorer\r"
                "Clean Toolbar\r");
  // Each fix writes a starting line and a finished line in catalogue order, and the run ends with
  // Completed: twelve fixes give 24 lines plus one.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Repairing the Internet Explorer title ...",
                       "Internet Explorer title was repaired",
                       "Repairing the Internet Explorer homepage ...",
                       "Internet Explorer homepage was repaired",
                       "Repairing the Internet Options in tools menu ...",
                       "The Internet Explorer Options is repaired",
                       "Repairing right menu in the Internet Explorer ...",
                       "Right menu in the Internet Explorer is repaired",
                       "Repairing View Source menu in the Internet Explorer ...",
                       "View Source menu in the Internet Explorer is repaired",
                       "Repairing Link Bar name in the Internet Explorer ...",
                       "Link Bar name in the Internet Explorer is repaired",
                       "Repairing the Internet Explorer poping up automatically...",
                       "The Internet Explorer poping up automatically was repaired...",
                       "Repairing Search Bar in the Internet Explorer ...",
                       "Search Bar in the Internet Explorer was repaired",
                       "Setting the Internet Explorer as default browser...",
                       "The Internet Explorer was set as default browser",
                       "Repairing Context menu in the Internet Explorer ...",
                       "Context menu in the Internet Explorer was repaired",
                       "Repairing Tool Bar in the Internet Explorer ...",
                       "Tool Bar in the Internet Explorer was repaired",
                       "Cleaning Toolbar in the Internet Explorer ...",
                       "Toolbar in the Internet Explorer was cleaned",
                       "Completed",
                   }));
  EXPECT_EQ(machine.Summary("IERepairer"), "12");
  // The time text uses the clock's year, month, fourth and next three fields; the third and last
  // fields set on the clock do not appear.
  EXPECT_EQ(machine.Summary("IERepairerTime"), "2006/12/5 at 9:30:15");
  // String data is stored with its terminating NUL: 11 characters plus one give 12 bytes.
  EXPECT_EQ(machine.registry.Value(HKCU, kMain, "Start Page")->data,
            std::string("about:blank\0", 12));
}

// With nothing ticked, the run still shows both boxes, and the result holds the heading plus a
// no-selection line without a trailing carriage return.
TEST(IEQuickStart, NothingTickedOrNoAnswerRecordsNothing) {
  {
    SCOPED_TRACE("nothing ticked");
    IEMachine machine;
    const std::string profile = machine.profileBytes();
    machine.Repair();
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    EXPECT_EQ(machine.dialogs.boxes[1].text, std::string(kHeading) + "No option is selected");
    EXPECT_EQ(machine.form().spStatus1.text(), "Completed");
    // Comparing the raw profile bytes shows that no Summary was written.
    EXPECT_EQ(machine.profileBytes(), profile);
  }
  {
    SCOPED_TRACE("answered No");
    IEMachine machine(PlantHijack);
    const Snapshot registry = testing_support::TakeSnapshot(machine.registry);
    const std::string profile = machine.profileBytes();
    machine.repairer().xpbIESelAll.click();
    // The marker shows the pane is not written when the run is refused.
    machine.form().spStatus1.setText("before");
    // Answering No ends the run at the first box, leaving registry, pane and profile exactly as
    // they were.
    machine.dialogs.answers = {ui::IDNO};
    machine.Repair();
    EXPECT_EQ(machine.dialogs.boxes.size(), 1u);
    EXPECT_EQ(testing_support::TakeSnapshot(machine.registry), registry);
    EXPECT_EQ(machine.form().spStatus1.text(), "before");
    EXPECT_EQ(machine.profileBytes(), profile);
  }
}

// A value that is not text in a key the run lists ends the run there, without "Completed", a
// result box or a Summary; what ran before stays done.
TEST(IEQuickStart, ANonTextValueInAListedKeyEndsTheRun) {
  // Fix 7 lists the machine Run key and fix 12 the machine Toolbar key, so the value with type
  // code 3 and two raw bytes goes into whichever key the fix lists.
  for (int fix : {7, 12}) {
    SCOPED_TRACE(fix);
    IEMachine machine([fix](IEMachine& m) {
      PlantHijack(m);
      m.registry.Put(HKLM, fix == 7 ? kRun : kToolbar, "Binary", 3, std::string("\x01\x02", 2));
    });
    const std::string profile = machine.profileBytes();
    // Fix 1 runs before the failing fix, and its write must survive the failure.
    machine.Tick({1, fix});
    // For fix 7, fix 9 is ticked as well, to show that a later fix never runs after the failure.
    if (fix == 7) machine.Tick({9});
    machine.Repair();
    EXPECT_EQ(machine.registry.Value(HKCU, kMain, "Window Title")->data,
              std::string("Microsoft Internet Explorer\0", 28));
    // The pane keeps the line written before the fix that failed.
    EXPECT_EQ(machine.form().spStatus1.text(),
              fix == 7 ? "Repairing the Internet Explorer poping up automatically..."
                       : "Cleaning Toolbar in the Internet Explorer ...");
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    EXPECT_EQ(machine.dialogs.errors().size(), 1u);
    // Box 1 is the error itself; no result box follows it.
    EXPECT_EQ(machine.dialogs.boxes[1].text, "Invalid data type for 'Binary'");
    // Fix 9 comes after fix 7 and never ran.
    if (fix == 7) {
      EXPECT_EQ(machine.registry.Value(HKCR, "HTTP\\Shell\\open\\ddeexec\\Application", "")->data,
                std::string("Evil\0", 5));
    }
    // No Summary is written, so the profile stays byte for byte the same.
    EXPECT_EQ(machine.profileBytes(), profile);
    EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
  }
}

TEST(IEQuickStart, RefusedKeysAreSkippedWithoutAMessageAndStillCount) {
  IEMachine machine(PlantHijack);
  // Every key under the machine root is refused. Fix 1 still writes the user's Main key, fixes 8
  // and 11 skip their machine keys without a box, and all three ticked fixes still count.
  machine.registry.DenyAccess(HKLM, true);
  machine.Tick({1, 8, 11});
  machine.Repair();
  EXPECT_TRUE(machine.dialogs.errors().empty());
  EXPECT_EQ(machine.registry.Value(HKCU, kMain, "Window Title")->data,
            std::string("Microsoft Internet Explorer\0", 28));
  // 19 characters plus the terminating NUL give 20 bytes, and the planted title is untouched.
  EXPECT_EQ(machine.registry.Value(HKLM, kMain, "Window Title")->data,
            std::string("Hijacked by Example\0", 20));
  EXPECT_FALSE(machine.registry.Value(HKLM, kSearch, "CustomizeSearch").has_value());
  EXPECT_EQ(machine.Summary("IERepairer"), "3");
}

// The way the 1-Click runs call it: their own pane, no box, the count for them to record.
TEST(IEQuickStart, RunWithoutReportWritesOnlyToTheCallersPane) {
  // With false, RepairIE shows no box, writes its status lines only to the pane it is given and
  // returns the number of fixes run, two here. It records nothing, so the profile stays as it was.
  IEMachine machine;
  const std::string profile = machine.profileBytes();
  machine.Tick({2, 6});
  ui::StatusPane pane("spStatus1", 0);
  machine.form().spStatus1.setText("untouched");
  EXPECT_EQ(machine.repairer().RepairIE(false, pane), 2);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(pane.text(), "Completed");
  EXPECT_EQ(machine.form().spStatus1.text(), "untouched");
  EXPECT_EQ(machine.profileBytes(), profile);
}

// From the user's side: Repair answered Yes, then "&Welcome" shows the new line; the page is not
// rebuilt before that.
TEST(IEQuickStart, TheWelcomeButtonShowsTheRepairJustRecorded) {
  // The result label is rebuilt only when the Welcome page is shown, so right after Repair it
  // still holds its old text.
  IEMachine machine(PlantHijack);
  machine.clock.Set({2006, 12, 2, 5, 9, 30, 15, 0});
  ASSERT_EQ(machine.form().lblIERepairResult.caption(), "Not yet run!");
  machine.Tick({1, 2, 7});
  machine.dialogs.answers = {ui::IDYES};
  machine.Repair();
  EXPECT_EQ(machine.dialogs.boxes[0].caption, "Warning");
  EXPECT_EQ(machine.form().lblIERepairResult.caption(), "Not yet run!");
  machine.form().sgbMainWelcome.click();
  EXPECT_EQ(machine.form().nbRight.activeName(), "snbWelcome");
  EXPECT_EQ(machine.form().lblIERepairResult.caption(),
            "3 options were repaired on 2006/12/5 at 9:30:15");
  // Only this tool's line changes; the system repair line keeps its default text.
  EXPECT_EQ(machine.form().lblSysRepairResult.caption(), "Not yet run!");
}

}  // namespace
