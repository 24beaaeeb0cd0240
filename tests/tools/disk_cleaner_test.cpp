#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/registry.h"
#include "support/program_on_machine.h"
#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

class DiskCleanerPage : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.fileSystem.AddFile("C:\\Temp\\~report.tmp", 1536);
    machine.fileSystem.AddFile("C:\\Temp\\notes.txt", 100);
    machine.fileSystem.AddFile("C:\\Temp\\backup.bak", 3000, platform::FILE_ATTRIBUTE_READONLY);
    program = &machine.start();
    form = &program->form1;
    cleaner = &program->diskCleaner;
    form->lblDiskCleaner.click();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ui::ListRow& row : cleaner->lvDiskCleaner.rows()) names.push_back(row.cells[0]);
    return names;
  }

  TestMachine machine;
  program::Program* program = nullptr;
  app::TForm1* form = nullptr;
  diskclean::DiskCleaner* cleaner = nullptr;
};

TEST_F(DiskCleanerPage, ScanListsEveryMatchOfTheActiveMasksAndShowsTheCounters) {
  form->sgbDiskCleanScan.click();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"~report.tmp", "~report.tmp", "~report.tmp", "backup.bak"}));
  EXPECT_EQ(form->sgbDiskCleanScan.caption(), "S&can");
  EXPECT_TRUE(form->spStatus2.visible());
  EXPECT_EQ(form->spStatus2.text(), "4 File(s)");
  EXPECT_EQ(form->spStatus3.text(), "9 KB");
  EXPECT_EQ(cleaner->FoundFileCount, 4);
}

TEST(DiskCleanerNumbers, SizesTakeTheUsersSeparators) {
  TestMachine machine;
  platform::RegWriteValue(machine.registry, platform::vkString,
                          platform::RegistryRoot::HKEY_CURRENT_USER, "Control Panel\\International",
                          "sThousand", ".");
  machine.fileSystem.AddFile("C:\\Temp\\big.tmp", 5'000'000);
  machine.drives.Add('D', {platform::DRIVE_FIXED,
                           platform::VolumeInformation{"Data", 5, "NTFS"},
                           {2'000'000'000, 40'000'000'000},
                           "",
                           0});
  program::Program& program = machine.start();
  program.form1.lblDiskCleaner.click();
  program.form1.sgbDiskCleanScan.click();

  ASSERT_EQ(program.diskCleaner.lvDiskCleaner.rowCount(), 1);
  EXPECT_EQ(program.diskCleaner.lvDiskCleaner.row(0).cells[1], "     4.884KB");
  EXPECT_EQ(program.form1.lvDisk.row(1).cells[3], "39.062.500 KB");

  // The recorded megabytes take the user's decimal separator: 4,883 KB.
  platform::RegWriteValue(machine.registry, platform::vkString,
                          platform::RegistryRoot::HKEY_CURRENT_USER, "Control Panel\\International",
                          "sDecimal", ",");
  program.form1.sgbDiskCleanRemove.click();
  EXPECT_EQ(program.form1.profile.Open().ReadString("Summary", "DiskCleanerSize", ""), "4,769");
}

