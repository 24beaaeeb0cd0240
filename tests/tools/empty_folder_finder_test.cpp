#include <gtest/gtest.h>

#include <filesystem>

#include "emptyfolders/empty_folder_scan.h"
#include "platform/dir_and_file.h"
#include "support/program_on_machine.h"
#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

class EmptyFolderFinderPage : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.fileSystem.AddFolder("C:\\Data\\Old\\Older");
    machine.fileSystem.AddFolder("C:\\Data\\Spare");
    machine.fileSystem.AddFile("C:\\Data\\Keep\\notes.txt", 12);
    program = &machine.start();
    finder = &program->emptyFolderFinder;
    form = &program->form1;
    form->lblEmptyFolderFinder.click();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ui::ListRow& row : finder->lvEmptyFolderResult.rows()) names.push_back(row.cells[0]);
    return names;
  }

  TestMachine machine;
  program::Program* program = nullptr;
  emptyfolders::EmptyFolderFinder* finder = nullptr;
  app::TForm1* form = nullptr;
};

TEST_F(EmptyFolderFinderPage, ScanListsTheEmptyFoldersOfTheCheckedDrives) {
  form->bgEmptyFolderScan.click();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Older", "Old", "Spare"}));
  EXPECT_EQ(finder->lvEmptyFolderResult.row(0).cells[1], "C:\\Data\\Old");
  EXPECT_EQ(form->bgEmptyFolderScan.caption(), "S&can");
  EXPECT_EQ(form->spStatus3.text(), "3 Folder(s)");

  form->lvEmptyScanIn.setChecked(0, false);
  form->bgEmptyFolderScan.click();
  EXPECT_TRUE(Names().empty());
}

TEST_F(EmptyFolderFinderPage, StopDuringTheScanEndsItWithTheCaptionBack) {
  machine.pump.pending = [&] {
    if (form->bgEmptyFolderScan.caption() == "&Stop") form->bgEmptyFolderScan.click();
  };
  form->bgEmptyFolderScan.click();
  EXPECT_TRUE(form->EmptyScanStopped);
  EXPECT_EQ(form->spStatus1.text(), "Stop");
  EXPECT_EQ(form->bgEmptyFolderScan.caption(), "S&can");
  // Stopped in C:\Data, before it was read: nothing is known yet.
  EXPECT_EQ(finder->lvEmptyFolderResult.rowCount(), 0);
}

// Rows removed, checked or unchecked from the page while the scan runs do not upset where the
// scan puts later rows.
TEST_F(EmptyFolderFinderPage, RemoveDuringTheScanLeavesItRunning) {
  machine.fileSystem.AddFolder("C:\\R1\\E1");
  machine.fileSystem.AddFolder("C:\\R1\\E2");
  machine.fileSystem.AddFolder("C:\\R2\\Y\\Y1");
  machine.fileSystem.AddFile("C:\\R2\\X\\f.txt");
  machine.fileSystem.AddFolder("C:\\R2\\Z");
  std::vector<std::string> before;
  machine.pump.pending = [&] {
    if (form->spStatus1.text() != "Scanning C:\\R2\\X..." || !before.empty()) return;
    before = Names();
    finder->pmEmptyFolder.item("miUnselectAll").click();
    for (int i = 0; i < finder->lvEmptyFolderResult.rowCount(); ++i) {
      const std::string& name = finder->lvEmptyFolderResult.row(i).cells[0];
      if (name != "Y" && name != "E1") finder->lvEmptyFolderResult.setChecked(i, true);
    }
    form->bgEmptyFolderRemove.click();
  };

  form->bgEmptyFolderScan.click();

  EXPECT_EQ(before, (std::vector<std::string>{"Y1", "Y", "E1", "E2", "Older", "Old", "Spare"}));
  EXPECT_TRUE(machine.dialogs.errors().empty());
  // Z joins its group (R2's, with Y) above the rows listed before R2 was entered.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Y", "Z", "E1"}));
  EXPECT_EQ(finder->EmptyFolderCount, 3);
  EXPECT_EQ(form->spStatus3.text(), "3 Folder(s)");
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\R2\\Y\\Y1"));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\R2\\Y"));
}

