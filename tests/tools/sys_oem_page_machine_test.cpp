/*
 * Runs the System Repairer's OEM page against a temporary prefix on the host file system, to check
 * that the information file read as OEMInfo.ini and the one saved as Oeminfo.ini are the same
 * file. Only the file service is real: HostFiles turns each Windows path into a Unix path inside
 * the prefix, while the registry, pictures, dialogs and the other services come from an in-memory
 * TestMachine. The test loads the page, edits its fields, picks a picture through a scripted
 * dialog and saves. It then reads system32 directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/host_files.h"
#include "support/temporary_machine.h"
#include "support/test_machine.h"
#include "sysrepair/windows_bitmap.h"

namespace {

using testing_support::TestMachine;

constexpr char kChosen[] = "C:\\Pictures\\acme.png";
const ui::Image kChosenImage{3, 1, {0xFF112233, 0xFF445566, 0xFF778899}};

// On a real prefix, whose file names keep their letter case, the file read as OEMInfo.ini and
// the one saved as Oeminfo.ini are one file, and the logo is a file a viewer can open.
TEST(SysOEMPageOnAMachine, ReadAndSaveSpellingsReachTheSameFile) {
  testing_support::TemporaryMachine prefix;
  const std::string system32 = prefix.driveC() + "/windows/system32";
  testing_support::WriteUnixFile(system32 + "/OEMInfo.ini",
                                 "[General]\r\nManufacturer=Acme\r\n[Support Information]\r\n"
                                 "Line1=old\r\n");
  std::filesystem::create_directories(prefix.driveC() + "/Program Files/Sparvane");
  platform::HostFiles files(
      [&prefix](std::string_view path) { return prefix.machine.ToUnix(path); });
  TestMachine memory;
  memory.pictures.Put(kChosen, kChosenImage);
  app::Services services{memory.registry,       files,           memory.fileSystem,
                         memory.fileOperations, memory.drives,   memory.clock,
                         memory.shell,          memory.system,   memory.dde,
                         memory.pictures,       memory.urlCache, memory.urlHistory,
                         memory.clipboard,      memory.autostart};
  program::Program program(memory.application, services);
  program.form1.lblSysRepair.click();
  program.form1.sgbSysRepairOEM.click();
  sysrepair::OEMPage& page = program.systemRepairer.oem;
  ASSERT_EQ(page.edtOEMCompany.text(), "Acme");
  page.edtOEMCompany.type("Acme Two");
  page.mmoOEMSupportInfo.type("new");
  // Browse takes the next path queued in dialogs.pictures, so the path has to be queued before the
  // click.
  memory.dialogs.pictures.push_back(kChosen);
  page.xpbBrowse.click();
  program.form1.sgbSysRepairActionSave.click();
  EXPECT_TRUE(memory.dialogs.boxes.empty());

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(system32)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Two names only: had the save written its own spelling as a separate file, a third entry would
  // sit beside OEMInfo.ini on this case-keeping file system.
  EXPECT_EQ(names, (std::vector<std::string>{"OEMInfo.ini", "Oemlogo.bmp"}));
  // Model= appears although the file had none, because the save writes the model key even when the
  // box is empty.
  EXPECT_EQ(testing_support::ReadUnixFile(system32 + "/OEMInfo.ini"),
            "[General]\r\nManufacturer=Acme Two\r\nModel=\r\n[Support Information]\r\n"
            "Line1=new\r\n");
  EXPECT_EQ(testing_support::ReadUnixFile(system32 + "/Oemlogo.bmp"),
            sysrepair::EncodeWindowsBitmap(kChosenImage));
}

}  // namespace