TEST_F(DiskCleanerPage, RemoveDeletesEachFileOnceAndReportsEachFileItCouldNotDelete) {
  machine.fileSystem.AddFile("C:\\Temp\\~locked.tmp", 10);
  machine.fileSystem.Lock("C:\\Temp\\~locked.tmp");
  machine.clock.Set({2006, 1, 1, 2, 8, 0, 0, 0});
  form->sgbDiskCleanScan.click();
  ASSERT_EQ(cleaner->lvDiskCleaner.rowCount(), 7);  // three rows each for the two "~" files
  machine.dialogs.whileOpen = [&](const auto&) { machine.clock.Set({2006, 1, 1, 2, 9, 0, 0, 0}); };

  form->sgbDiskCleanRemove.click();

  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\~report.tmp"));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\backup.bak"));  // read-only: not forced
  ASSERT_EQ(machine.dialogs.boxes.size(), 3u);
  EXPECT_EQ(machine.dialogs.boxes[0].text,
            "Do you really want to delete check marked items permanently? ");
  // Last row first; one box per file, however many rows it has.
  EXPECT_EQ(machine.dialogs.boxes[1].text,
            "The file: \r\n\r\nc:\\temp\\backup.bak\r\n\r\ncan not be deleted, Perhaps this file "
            "is in use, or is write-protected!");
  EXPECT_EQ(machine.dialogs.boxes[1].caption, "Error");
  EXPECT_EQ(machine.dialogs.boxes[1].flags, ui::kErrorFlags);
  EXPECT_NE(machine.dialogs.boxes[2].text.find("c:\\temp\\~locked.tmp"), std::string::npos);
  // The deleted file's rows went with it; those of the files that stayed are kept.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"~locked.tmp", "~locked.tmp", "~locked.tmp", "backup.bak"}));
  // Only the one file deleted is recorded: 1,536 bytes are 2 KB.
  platform::PrivateProfile profile = form->profile.Open();
  EXPECT_EQ(profile.ReadString("Summary", "DiskCleaner", ""), "1");
  EXPECT_EQ(profile.ReadString("Summary", "DiskCleanerSize", ""), "0.002");
  EXPECT_EQ(profile.ReadString("Summary", "DiskCleanerTime", ""), "2006/1/2 at 8:0:0");
  form->sgbMainWelcome.click();
  EXPECT_EQ(form->lblDiskCleanResult.caption(),
            "1 junk files that occupy 0.002 MB were deleted\ron 2006/1/2 at 8:0:0");
}

TEST_F(DiskCleanerPage, RemoveThatDeletesNothingWritesNothing) {
  form->sgbDiskCleanScan.click();
  const std::string profileBefore = machine.profileBytes();
  machine.dialogs.answers = {ui::IDNO};
  form->sgbDiskCleanRemove.click();
  cleaner->xpbDiskCleanUnselAll.click();
  form->sgbDiskCleanRemove.click();
  EXPECT_EQ(machine.dialogs.boxes.size(), 2u);
  EXPECT_EQ(cleaner->lvDiskCleaner.rowCount(), 4);
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\~report.tmp"));
  EXPECT_EQ(machine.profileBytes(), profileBefore);

  // Only a file that cannot be deleted is checked: its box, and still nothing recorded.
  cleaner->lvDiskCleaner.setChecked(3, true);
  form->sgbDiskCleanRemove.click();
  ASSERT_EQ(machine.dialogs.boxes.size(), 4u);
  EXPECT_EQ(machine.dialogs.boxes[3].caption, "Error");
  EXPECT_EQ(machine.profileBytes(), profileBefore);

  cleaner->xpbDiskCleanSelAll.click();
  for (const ui::ListRow& row : cleaner->lvDiskCleaner.rows()) EXPECT_TRUE(row.checked);
}

// Closing the program while a scan lets window events through stops the scan at its next
// chance, rather than leaving it to walk on behind a closed window.
TEST_F(DiskCleanerPage, ClosingTheWindowDuringTheScanStopsIt) {
  machine.fileSystem.AddFile("C:\\Temp\\Deeper\\x.tmp");
  machine.pump.pending = [&] {
    if (machine.pump.calls == 3) form->Form1.close();
  };
  form->sgbDiskCleanScan.click();
  EXPECT_EQ(form->Form1.state(), ui::WindowState::Closed);
  EXPECT_TRUE(form->ScanStopped);
  // C:\Temp\Deeper was not searched.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"~report.tmp", "~report.tmp", "~report.tmp", "backup.bak"}));
}

TEST_F(DiskCleanerPage, StopDuringTheScanKeepsWhatWasFound) {
  machine.fileSystem.AddFile("C:\\Temp\\Deeper\\x.tmp");
  machine.pump.pending = [&] {
    // The third folder is C:\Temp\Deeper; C:\Temp has been searched.
    if (machine.pump.calls == 3) form->sgbDiskCleanScan.click();
  };
  form->sgbDiskCleanScan.click();
  EXPECT_TRUE(form->ScanStopped);
  EXPECT_EQ(form->spStatus1.text(), "Stop");
  EXPECT_EQ(form->sgbDiskCleanScan.caption(), "S&can");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"~report.tmp", "~report.tmp", "~report.tmp", "backup.bak"}));
  EXPECT_EQ(form->spStatus2.text(), "4 File(s)");
}

