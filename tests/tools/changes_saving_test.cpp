/*
 * Checks that a change made on the IE repair page reaches the prefix's registry files at once, and
 * that a save the disk refuses shows one error while the change waits. The test drives the form by
 * clicks and reads the files back through a separate registry. A before-replace hook that returns
 * false makes the write fail. Clearing the hook and calling SaveNow then writes the held title.
 */
#include <gtest/gtest.h>

#include <string>

#include "ierepair/ie_keys.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "program/changes_saving.h"
#include "support/program_on_prefix.h"
#include "support/temporary_folder.h"

namespace {

constexpr auto HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;

// The title as Wine's files hold it now, read by a registry of its own.
std::string TitleOnDisk(const std::string& prefix) {
  // A registry built fresh on the prefix reads the files themselves, not the program's registry in
  // memory, so it sees only what was saved.
  platform::WineRegistry onDisk(prefix);
  return platform::RegReadValue(onDisk, 0, HKCU, ierepair::kMainKey, "Window Title");
}

TEST(ChangesSaving, AHandlersChangesReachWinesFilesAndAFailedSaveIsShownAndKept) {
  testing_support::TemporaryFolder folder;
  const std::string prefix = folder.path() + "/machine";
  platform::PrepareEmbeddedMachine(prefix, "tester");

  testing_support::ProgramOnPrefix run(prefix, folder.path());
  platform::MachineServices& machine = run.machine;
  testing_support::ScriptedDialogs& dialogs = run.dialogs;
  program::ChangesSaving saving(run.application, {&machine.registry});
  app::TForm1& form = run.program.form1;

  form.lblIERepair.click();
  form.sgbIERepairView.click();
  run.program.ieRepairer.view.edtTitleBar.type("Saved at once");
  form.sgbIERepairActionRepair.click();
  EXPECT_EQ(TitleOnDisk(prefix), "Saved at once");
  EXPECT_TRUE(dialogs.errors().empty());

  // A save that fails (the disk refuses the new file) says so; the change waits for the next.
  machine.registry.SetBeforeReplaceForTesting([](const std::string&) { return false; });
  run.program.ieRepairer.view.edtTitleBar.type("Held back");
  form.sgbIERepairActionRepair.click();
  ASSERT_EQ(dialogs.errors().size(), 1u);
  EXPECT_EQ(TitleOnDisk(prefix), "Saved at once");

  // With the hook cleared the held title goes through, and the error count stays at one because
  // this save reports nothing new.
  machine.registry.SetBeforeReplaceForTesting(nullptr);
  saving.SaveNow();
  EXPECT_EQ(TitleOnDisk(prefix), "Held back");
  EXPECT_EQ(dialogs.errors().size(), 1u);
}

}  // namespace