TEST_F(EmptyFolderFinderPage, RemoveDeletesTheCheckedFoldersBottomUpAndKeepsOnesThatGainedFiles) {
  form->bgEmptyFolderScan.click();
  finder->lvEmptyFolderResult.setChecked(2, false);  // Spare stays
  machine.fileSystem.AddFile("C:\\Data\\Old\\Older\\late.txt", 1);

  form->bgEmptyFolderRemove.click();

  ASSERT_EQ(machine.dialogs.boxes.size(), 1u);
  EXPECT_EQ(machine.dialogs.boxes[0].text,
            "Do you really want to delete check marked items permanently?");
  EXPECT_EQ(machine.dialogs.boxes[0].flags, ui::kConfirmFlags);
  // The file that came after the scan keeps both folders and their rows.
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Data\\Old\\Older\\late.txt"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Older", "Old", "Spare"}));
  EXPECT_EQ(finder->EmptyFolderCount, 3);

  machine.fileSystem = platform::MemoryFileSystem();
  machine.fileSystem.AddFolder("C:\\Data\\Old\\Older");
  machine.fileSystem.AddFolder("C:\\Data\\Spare");
  form->bgEmptyFolderRemove.click();
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Data\\Old"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Spare"}));
  EXPECT_EQ(finder->EmptyFolderCount, 1);
  EXPECT_EQ(form->spStatus3.text(), "1 Folder(s)");
}

// A name may end in a blank: the row stands for that folder, not for one without the blank.
TEST_F(EmptyFolderFinderPage, RemoveTakesTheRowsOwnFolderByItsExactName) {
  machine.fileSystem.AddFolder("C:\\Top\\x ");
  machine.fileSystem.AddFolder("C:\\Top\\x");
  machine.fileSystem.AddFolder("C:\\Top\\y ");
  form->bgEmptyFolderScan.click();
  auto checkOnly = [&](const std::string& name) {
    for (int i = 0; i < finder->lvEmptyFolderResult.rowCount(); ++i) {
      finder->lvEmptyFolderResult.setChecked(i,
                                             finder->lvEmptyFolderResult.row(i).cells[0] == name);
    }
  };
  checkOnly("x ");
  form->bgEmptyFolderRemove.click();
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Top\\x "));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Top\\x"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y ", "Older", "Old", "Spare"}));

  // The Recycle Bin is handed the same exact path.
  finder->chkEmptyFolderSendToRB.toggle();
  checkOnly("y ");
  form->bgEmptyFolderRemove.click();
  EXPECT_EQ(machine.fileOperations.recycledFolders, (std::vector<std::string>{"C:\\Top\\y "}));
}

TEST_F(EmptyFolderFinderPage, AnOpticalDriveIsNotSearched) {
  machine.drives.Add('E', {});
  machine.fileSystem.AddFolder("E:\\Disc\\Empty");
  program = &machine.start();
  finder = &program->emptyFolderFinder;
  form = &program->form1;
  ASSERT_EQ(form->lvEmptyScanIn.rowCount(), 2);
  // The drive became a CD-ROM drive after it was listed.
  platform::MemoryDrives::Drive optical;
  optical.type = platform::DRIVE_CDROM;
  machine.drives.Add('E', optical);

  form->bgEmptyFolderScan.click();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Older", "Old", "Spare"}));
}