TEST_F(DiskCleanerPage, UncheckedAndOpticalDrivesAreNotSearched) {
  machine.drives.Add('E', {});
  machine.fileSystem.AddFile("E:\\Temp\\disc.tmp");
  program = &machine.start();
  form = &program->form1;
  cleaner = &program->diskCleaner;
  ASSERT_EQ(form->lvDisk.rowCount(), 2);
  // The drive became a CD-ROM drive after it was listed.
  platform::MemoryDrives::Drive optical;
  optical.type = platform::DRIVE_CDROM;
  machine.drives.Add('E', optical);

  form->sgbDiskCleanScan.click();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"~report.tmp", "~report.tmp", "~report.tmp", "backup.bak"}));

  form->lvDisk.setChecked(0, false);
  form->sgbDiskCleanScan.click();
  EXPECT_TRUE(Names().empty());
}

TEST_F(DiskCleanerPage, AnErrorEndsTheScanButTheButtonComesBack) {
  machine.pump.pending = [] { throw platform::Error("Out of memory"); };
  form->sgbDiskCleanScan.click();
  ASSERT_EQ(machine.dialogs.errors().size(), 1u);
  EXPECT_EQ(machine.dialogs.errors()[0].text, "Out of memory");
  EXPECT_EQ(form->sgbDiskCleanScan.caption(), "S&can");
}

class DiskCleanerOnTheMachine : public ::testing::Test,
                                protected testing_support::ProgramOnTheMachine {
 protected:
  void CheckAllBut(const std::function<bool(const std::string&)>& kept) {
    for (int i = 0; i < list.rowCount(); ++i) list.setChecked(i, !kept(list.row(i).data));
  }

  ui::ListView& list = program.diskCleaner.lvDiskCleaner;
};

// On a case-sensitive file system two names may differ only by case; each row deletes its own
// file, even when the file it stands for is gone by the time of Remove.
TEST_F(DiskCleanerOnTheMachine, RowsThatLookAlikeDeleteOnlyTheirOwnFiles) {
  const std::string t = backend.machine().driveC() + "/t";
  testing_support::WriteUnixFile(t + "/~A.tmp", "1");
  testing_support::WriteUnixFile(t + "/~a.tmp", "2");
  testing_support::WriteUnixFile(t + "/Build/x.tmp", "3");
  testing_support::WriteUnixFile(t + "/build/x.tmp", "4");
  form.sgbDiskCleanScan.click();
  // Each "~" file by "*.tmp" and by both "~*.*"; each x.tmp by "*.tmp".
  ASSERT_EQ(list.rowCount(), 8);
  for (int i = 0; i < list.rowCount(); ++i) {
    EXPECT_EQ(list.row(i).cells[0], list.row(i).cells[0] == "x.tmp" ? "x.tmp" : "~a.tmp");
  }
  CheckAllBut([](const std::string& path) {
    return path.ends_with("\\~A.tmp") || path.ends_with("\\build\\x.tmp");
  });
  std::filesystem::remove_all(t + "/Build");  // gone before Remove: its row must not reach build

  form.sgbDiskCleanRemove.click();

  EXPECT_FALSE(std::filesystem::exists(t + "/~a.tmp"));
  EXPECT_TRUE(std::filesystem::exists(t + "/~A.tmp"));
  EXPECT_TRUE(std::filesystem::exists(t + "/build/x.tmp"));
  ASSERT_EQ(memory.dialogs.boxes.size(), 2u);
  EXPECT_NE(memory.dialogs.boxes[1].text.find("c:\\t\\build\\x.tmp"), std::string::npos);
  // Kept: the three rows of ~A.tmp, build\x.tmp, and Build\x.tmp that could not be deleted.
  EXPECT_EQ(list.rowCount(), 5);
  EXPECT_EQ(form.profile.Open().ReadString("Summary", "DiskCleaner", ""), "1");
}

