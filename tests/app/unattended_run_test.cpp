#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_machine.h"

// The unattended run of the marked 1-Click options, at start-up and at shut-down.
namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;

constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kTime[] = "2006/12/1 at 14:7:9";

// A machine whose clock shows kTime and whose profile holds the given lines (CR LF each).
class UnattendedMachine : public TestMachine {
 public:
  explicit UnattendedMachine(std::initializer_list<std::string> profile) {
    clock.Set({2006, 12, 5, 1, 14, 7, 9, 0});
    std::string bytes;
    for (const std::string& line : profile) bytes += line + "\r\n";
    files.Put(profilePath(), bytes);
    clipboard.text = "copied";
  }

  std::string Summary(const char* key) {
    return form().profile.Open().ReadString("Summary", key, "Not yet run!");
  }
  // A value the IE Repairer's seventh fix (marked at first) cannot read: the run stops there.
  void PlantUnreadableRunValue() {
    registry.Put(RegistryRoot::HKEY_LOCAL_MACHINE, kRun, "Binary", platform::REG_BINARY, "\x01");
  }
  bool IERepaired() {
    return registry.Value(RegistryRoot::HKEY_CURRENT_USER, kMain, "Window Title").has_value();
  }
};

// The saved 1-Click items choose the tools; the tools run what their own lists show now. The
// default marks run six IE fixes, six System fixes and two History erasers.
TEST(UnattendedRun, SavedItemsChooseTheToolsAndTheToolsTheirLiveMarks) {
  struct Case {
    const char* name;
    const char* oneClick;  // the saved items, as "Item1" to "Item4" of "One Click"
    std::function<void(app::TForm1&)> unsaved;
    const char* ie;
    const char* system;
    const char* history;
  };
  const Case kCases[] = {
      {"saved items", "1010", nullptr, "6", "Not yet run!", "2"},
      {"unsaved 1-Click marks change nothing", "1010",
       [](app::TForm1& form) {
         form.clbOneClick.toggle(0);
         form.clbOneClick.toggle(1);
       },
       "6", "Not yet run!", "2"},
      {"unsaved marks of the tools count", "1111",
       [](app::TForm1& form) {
         form.clbIEQuickStart.toggle(0);
         ui::UncheckAll(form.clbSysRepairQS);  // ran nothing: no record
         form.clbHistoryCleanQS.toggle(4);
       },
       "5", "Not yet run!", "1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UnattendedMachine machine({"[One Click]", std::string("Item1=") + c.oneClick[0],
                               std::string("Item2=") + c.oneClick[1],
                               std::string("Item3=") + c.oneClick[2],
                               std::string("Item4=") + c.oneClick[3]});
    app::TForm1& form = machine.start().form1;
    if (c.unsaved) c.unsaved(form);

    form.OneClick(form.spStatus1);

    EXPECT_EQ(machine.Summary("IERepairer"), c.ie);
    EXPECT_EQ(machine.Summary("SysRepairer"), c.system);
    EXPECT_EQ(machine.Summary("HistoryCleaner"), c.history);
    EXPECT_EQ(machine.Summary("IERepairerTime"), kTime);
    EXPECT_EQ(form.lblIERepairResult.caption(),
              std::string(c.ie) + " options were repaired on " + kTime);
    EXPECT_EQ(form.lblHistoryCleanResult.caption(),
              std::string(c.history) + " history options were deleted on " + kTime);
    EXPECT_EQ(form.lblSysRepairResult.caption(), "Not yet run!");
    EXPECT_TRUE(machine.dialogs.boxes.empty());  // nothing asks, no result box
  }
}

TEST(UnattendedRun, TheDiskCleanerItemAloneRunsAndWritesNothingButRebuildsTheLines) {
  UnattendedMachine machine({"[One Click]", "Item1=0", "Item2=0", "Item3=0", "Item4=1"});
  app::TForm1& form = machine.start().form1;
  // A record written behind the window's back shows once the lines are rebuilt.
  const std::string profile = machine.profileBytes() + "[Summary]\r\nIERepairer=3\r\n";
  machine.files.Put(machine.profilePath(), profile);
  form.spStatus1.setText("untouched");

  form.OneClick(form.spStatus1);

  EXPECT_EQ(machine.profileBytes(), profile);
  EXPECT_FALSE(machine.IERepaired());
  EXPECT_EQ(machine.clipboard.text, "copied");
  EXPECT_EQ(form.spStatus1.text(), "untouched");
  EXPECT_EQ(form.lblIERepairResult.caption(), "3 options were repaired on ");
}