// Each checked folder is handed to the Recycle Bin, which takes only one still empty; a folder
// that came back keeps its row.
TEST_F(EmptyFolderFinderPage, RecyclingKeepsTheRowsOfFoldersThatCameBack) {
  form->bgEmptyFolderScan.click();
  finder->chkEmptyFolderSendToRB.toggle();
  machine.fileSystem.AddFile("C:\\Data\\Spare\\late.txt", 1);
  machine.fileOperations.recycle = [&](std::string_view path) {
    if (!machine.fileSystem.Exists(std::string(path))) return 2;
    if (!emptyfolders::IsEmptyTree(machine.fileSystem, std::string(path))) {
      return platform::ERROR_DIR_NOT_EMPTY;
    }
    platform::DeleteDirTree(machine.fileSystem, path);
    return 0;
  };

  form->bgEmptyFolderRemove.click();

  EXPECT_EQ(machine.dialogs.boxes[0].text,
            "Do you really want to send check marked items to Recycle Bin?");
  EXPECT_TRUE(machine.fileOperations.operations.empty());  // nothing deleted with its contents
  EXPECT_EQ(machine.fileOperations.recycledFolders,
            (std::vector<std::string>{"C:\\Data\\Spare", "C:\\Data\\Old", "C:\\Data\\Old\\Older"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Spare"}));
  EXPECT_EQ(finder->EmptyFolderCount, 1);
}

// A folder the shell cannot show gets a box that says so and what to install, for both items.
TEST_F(EmptyFolderFinderPage, AFolderTheShellCannotShowGetsABox) {
  form->bgEmptyFolderScan.click();
  finder->lvEmptyFolderResult.openContextMenu(1);
  machine.shell.result = platform::SE_ERR_NOASSOC;
  machine.shell.error = "No program is set to open folders.";

  finder->pmEmptyFolder.item("miExplorerFolder").click();
  finder->pmEmptyFolder.item("miFindFolder").click();

  const auto errors = machine.dialogs.errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].text,
            "The folder C:\\Data\\Old could not be opened.\r"
            "No program is set to open folders.\rInstall a file manager, then try again.");
  EXPECT_EQ(errors[1].text.rfind("The folder that holds C:\\Data\\Old could not be opened.", 0), 0u)
      << errors[1].text;
  EXPECT_EQ(finder->lvEmptyFolderResult.rowCount(), 3);  // the list is left as it was
}

TEST_F(EmptyFolderFinderPage, TheMenuOpensFoldersInTheFileManagerAndMarksAllRows) {
  form->bgEmptyFolderScan.click();
  finder->pmEmptyFolder.item("miFindFolder").click();
  EXPECT_TRUE(machine.shell.requests.empty());  // nothing selected

  finder->lvEmptyFolderResult.openContextMenu(1);
  finder->pmEmptyFolder.item("miExplorerFolder").click();
  finder->pmEmptyFolder.item("miFindFolder").click();
  ASSERT_EQ(machine.shell.requests.size(), 2u);
  EXPECT_EQ(machine.shell.requests[0].file, "explorer.exe");
  EXPECT_EQ(machine.shell.requests[0].parameters, "/e, C:\\Data\\Old");
  EXPECT_EQ(machine.shell.requests[1].parameters, "/select, C:\\Data\\Old");
  EXPECT_EQ(machine.shell.requests[1].showCommand, 3);
  EXPECT_TRUE(machine.dialogs.boxes.empty());

  finder->pmEmptyFolder.item("miUnselectAll").click();
  for (const ui::ListRow& row : finder->lvEmptyFolderResult.rows()) EXPECT_FALSE(row.checked);
  finder->pmEmptyFolder.item("miSelectAll").click();
  for (const ui::ListRow& row : finder->lvEmptyFolderResult.rows()) EXPECT_TRUE(row.checked);
}

// A folder Windows cannot spell is listed by its short name; its row removes that folder alone,
// never the folder its name would reach if its backslash were read as a folder's.
TEST(EmptyFolderFinderOnTheMachine, AFolderNamedWithABackslashIsRemovedAlone) {
  testing_support::ProgramOnTheMachine machine;
  const std::string t = machine.backend.machine().driveC() + "/t";
  std::filesystem::create_directories(t + "/x\\y");
  std::filesystem::create_directories(t + "/x/y");
  emptyfolders::EmptyFolderFinder& finder = machine.program.emptyFolderFinder;
  ui::ListView& list = finder.lvEmptyFolderResult;
  machine.form.bgEmptyFolderScan.click();
  ASSERT_EQ(list.rowCount(), 3);  // x\y, and x holding y
  for (int i = 0; i < list.rowCount(); ++i) {
    const ui::ListRow& row = list.row(i);
    list.setChecked(i, row.cells[0] != "x" && row.cells[0] != "y");
    EXPECT_EQ(row.data, row.cells[1] + "\\" + row.cells[0]);
  }

  machine.form.bgEmptyFolderRemove.click();

  EXPECT_FALSE(std::filesystem::exists(t + "/x\\y"));
  EXPECT_TRUE(std::filesystem::exists(t + "/x/y"));
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_EQ(finder.EmptyFolderCount, 2);
}

}  // namespace
