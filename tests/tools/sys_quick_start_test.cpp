/*
 * Checks the System Repairer's quick-start list against an in-memory registry; each ticked option
 * in the list undoes one registry restriction. SysMachine starts the program on the repair page
 * with every option unticked, so a test ticks options by index and clicks Clean. The run asks for
 * confirmation, applies the ticked options in list order, shows a result box, and records a count
 * and a time in the profile's Summary section. Expected registry states are built by snapshotting
 * the registry before the run, applying the changes an option's table row lists, and comparing
 * with a snapshot taken afterwards. Separate tests cover a No answer, a failing write, denied
 * machine keys and the run with no report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/summary.h"
#include "platform/private_profile.h"
#include "platform/text.h"
#include "support/registry_snapshot.h"
#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr RegistryRoot HKU = RegistryRoot::HKEY_USERS;

constexpr char kSystemPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char kExplorerPolicies[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr char kDefaultExplorerPolicies[] =
    ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr char kWinlogon[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Winlogon";
constexpr char kNtWinlogon[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
// The heading ends in \r, and each reported caption is followed by its own \r, as the result-box
// checks below build it.
constexpr char kHeading[] = "System Repairer has successfully executed the next options:\r";

using Snapshot = testing_support::RegistrySnapshot;
using Change = testing_support::RegistryChange;

Snapshot Take(const platform::MemoryRegistry& registry) {
  return testing_support::TakeSnapshot(registry);
}

// A fix's effects as the table gives them: policies set to 0, values and keys removed.
void Apply(Snapshot& snapshot, Change change) {
  // Rows of kind SetValue carry only a place and a name; the value is always filled in here as
  // DWORD 0, whatever the row holds.
  if (change.effect == Change::SetValue) change.value = testing_support::DescribeDword(0);
  testing_support::ApplyChange(snapshot, change);
}

// The program started on a machine, on the System Repairer's quick-start page, nothing ticked.
class SysMachine : public TestMachine {
 public:
  // prepare runs before start, so whatever it plants is in place when the program starts. Unselect
  // All then clears whatever ticks the list starts with.
  explicit SysMachine(const std::function<void(SysMachine&)>& prepare = {}) {
    if (prepare) prepare(*this);
    start();
    form().lblSysRepair.click();
    repairer().xpbSysUnselAll.click();
  }

  sysrepair::SystemRepairer& repairer() { return program().systemRepairer; }

  // toggle flips a tick, so naming one index twice leaves it unticked.
  void Tick(std::initializer_list<int> options) {
    for (int option : options) form().clbSysRepairQS.toggle(option);
  }
  void Repair() { form().sgbSysRepairQSClean.click(); }

  // Reads the profile file written by the run; a missing key yields "", which the checks below
  // tell apart from a count.
  std::string Summary(const char* key) {
    return platform::PrivateProfile(files, profilePath()).ReadString("Summary", key, "");
  }
};

// A machine on which every restriction the fixes undo is in place, beside values and keys that
// look alike and must stay.
void PlantRestrictions(SysMachine& machine) {
  // The lookalikes must survive every option: NoClose has no option, the NT Winlogon Shell value
  // sits beside the key that option 1 removes, and the HKEY_LOCAL_MACHINE and HKEY_USERS copies of
  // NoRun and NoDrives are outside what options 2 and 5 touch.
  platform::MemoryRegistry& registry = machine.registry;
  registry.PutDword(HKCU, kSystemPolicies, "DisableRegistryTools", 1);
  registry.PutDword(HKCU, kSystemPolicies, "DisableTaskMgr", 1);
  registry.PutString(HKLM, kWinlogon, "LegalNoticeCaption", "Gotcha");
  // A subkey below Winlogon, so option 1 must remove the key together with what lies beneath it.
  registry.PutString(HKLM, std::string(kWinlogon) + "\\Notify\\Pop", "DllName", "pop.dll");
  registry.PutString(HKLM, kNtWinlogon, "Shell", "explorer.exe");
  for (const char* name : {"NoRun", "NoLogOff", "NoShutDown", "NoDrives", "NoDesktop",
                           "NoSetFolders", "NoNetHood", "NoClose"}) {
    registry.PutDword(HKCU, kExplorerPolicies, name, 1);
  }
  for (const char* name : {"NoRun", "NoDrives", "NoDesktop", "NoSetFolders", "NoNetHood"}) {
    registry.PutDword(HKLM, kExplorerPolicies, name, 1);
  }
  for (const char* name : {"NoDrives", "NoDesktop", "NoSetFolders", "NoNetHood"}) {
    registry.PutDword(HKU, kDefaultExplorerPolicies, name, 1);
  }
  registry.PutString(HKCU, "Identities\\{1}\\Software\\Microsoft\\Outlook Express\\5.0",
                     "WindowTitle", "Hacked");
}

// One row per option: its list index, its caption, and the registry changes that option alone may
// make.
struct FixCase {
  int option;
  const char* caption;  // as the list shows it and the result box reports it
  std::vector<Change> changes;
};

// Option 7, the Outlook Express title, has its own test below.
const std::vector<FixCase>& FixCases() {
  // Option 1 removes the whole key, since the value name is empty. Option 6 touches two roots
  // although HKEY_USERS also holds NoDesktop; options 8 and 9 touch all three roots.
  static const std::vector<FixCase> kCases = {
      {0, "Enable registry", {{Change::SetValue, HKCU, kSystemPolicies, "DisableRegistryTools"}}},
      {1,
       "Repair Dialogue poping up automatically when computer reset",
       {{Change::RemoveKey, HKLM, kWinlogon, ""}}},
      {2, "Repair Run", {{Change::SetValue, HKCU, kExplorerPolicies, "NoRun"}}},
      {3, "Repair Logoff", {{Change::SetValue, HKCU, kExplorerPolicies, "NoLogOff"}}},
      {4, "Repair Shut Down", {{Change::SetValue, HKCU, kExplorerPolicies, "NoShutDown"}}},
      {5,
       "Repair hidden Drives in My Computer",
       {{Change::RemoveValue, HKCU, kExplorerPolicies, "NoDrives"}}},
      {6,
       "Repair hidden desk icon",
       {{Change::RemoveValue, HKCU, kExplorerPolicies, "NoDesktop"},
        {Change::RemoveValue, HKLM, kExplorerPolicies, "NoDesktop"}}},
      {8,
       "Repair hidden Control Panel",
       {{Change::RemoveValue, HKCU, kExplorerPolicies, "NoSetFolders"},
        {Change::RemoveValue, HKLM, kExplorerPolicies, "NoSetFolders"},
        {Change::RemoveValue, HKU, kDefaultExplorerPolicies, "NoSetFolders"}}},
      {9,
       "Repair hidden Net neighbour",
       {{Change::RemoveValue, HKCU, kExplorerPolicies, "NoNetHood"},
        {Change::RemoveValue, HKLM, kExplorerPolicies, "NoNetHood"},
        {Change::RemoveValue, HKU, kDefaultExplorerPolicies, "NoNetHood"}}},
  };
  return kCases;
}

// Each fix changes exactly its own values, on a machine that has them and on one that has none
// (where removing a value leaves its key behind, created and empty, and a write creates its key).
TEST(SysQuickStart, EachFixChangesExactlyItsOwnValues) {
  // Running on an empty registry as well shows that RemoveValue creates its key empty and that
  // SetValue creates its key before writing.
  for (bool planted : {true, false}) {
    for (const FixCase& fix : FixCases()) {
      SCOPED_TRACE(::testing::Message() << "option " << fix.option << (planted ? " planted" : ""));
      SysMachine machine(planted ? PlantRestrictions : std::function<void(SysMachine&)>{});
      Snapshot expected = Take(machine.registry);
      for (const Change& change : fix.changes) Apply(expected, change);
      machine.Tick({fix.option});
      machine.Repair();
      EXPECT_EQ(Take(machine.registry), expected);
      // Every key handle the run opened must be closed again.
      EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
      // Two boxes: the confirmation first, then the result listing the captions.
      ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
      EXPECT_EQ(machine.form().clbSysRepairQS.text(fix.option), fix.caption);
      EXPECT_EQ(machine.dialogs.boxes[1].text, std::string(kHeading) + fix.caption + "\r");
      // The count records how many options ran: one here.
      EXPECT_EQ(machine.Summary("SysRepairer"), "1");
    }
  }
}

TEST(SysQuickStart, OutlookExpressTitleIsRemovedForTheFirstListedIdentityOnly) {
  const std::string branch = "\\Software\\Microsoft\\Outlook Express\\5.0";
  struct Case {
    const char* name;
    std::function<void(SysMachine&)> prepare;
    const char* firstIdentity;  // null: nothing changes
  };
  // In the first case {B2} is put before {A1} and is the one changed, so the first identity is the
  // first in registry order, not in sorted order.
  const Case kCases[] = {
      {"two identities, listed in registry order",
       [&](SysMachine& m) {
         m.registry.PutString(HKCU, "Identities\\{B2}" + branch, "WindowTitle", "Hacked");
         m.registry.PutString(HKCU, "Identities\\{A1}" + branch, "WindowTitle", "Hacked too");
       },
       "{B2}"},
      {"first identity without settings: its key is left behind, empty",
       [&](SysMachine& m) {
         m.registry.PutString(HKCU, "Identities\\{C3}", "Username", "Main Identity");
         m.registry.PutString(HKCU, "Identities\\{D4}" + branch, "WindowTitle", "Hacked");
       },
       "{C3}"},
      {"empty Identities key", [](SysMachine& m) { m.registry.CreateKey(HKCU, "Identities"); },
       nullptr},
      {"no Identities key", {}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SysMachine machine(c.prepare);
    Snapshot expected = Take(machine.registry);
    if (c.firstIdentity) {
      Apply(expected, {Change::RemoveValue, HKCU,
                       std::string("Identities\\") + c.firstIdentity + branch, "WindowTitle"});
    }
    machine.Tick({7});
    machine.Repair();
    EXPECT_EQ(Take(machine.registry), expected);
    // The success text appears even when there is no identity to change.
    EXPECT_EQ(machine.form().spStatus1.text(), "Outlook Express title was successfully repaired");
    EXPECT_EQ(machine.form().clbSysRepairQS.text(7), "Repair Outlook Express title");
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    EXPECT_EQ(machine.dialogs.boxes[1].text,
              std::string(kHeading) + "Repair Outlook Express title\r");
  }
}

// Ticked as 4, 2, 3, the options run and are reported as 2, 3, 4, following the list order.
TEST(SysQuickStart, ConfirmsThenReportsTheFixesInCatalogueOrder) {
  SysMachine machine;
  machine.Tick({4, 2, 3});
  std::vector<std::string> lines;
  // The connection records each status text as it is set, so every intermediate line can be
  // checked, not only the last one.
  ui::Connection watch = machine.form().spStatus1.changed.connect(
      [&] { lines.push_back(machine.form().spStatus1.text()); });
  machine.Repair();
  ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
  const auto& confirm = machine.dialogs.boxes[0];
  EXPECT_EQ(confirm.text, "Are you sure you want to execute check marked option(s)?");
  EXPECT_EQ(confirm.caption, "Warning");
  EXPECT_EQ(confirm.flags, 0x40024u);
  const auto& result = machine.dialogs.boxes[1];
  EXPECT_EQ(result.text, std::string(kHeading) + "Repair Run\rRepair Logoff\rRepair Shut Down\r");
  EXPECT_EQ(result.caption, "Hint");
  EXPECT_EQ(result.flags, 0x40040u);
  // Each line is shown as it is written; the last "after" line stays, no closing line follows.
  EXPECT_EQ(lines, (std::vector<std::string>{"Repairing Run...", "Run menu was Repaired",
                                             "Repairing Logoff menu...", "Logoff menu was repaired",
                                             "Repairing Shut Down menu...",
                                             "Shut Down menu was successfully repaired "}));
  EXPECT_EQ(machine.Summary("SysRepairer"), "3");
}

// The time is read after the result box closes: the clock moves only while the Hint box is open,
// and the recorded time is that later value.
TEST(SysQuickStart, SummaryTakesTheTimeAfterTheRun) {
  SysMachine machine;
  machine.clock.Set({2006, 12, 5, 1, 14, 7, 9, 0});
  const platform::SystemTime finished{2006, 12, 5, 1, 14, 8, 30, 0};
  // The clock moves on while the result box is open, at the very end of the run.
  machine.dialogs.whileOpen = [&](const testing_support::ScriptedDialogs::Box& box) {
    if (box.caption == "Hint") machine.clock.Set(finished);
  };
  machine.Tick({0, 9});
  machine.Repair();
  EXPECT_EQ(machine.Summary("SysRepairer"), "2");
  // The expected text takes the fourth field of finished as the day, skips the third, and writes
  // the minute 8 with no leading zero.
  EXPECT_EQ(machine.Summary("SysRepairerTime"), "2006/12/1 at 14:8:30");
}

TEST(SysQuickStart, NothingTickedOrNoAnswerRecordsNothing) {
  {
    SCOPED_TRACE("nothing ticked");
    SysMachine machine;
    const std::string profile = machine.profileBytes();
    machine.form().spStatus1.setText("before");
    // With nothing ticked there are still two boxes, the second reporting that no option is
    // selected, while the status pane and the profile are left alone.
    machine.Repair();
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    EXPECT_EQ(machine.dialogs.boxes[1].text, std::string(kHeading) + "No option is selected");
    EXPECT_EQ(machine.form().spStatus1.text(), "before");
    EXPECT_EQ(machine.profileBytes(), profile);
  }
  {
    SCOPED_TRACE("answered No");
    SysMachine machine(PlantRestrictions);
    const Snapshot registry = Take(machine.registry);
    const std::string profile = machine.profileBytes();
    machine.Tick({0, 1, 5, 8});
    // A No answer leaves only the confirmation box, with the registry and the profile unchanged.
    machine.dialogs.answers = {ui::IDNO};
    machine.Repair();
    EXPECT_EQ(machine.dialogs.boxes.size(), 1u);
    EXPECT_EQ(Take(machine.registry), registry);
    EXPECT_EQ(machine.profileBytes(), profile);
  }
}

TEST(SysQuickStart, RefusedIntegerWriteEndsTheRunWithTheRegistryError) {
  SysMachine machine(PlantRestrictions);
  const std::string profile = machine.profileBytes();
  machine.Tick({1, 2, 5});
  // With options 1, 2 and 5 ticked, option 1 only removes a key, so it completes. Option 2's
  // integer write is the first refused, and option 5 never starts, so NoDrives remains.
  machine.registry.FailSetValue(true);
  machine.Repair();
  // The fix before it stays done; the one after it never runs.
  EXPECT_FALSE(machine.registry.KeyExists(HKLM, kWinlogon));
  EXPECT_TRUE(machine.registry.Value(HKCU, kExplorerPolicies, "NoDrives").has_value());
  EXPECT_EQ(machine.form().spStatus1.text(), "Repairing Run...");
  ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
  EXPECT_EQ(machine.dialogs.errors().size(), 1u);
  EXPECT_EQ(machine.dialogs.boxes[1].text, "Failed to set data for 'NoRun'");
  // A failed run records no summary, and its handles are still all closed.
  EXPECT_EQ(machine.profileBytes(), profile);
  EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
}

TEST(SysQuickStart, RefusedMachineKeysAreSkippedWithoutAMessage) {
  SysMachine machine(PlantRestrictions);
  // The HKEY_LOCAL_MACHINE parts are skipped without an error, the other roots are still repaired,
  // and both options count toward the summary of 2.
  machine.registry.DenyAccess(HKLM, true);
  machine.Tick({1, 8});
  machine.Repair();
  EXPECT_TRUE(machine.dialogs.errors().empty());
  EXPECT_FALSE(machine.registry.Value(HKCU, kExplorerPolicies, "NoSetFolders").has_value());
  EXPECT_FALSE(machine.registry.Value(HKU, kDefaultExplorerPolicies, "NoSetFolders").has_value());
  EXPECT_TRUE(machine.registry.Value(HKLM, kExplorerPolicies, "NoSetFolders").has_value());
  EXPECT_TRUE(machine.registry.KeyExists(HKLM, kWinlogon));
  EXPECT_EQ(machine.Summary("SysRepairer"), "2");
}

// The way the 1-Click runs call it: their own pane, no box, the count for them to record.
TEST(SysQuickStart, RunWithoutReportWritesOnlyToTheCallersPane) {
  SysMachine machine;
  const std::string profile = machine.profileBytes();
  // With all ten options ticked, the returned count is 10 and every status line goes to the
  // caller's own pane.
  machine.repairer().xpbSysSelAll.click();
  ui::StatusPane pane("spStatus1", 0);
  std::vector<std::string> lines;
  ui::Connection watch = pane.changed.connect([&] { lines.push_back(pane.text()); });
  machine.form().spStatus1.setText("untouched");
  EXPECT_EQ(machine.repairer().RepairSystem(false, pane), 10);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Repairing registry disabled by malicious code ...",
                       "Registry was repaired ...",
                       "Repairing Dialogue poping up automatically when computer reset...",
                       "Dialogue poping up automatically when computer reset was repaired",
                       "Repairing Run...",
                       "Run menu was Repaired",
                       "Repairing Logoff menu...",
                       "Logoff menu was repaired",
                       "Repairing Shut Down menu...",
                       "Shut Down menu was successfully repaired ",
                       "Repairing drives hidden by malicious code...",
                       "Drives hidden by malicious code was repaired",
                       "Repairing desktop icons hidden by malicious code...",
                       "Desktop icons hidden by malicious code was successfully repaired",
                       "Repairing Outlook Express title...",
                       "Outlook Express title was successfully repaired",
                       "Repairing Control Panel hidden by malicious code...",
                       "Control Panel hidden by malicious code was successfully repaired",
                       "Repairing Net Neighbour hidden by malicious code...",
                       "Net Neighbour hidden by malicious code was successfully repaired",
                   }));
  EXPECT_EQ(machine.form().spStatus1.text(), "untouched");
  EXPECT_EQ(machine.profileBytes(), profile);
  // DisableRegistryTools ends as DWORD 0, four zero bytes, even though this machine had no
  // restrictions planted.
  EXPECT_EQ(machine.registry.Value(HKCU, kSystemPolicies, "DisableRegistryTools")->data,
            std::string("\0\0\0\0", 4));
}

}  // namespace