// Both start-up boxes saved, then a new start: the program comes up in the tray (or on the
// screen without the tray box) with the marked options already run and the Welcome lines
// showing them; the desktop's log-in start was asked for with the Run value.
TEST(UnattendedRun, AtStartUpTheWindowComesUpWithTheRunDoneAndShown) {
  for (bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "to the tray" : "on the screen");
    UnattendedMachine machine({});
    app::TForm1& first = machine.start().form1;
    first.sgbSettings.click();
    first.chkAutoLoad.toggle();
    if (tray) first.chkMinimize.toggle();
    first.chkExeOnStart.toggle();
    first.xpbSettingsOk.click();
    EXPECT_FALSE(machine.IERepaired());  // from the next start on
    EXPECT_TRUE(machine.autostart.registered);
    EXPECT_TRUE(
        machine.registry.Value(RegistryRoot::HKEY_LOCAL_MACHINE, kRun, "Sparvane Utilities 2006"));

    app::TForm1& form = machine.start().form1;

    EXPECT_TRUE(machine.IERepaired());
    EXPECT_EQ(machine.clipboard.text, "");
    EXPECT_EQ(form.Form1.showing(), !tray);
    EXPECT_EQ(form.ctiTrayIcon.visible(), tray);
    EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
    EXPECT_EQ(form.lblIERepairResult.caption(), std::string("6 options were repaired on ") + kTime);
    EXPECT_EQ(form.lblSysRepairResult.caption(),
              std::string("6 options were repaired on ") + kTime);
    EXPECT_EQ(form.lblHistoryCleanResult.caption(),
              std::string("2 history options were deleted on ") + kTime);
    EXPECT_EQ(form.lblDiskCleanResult.caption(), "Not yet run!");
    EXPECT_EQ(form.spStatus1.text(), "Completed!");
    EXPECT_TRUE(machine.dialogs.boxes.empty());
  }
}

// An error in a tool ends the run there: its box shows, nothing of the Summary is written, the
// lines keep what start-up read, and the window comes up all the same.
TEST(UnattendedRun, AnErrorAtStartUpShowsItsBoxAndStillShowsTheWindow) {
  UnattendedMachine machine(
      {"[General]", "Item3=1", "[Summary]", "SysRepairer=4", "SysRepairerTime=2006/1/2 at 3:4:5"});
  machine.PlantUnreadableRunValue();
  const std::string profile = machine.profileBytes();
  app::TForm1& form = machine.start().form1;

  ASSERT_EQ(machine.dialogs.errors().size(), 1u);
  EXPECT_EQ(machine.dialogs.errors()[0].text, "Invalid data type for 'Binary'");
  EXPECT_TRUE(form.Form1.showing());
  EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
  EXPECT_EQ(machine.profileBytes(), profile);
  EXPECT_TRUE(machine.IERepaired());            // the fixes before the failing one ran
  EXPECT_EQ(machine.clipboard.text, "copied");  // the tools after it did not
  EXPECT_EQ(form.lblIERepairResult.caption(), "Not yet run!");
  EXPECT_EQ(form.lblSysRepairResult.caption(), "4 options were repaired on 2006/1/2 at 3:4:5");
  // The lists were set up before the run.
  EXPECT_TRUE(form.chkExeOnStart.checked());
  EXPECT_TRUE(form.clbOneClick.checked(3));
}

// The shut-down box saved during the session acts at the next close. An error in the run keeps
// the window open, and the close can be tried again.
TEST(UnattendedRun, AtShutDownTheRunComesFirstAndAnErrorKeepsTheWindow) {
  UnattendedMachine machine({});
  app::TForm1& form = machine.start().form1;
  form.sgbSettings.click();
  form.chkExeOnWCShut.toggle();
  form.xpbSettingsOk.click();
  machine.PlantUnreadableRunValue();

  form.ibClose.click();

  ASSERT_EQ(machine.dialogs.errors().size(), 1u);
  EXPECT_EQ(machine.dialogs.errors()[0].text, "Invalid data type for 'Binary'");
  EXPECT_TRUE(form.Form1.showing());
  EXPECT_EQ(machine.Summary("IERepairer"), "Not yet run!");
  EXPECT_EQ(machine.clipboard.text, "copied");

  machine.registry.Put(RegistryRoot::HKEY_LOCAL_MACHINE, kRun, "Binary", platform::REG_SZ,
                       std::string("text\0", 5));
  form.Form1.close();  // the window manager's close takes the same way

  EXPECT_EQ(form.Form1.state(), ui::WindowState::Closed);
  EXPECT_EQ(machine.dialogs.errors().size(), 1u);
  EXPECT_EQ(machine.Summary("IERepairer"), "6");
  EXPECT_EQ(machine.Summary("HistoryCleanerTime"), kTime);
  EXPECT_EQ(machine.clipboard.text, "");
}

TEST(UnattendedRun, WithoutTheShutDownBoxCloseRunsNothing) {
  UnattendedMachine machine({"[General]", "Item3=0", "Item4=0"});
  app::TForm1& form = machine.start().form1;
  const std::string profile = machine.profileBytes();
  form.ibClose.click();
  EXPECT_EQ(form.Form1.state(), ui::WindowState::Closed);
  EXPECT_FALSE(machine.IERepaired());
  EXPECT_EQ(machine.profileBytes(), profile);
}

}  // namespace
