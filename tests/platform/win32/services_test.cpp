#include "platform/win32/win32_services.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/services.h"
#include "program/program.h"
#include "support/counting_pump.h"
#include "support/memory_pictures.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "win32_test_support.h"

namespace platform {
namespace {

// The whole program, started on the machine it runs on: it keeps its profile beside its
// executable and lists the machine's drives.
TEST(Win32ServicesTest, TheProgramStartsOnTheMachineWithItsProfileBesideTheExecutable) {
  Win32Services services;
  testing_support::MemoryPictures pictures;
  testing_support::ScriptedDialogs dialogs;
  testing_support::CountingPump pump;
  ui::Application application(dialogs, pump, "Sparvane Utilities 2006");
  app::Services wired{
      services.registry,  services.files,    services.fileSystem, services.fileOperations,
      services.drives,    services.clock,    services.shell,      services.system,
      services.dde,       pictures,          services.urlCache,   services.urlHistory,
      services.clipboard, services.autostart};

  const std::string folder = services.system.ExecutableFolder();
  const std::string profile = folder + "spvProfile.dat";
  services.files.DeleteFile(profile);
  const std::vector<std::string> before = win32_testing::FileNamesIn(folder);
  {
    program::Program program(application, wired);
    EXPECT_TRUE(dialogs.errors().empty()) << dialogs.errors().front().text;
    // The first start writes the profile there.
    const std::optional<std::string> written = win32_testing::ReadFileText(profile);
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("[General]"), std::string::npos) << *written;

    const ui::ListView& drives = program.form1.lvDisk;
    bool driveC = false;
    for (const ui::ListRow& row : drives.rows()) driveC = driveC || row.data == "C:\\";
    EXPECT_TRUE(driveC);
    // The drive of the Unix root starts unmarked, the others marked.
    for (int i = 0; i < drives.rowCount(); ++i) {
      const std::string& root = drives.row(i).data;
      EXPECT_EQ(drives.checked(i), root != "Z:\\") << root;
    }
  }
  // Nothing else stays beside the executable.
  for (const std::string& name : win32_testing::FileNamesIn(folder)) {
    if (std::find(before.begin(), before.end(), name) == before.end()) {
      services.files.DeleteFile(folder + name);
    }
  }
}

}  // namespace
}  // namespace platform