// A folder swapped for a link between the scan and Remove never leads outside the drive.
TEST_F(DiskCleanerOnTheMachine, AFolderSwappedForALinkAfterTheScanLeadsNowhere) {
  backend.AddFile("C:\\Top\\Sub\\a.tmp", 5, 0);
  form.sgbDiskCleanScan.click();
  ASSERT_EQ(list.rowCount(), 1);
  testing_support::TemporaryFolder outside;
  testing_support::WriteUnixFile(outside.path() + "/a.tmp", "precious");
  std::filesystem::remove_all(Unix("C:\\Top\\Sub"));
  std::filesystem::create_directory_symlink(outside.path(), Unix("C:\\Top\\Sub"));

  form.sgbDiskCleanRemove.click();

  EXPECT_EQ(testing_support::ReadUnixFile(outside.path() + "/a.tmp"), "precious");
  ASSERT_EQ(memory.dialogs.boxes.size(), 2u);
  EXPECT_EQ(memory.dialogs.boxes[1].caption, "Error");
  EXPECT_EQ(list.rowCount(), 1);
}

// Messages run between rows, and the folder of the rows left may be swapped for a link
// meanwhile: the removal keeps to the folder it opened and never reaches through the link.
TEST_F(DiskCleanerOnTheMachine, AFolderSwappedForALinkDuringRemoveLeadsNowhere) {
  backend.AddFile("C:\\Top\\Sub\\a.tmp", 5, 0);
  backend.AddFile("C:\\Top\\Sub\\b.tmp", 5, 0);
  form.sgbDiskCleanScan.click();
  ASSERT_EQ(list.rowCount(), 2);
  testing_support::TemporaryFolder outside;
  testing_support::WriteUnixFile(outside.path() + "/a.tmp", "precious");
  testing_support::WriteUnixFile(outside.path() + "/b.tmp", "precious");
  const std::string sub = Unix("C:\\Top\\Sub");
  bool swapped = false;
  memory.pump.pending = [&] {
    if (swapped || list.rowCount() != 1) return;
    std::filesystem::rename(sub, sub + ".moved");
    std::filesystem::create_directory_symlink(outside.path(), sub);
    swapped = true;
  };

  form.sgbDiskCleanRemove.click();

  ASSERT_TRUE(swapped);
  EXPECT_EQ(testing_support::ReadUnixFile(outside.path() + "/a.tmp"), "precious");
  EXPECT_EQ(testing_support::ReadUnixFile(outside.path() + "/b.tmp"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(sub));
}

// A name Windows cannot spell is listed by its short name, and its row deletes that file alone,
// never the file its name would reach if its backslash were read as a folder's.
TEST_F(DiskCleanerOnTheMachine, ANameWithABackslashDeletesOnlyItsOwnFile) {
  const std::string t = backend.machine().driveC() + "/t";
  testing_support::WriteUnixFile(t + "/a\\b.tmp", "odd");
  testing_support::WriteUnixFile(t + "/a/b.tmp", "plain");
  form.sgbDiskCleanScan.click();
  ASSERT_EQ(list.rowCount(), 2);
  CheckAllBut([](const std::string& path) { return path.ends_with("\\a\\b.tmp"); });
  ASSERT_EQ(std::count_if(list.rows().begin(), list.rows().end(),
                          [](const ui::ListRow& row) { return row.checked; }),
            1);

  form.sgbDiskCleanRemove.click();

  EXPECT_FALSE(std::filesystem::exists(t + "/a\\b.tmp"));
  EXPECT_EQ(testing_support::ReadUnixFile(t + "/a/b.tmp"), "plain");
  EXPECT_EQ(memory.dialogs.boxes.size(), 1u);  // the question, no error
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.row(0).data, "C:\\t\\a\\b.tmp");
}

}  // namespace
