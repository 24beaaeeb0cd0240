/*
 * Checks what the Settings Ok button saves and in which order: the auto-start value under the
 * per-machine Windows Run key, the General and One Click profile sections, the in-memory
 * ProfileFlags and the desktop auto-start request. Each test starts a fresh machine, changes
 * checkboxes, presses Ok and then inspects the fake registry, profile file, dialogs and autostart
 * records. The last two tests show that refused auto-start entries are ignored, while any other
 * failure ends the save where it happens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST(SettingsSave, StoresTheGeneralAndOneClickChoicesAndTheAutoStartEntry) {
  TestMachine machine;
  // The trailing backslash matters: the expected Run value is this folder followed directly by the
  // executable name.
  machine.system.executableFolder = "D:\\Tools\\";
  app::TForm1& form = machine.start().form1;
  form.sgbSettings.click();
  form.chkAutoLoad.toggle();
  form.chkMinimize.toggle();
  form.chkExeOnWCShut.toggle();
  // Only One Click item index 1 is unmarked, so Item2 is written as 0 while Item1 stays 1.
  form.clbOneClick.toggle(1);

  form.xpbSettingsOk.click();

  auto run =
      machine.registry.Value(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, "Sparvane Utilities 2006");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->type, platform::REG_SZ);
  // REG_SZ data holds its terminating null, so the expected string appends '\0'.
  EXPECT_EQ(run->data, std::string("D:\\Tools\\Sparvane.exe") + '\0');
  platform::PrivateProfile file = form.profile.Open();
  const std::pair<const char*, bool> kGeneral[] = {
      {"Item1", true}, {"Item2", true}, {"Item3", false}, {"Item4", true}};
  for (const auto& [key, value] : kGeneral) {
    // The "?" default tells a missing key apart from a written "0".
    EXPECT_EQ(file.ReadString("General", key, "?"), value ? "1" : "0") << key;
  }
  EXPECT_EQ(file.ReadString("One Click", "Item2", "?"), "0");
  EXPECT_EQ(file.ReadString("One Click", "Item1", "?"), "1");
  // After the save, the in-memory flags must match what was written to the file.
  EXPECT_EQ(form.ProfileFlags.General, (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(form.ProfileFlags.OneClick, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(form.nbRight.activeName(), "snbSettings");
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  // Exactly one Register request, with no Unregister before it.
  EXPECT_EQ(machine.autostart.requests, std::vector<std::string>{"Register"});
}

TEST(SettingsSave, UnmarkingAutoLoadRemovesTheEntryAndTheTrayChoice) {
  TestMachine machine;
  // The profile marks the first two General items, so auto-load starts checked and unchecking it
  // has to remove the value.
  machine.files.Put(machine.profilePath(), "[General]\r\nItem1=1\r\nItem2=1\r\n");
  machine.registry.PutString(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, "Sparvane Utilities 2006",
                             "C:\\old\\Sparvane.exe");
  machine.registry.PutString(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, "Other", "other.exe");
  app::TForm1& form = machine.start().form1;
  // The first two General items keep the window in the tray; the double click brings it back
  // before the settings are changed.
  form.ctiTrayIcon.doubleClick();

  form.chkAutoLoad.toggle();
  form.xpbSettingsOk.click();

  EXPECT_FALSE(
      machine.registry.Value(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, "Sparvane Utilities 2006")
          .has_value());
  // Only this program's Run value is removed; the unrelated one stays.
  EXPECT_TRUE(machine.registry.Value(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, "Other"));
  EXPECT_EQ(form.profile.Open().ReadString("General", "Item2", "?"), "0");
  EXPECT_EQ(machine.autostart.requests, std::vector<std::string>{"Unregister"});
}

// Neither a refused Run value nor a desktop that refuses its entry is reported; the rest of the
// Save goes on. The desktop's entry does not depend on the Run value.
TEST(SettingsSave, RefusedAutoStartEntriesSaveTheProfileAllTheSame) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // Access is refused only after start-up, so start-up reads the registry normally.
  machine.registry.DenyAccess(RegistryRoot::HKEY_LOCAL_MACHINE, true);
  machine.autostart.fail = true;
  form.chkAutoLoad.toggle();
  form.clbOneClick.toggle(0);

  form.xpbSettingsOk.click();

  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(form.profile.Open().ReadString("General", "Item1", "?"), "1");
  EXPECT_EQ(form.profile.Open().ReadString("One Click", "Item1", "?"), "0");
  EXPECT_EQ(machine.autostart.requests, std::vector<std::string>{"Register"});
  // Access is restored before KeyExists so the check itself is not refused; the Run key was never
  // created.
  machine.registry.DenyAccess(RegistryRoot::HKEY_LOCAL_MACHINE, false);
  EXPECT_FALSE(machine.registry.KeyExists(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey));
}

// A failure stops the Save where it happens: what came before it stays done (the General flags
// in memory first of all), nothing after it is done.
TEST(SettingsSave, AFailureStopsTheSaveWhereItHappens) {
  struct Case {
    const char* name;
    std::function<void(TestMachine&)> fail;
    const char* error;
    bool generalWritten;
  };
  // The profile failure stops the save before General reaches the file ("0"); the Run value
  // failure comes after General was written ("1").
  const Case kCases[] = {
      {"the profile cannot be written",
       [](TestMachine& m) { m.files.SetReadOnly(m.profilePath(), true); },
       "Unable to write to C:\\Program Files\\Sparvane\\spvProfile.dat", false},
      {"the Run value cannot be set", [](TestMachine& m) { m.registry.FailSetValue(true); },
       "Failed to set data for 'Sparvane Utilities 2006'", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    app::TForm1& form = machine.start().form1;
    c.fail(machine);
    form.chkAutoLoad.toggle();
    form.clbOneClick.toggle(0);

    form.xpbSettingsOk.click();

    ASSERT_EQ(machine.dialogs.errors().size(), 1u);
    EXPECT_EQ(machine.dialogs.errors()[0].text, c.error);
    EXPECT_TRUE(form.ProfileFlags.General[0]);
    EXPECT_EQ(form.profile.Open().ReadString("General", "Item1", "?"),
              c.generalWritten ? "1" : "0");
    // In both cases no Run value, no autostart request and no One Click change (in memory or on
    // disk) follow the failure.
    EXPECT_FALSE(machine.registry.Value(RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey,
                                        "Sparvane Utilities 2006"));
    EXPECT_TRUE(machine.autostart.requests.empty());
    EXPECT_TRUE(form.ProfileFlags.OneClick[0]);
    EXPECT_EQ(form.profile.Open().ReadString("One Click", "Item1", "?"), "1");
  }
}

}  // namespace
