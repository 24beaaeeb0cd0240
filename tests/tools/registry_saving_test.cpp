/*
 * Checks that a change made by the IE repair reaches Wine's registry files at once, and that when
 * a save fails the program shows one error and keeps the change until a later SaveNow writes it.
 * TitleOnDisk reads through a separate WineRegistry on the same prefix, so it sees only what has
 * reached the files.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/services.h"
#include "ierepair/ie_keys.h"
#include "platform/machine/machine_services.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/wine_registry.h"
#include "platform/registry.h"
#include "program/machine_program_services.h"
#include "program/program.h"
#include "program/registry_saving.h"
#include "support/counting_pump.h"
#include "support/memory_pictures.h"
#include "support/scripted_dialogs.h"
#include "support/temporary_folder.h"
#include "ui/application.h"

namespace {

constexpr auto HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;

// The title as Wine's files hold it now, read by a registry of its own.
std::string TitleOnDisk(const std::string& prefix) {
  // A new WineRegistry on each call loads the files afresh, with none of machine.registry's
  // unsaved state.
  platform::WineRegistry onDisk(prefix);
  return platform::RegReadValue(onDisk, 0, HKCU, ierepair::kMainKey, "Window Title");
}

TEST(RegistrySaving, AHandlersChangesReachWinesFilesAndAFailedSaveIsShownAndKept) {
  testing_support::TemporaryFolder folder;
  const std::string prefix = folder.path() + "/machine";
  platform::PrepareEmbeddedMachine(prefix, "tester");

  platform::MachineServices machine(prefix, folder.path());
  testing_support::MemoryPictures pictures;
  app::Services services = program::ServicesOf(machine, pictures);
  testing_support::ScriptedDialogs dialogs;
  testing_support::CountingPump pump;
  ui::Application application(dialogs, pump, "Sparvane Utilities 2006");
  // RegistrySaving ties the application to machine.registry, which the handlers' changes are saved
  // from.
  program::RegistrySaving saving(application, machine.registry);
  program::Program program(application, services);
  app::TForm1& form = program.form1;

  form.lblIERepair.click();
  form.sgbIERepairView.click();
  program.ieRepairer.view.edtTitleBar.type("Saved at once");
  form.sgbIERepairActionRepair.click();
  EXPECT_EQ(TitleOnDisk(prefix), "Saved at once");
  EXPECT_TRUE(dialogs.errors().empty());

  // A save that fails (the disk refuses the new file) says so; the change waits for the next.
  machine.registry.SetBeforeReplaceForTesting([](const std::string&) { return false; });
  program.ieRepairer.view.edtTitleBar.type("Held back");
  form.sgbIERepairActionRepair.click();
  ASSERT_EQ(dialogs.errors().size(), 1u);
  // The files still hold the first title, while the program keeps "Held back" in memory.
  EXPECT_EQ(TitleOnDisk(prefix), "Saved at once");

  // Removing the hook lets the next save replace the file again.
  machine.registry.SetBeforeReplaceForTesting(nullptr);
  saving.SaveNow();
  EXPECT_EQ(TitleOnDisk(prefix), "Held back");
  // The successful save adds no error to the one shown before.
  EXPECT_EQ(dialogs.errors().size(), 1u);
}

}  // namespace
