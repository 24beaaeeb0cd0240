/*
 * Tests the settings page that lists the known machines and saves the chosen one. The test
 * machine's machine services are an in-memory list. The fixture fills that list with four machines
 * and sizes for three folders. Its hooks let a test act in the middle of a size count, while the
 * page is still working. Saving goes through the confirmation box, the profile and the list's
 * restart counter, and the tests check all three afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_machine_list.h"
#include "support/test_machine.h"

namespace {

using platform::KnownMachine;
using platform::MachineKind;
using testing_support::TestMachine;

constexpr char kOwn[] = "/opt/sparvane/machine";
constexpr char kWine[] = "/home/bob/.wine";
constexpr char kBottle[] = "/home/bob/.var/app/com.usebottles.bottles/data/bottles/bottles/Gaming";
constexpr char kProton[] = "/home/bob/.local/share/Steam/steamapps/compatdata/220/pfx";

class MachinePageTest : public testing::Test {
 protected:
  MachinePageTest() {
    // The first row has an empty name; it is shown as the program's own machine and marked in use.
    list.machines = {{"", MachineKind::Embedded, false, kOwn, false, true},
                     {".wine", MachineKind::Wine, false, kWine, false, false},
                     {"My Games", MachineKind::Bottles, true, kBottle, true, false},
                     {"Half-Life 2", MachineKind::Proton, false, kProton, false, false}};
    // Byte sizes by folder: 300 * 1024 shows as "300 KB", 512 << 20 as "512 MB" and 1500 << 20 as
    // "1,500 MB". The fourth folder has no entry and shows "0 KB".
    list.sizes = {{kOwn, 300 * 1024}, {kWine, 512ull << 20}, {kBottle, 1500ull << 20}};
    // Without this the program offers no choice of machines, as the first test shows.
    machine.services.machines = &list;
  }

  // Each call starts the program again, on the list as it is now, and opens the settings.
  app::TForm1& Start() {
    app::TForm1& form = machine.start().form1;
    form.sgbSettings.click();
    return form;
  }
  app::TForm1& form() { return machine.form(); }
  void InUse(const std::string& folder) {
    // Marks only the machine of that folder as in use; a folder that matches none leaves no
    // machine in use.
    for (KnownMachine& known : list.machines) known.inUse = known.folder == folder;
  }
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (const ui::ListRow& row : form().lvMachines.rows()) rows.push_back(row.cells);
    return rows;
  }
  std::vector<std::string> Sizes() {
    std::vector<std::string> sizes;
    // The size is the third cell of each row.
    for (const ui::ListRow& row : form().lvMachines.rows()) sizes.push_back(row.cells[2]);
    return sizes;
  }

  platform::MemoryMachineList list;
  TestMachine machine;
};

TEST(MachinePageWithoutMachines, NoChoiceOfMachinesGivesNoPageAndNoWelcomeLine) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // There are seven settings nodes without the list and eight with it.
  EXPECT_EQ(form.tvSettings.count(), 7);
  EXPECT_FALSE(form.nbRight.hasPage("snbMachine"));
  EXPECT_EQ(form.lblMachineInUse.caption(), "");
}

TEST_F(MachinePageTest, ListsTheMachinesWithTheirKindSizeAndStateAndMarksTheOneInUse) {
  app::TForm1& form = Start();
  ASSERT_EQ(form.tvSettings.count(), 8);
  EXPECT_EQ(form.tvSettings.nodes()[app::kMachineNode].text, "Machine");
  EXPECT_EQ(form.tvSettings.nodes()[app::kMachineNode].parent, -1);

  form.tvSettings.click(app::kMachineNode);

  EXPECT_EQ(form.nbLeft.activeName(), "snbSettings");
  EXPECT_EQ(form.nbRight.activeName(), "snbMachine");
  EXPECT_EQ(form.nbRight.activePage().header(), "Machine");
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"The program's own machine", "Embedded", "300 KB", "In use"},
                        {".wine", "Wine", "512 MB", ""},
                        {"My Games", "Bottles (Flatpak)", "1,500 MB", "Wine running"},
                        {"Half-Life 2", "Steam Proton", "0 KB", ""}}));
  // The machine in use is selected when the page opens.
  EXPECT_EQ(form.lvMachines.selectedIndex(), 0);
  EXPECT_EQ(form.lblMachineFolder.caption(), std::string("Folder: ") + kOwn);
  EXPECT_FALSE(form.lblMachineEnvironment.visible());
  // The sizes came one folder at a time, with the window's messages let through.
  EXPECT_EQ(machine.pump.calls, 4 * list.foldersEach);
  EXPECT_EQ(form.spStatus1.caption(), "");

  // Selecting another row updates the folder line.
  form.lvMachines.select(3);
  EXPECT_EQ(form.lblMachineFolder.caption(), std::string("Folder: ") + kProton);
}

// The sizes are counted while their page shows: leaving it stops the count, and coming back
// counts only what is still missing. Shown again while its count goes on, the page neither lists
// the machines again nor starts a second count.
TEST_F(MachinePageTest, CountsTheSizesWhileThePageShows) {
  app::TForm1& form = Start();
  std::vector<std::string> sizesSeen;
  list.onCount = [&](const KnownMachine& counted) {
    sizesSeen = Sizes();
    // Takes a snapshot at every count, then leaves the page during the second count, the one for
    // the second machine.
    if (counted.folder == kWine && list.counts == 2) form.tvSettings.click(app::kGeneralNode);
  };
  form.tvSettings.click(app::kMachineNode);

  // Mid-count, the first size is in, the machine being counted shows "Counting..." and the rest
  // are blank.
  EXPECT_EQ(sizesSeen, (std::vector<std::string>{"300 KB", "Counting...", "", ""}));
  EXPECT_EQ(form.nbRight.activeName(), "snbSettings");
  // Leaving the page turns the unfinished count back to a blank.
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"300 KB", "", "", ""}));
  EXPECT_EQ(list.counts, 2);

  list.onCount = [&](const KnownMachine& counted) {
    // Clicks the same node while the third machine is being counted.
    if (counted.folder == kBottle) form.tvSettings.click(app::kMachineNode);
  };
  form.tvSettings.click(app::kMachineNode);
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"300 KB", "512 MB", "1,500 MB", "0 KB"}));
  // Only the three sizes still missing are counted the second time.
  EXPECT_EQ(list.counts, 2 + 3);
  // There is one listing per time the page is entered; the repeated click adds none.
  EXPECT_EQ(list.listings, 2);
}

TEST_F(MachinePageTest, ClosingTheWindowStopsTheCount) {
  app::TForm1& form = Start();
  list.onCount = [&](const KnownMachine&) { form.Form1.close(); };
  form.tvSettings.click(app::kMachineNode);
  // Closing the window during the first count ends the count there.
  EXPECT_EQ(list.counts, 1);
}

// The profile keeps every byte it had; the choice goes into a section of its own, at its end.
TEST_F(MachinePageTest, SavingAnotherMachineStoresItAndStartsAgainOnIt) {
  app::TForm1& form = Start();
  const std::string before = machine.profileBytes();
  form.tvSettings.click(app::kMachineNode);
  form.lvMachines.select(3);

  // No answer is queued here, and the profile change and the restart below show that the box was
  // accepted.
  form.xpbSettingsOk.click();

  ASSERT_EQ(machine.dialogs.boxes.size(), 1u);
  EXPECT_EQ(machine.dialogs.boxes[0].text,
            std::string("The program will close and start again on Half-Life 2 (") + kProton +
                "). Do you want to go on?");
  EXPECT_EQ(machine.dialogs.boxes[0].caption, "Confirm");
  EXPECT_EQ(machine.dialogs.boxes[0].flags, ui::kConfirmFlags);
  // The new section, with Windows line endings, follows the bytes that were already there.
  EXPECT_EQ(machine.profileBytes(), before + "[Machine]\r\nFolder=" + kProton + "\r\n");
  EXPECT_EQ(list.restarts, 1);
}

TEST_F(MachinePageTest, AnsweringNoKeepsTheMachineAndTheProfile) {
  app::TForm1& form = Start();
  const std::string before = machine.profileBytes();
  form.tvSettings.click(app::kMachineNode);
  form.lvMachines.select(2);
  // The queued answer declines the confirmation.
  machine.dialogs.answers = {ui::IDNO};

  form.xpbSettingsOk.click();

  EXPECT_EQ(machine.profileBytes(), before);
  EXPECT_EQ(list.restarts, 0);
}

TEST_F(MachinePageTest, SavingTheMachineInUseChangesNothing) {
  app::TForm1& form = Start();
  const std::string before = machine.profileBytes();
  // Saving with the page never shown, and then with the page shown but the machine in use still
  // selected, asks nothing either time.
  form.xpbSettingsOk.click();  // the page never shown
  form.tvSettings.click(app::kMachineNode);
  form.xpbSettingsOk.click();

  EXPECT_EQ(machine.profileBytes(), before);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(list.restarts, 0);
}

TEST_F(MachinePageTest, ChoosingTheProgramsOwnMachineAgainStoresNoFolder) {
  machine.start();
  {
    // Written in its own scope, so the profile is closed before the program starts again and reads
    // it.
    platform::PrivateProfile file = form().profile.Open();
    file.WriteString("Machine", "Folder", kWine);
  }
  InUse(kWine);
  app::TForm1& form = Start();
  // The welcome line names the machine the profile chose.
  EXPECT_EQ(form.lblMachineInUse.caption(), std::string(".wine (") + kWine + ")");
  form.tvSettings.click(app::kMachineNode);
  EXPECT_EQ(form.lvMachines.selectedIndex(), 1);
  form.lvMachines.select(0);

  form.xpbSettingsOk.click();

  // The key is present and empty, since the "?" default is not returned, and the section is kept.
  EXPECT_EQ(form.profile.Open().ReadString("Machine", "Folder", "?"), "");
  EXPECT_TRUE(form.profile.Open().SectionExists("Machine"));
  EXPECT_EQ(list.restarts, 1);
}

TEST_F(MachinePageTest, WinePrefixWinsAndThePageSaysSo) {
  // The list reports the environment's prefix as the second machine's folder.
  list.environment = kWine;
  InUse(kWine);
  app::TForm1& form = Start();
  form.tvSettings.click(app::kMachineNode);
  EXPECT_TRUE(form.lblMachineEnvironment.visible());
  EXPECT_EQ(form.lblMachineEnvironment.caption(),
            std::string("WINEPREFIX is set to ") + kWine +
                ", so the program works on that prefix whatever is chosen here. A machine chosen "
                "here is used when the program starts without WINEPREFIX.");
  form.lvMachines.select(3);

  form.xpbSettingsOk.click();

  // Stored for a start without WINEPREFIX; no start again now, which would find it set.
  EXPECT_EQ(form.profile.Open().ReadString("Machine", "Folder", "?"), kProton);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(list.restarts, 0);
}

// The profile keeps a value on one line and reads 2047 characters of it: a folder it would cut
// short would lead elsewhere at the next start.
TEST_F(MachinePageTest, AFolderTheProfileCannotHoldIsRefused) {
  // One folder has a line break, and the other is 2110 characters long, beyond the 2047 the
  // profile reads back.
  const std::string kFolders[] = {"/home/bob/two\nlines", "/home/bob/" + std::string(2100, 'x')};
  for (const std::string& folder : kFolders) {
    SCOPED_TRACE(folder.substr(0, 20));
    // Each round adds the odd machine last, starts the program again, and takes the machine out at
    // the end.
    list.machines.push_back({"Odd", MachineKind::Wine, false, folder, false, false});
    app::TForm1& form = Start();
    const std::string before = machine.profileBytes();
    // Boxes from earlier rounds are cleared, so only this round's error is counted.
    machine.dialogs.boxes.clear();
    form.tvSettings.click(app::kMachineNode);
    // The last row is the machine just added.
    form.lvMachines.select(form.lvMachines.rowCount() - 1);

    form.xpbSettingsOk.click();

    ASSERT_EQ(machine.dialogs.errors().size(), 1u);
    EXPECT_EQ(machine.dialogs.errors()[0].text,
              "The folder of Odd cannot be stored in the settings. Move or rename it, or choose "
              "another machine.");
    EXPECT_EQ(machine.profileBytes(), before);
    EXPECT_EQ(list.restarts, 0);
    list.machines.pop_back();
  }
}

TEST_F(MachinePageTest, TheWelcomePageNamesTheMachineInUse) {
  // With the fixture as it is, the first machine is in use.
  EXPECT_EQ(Start().lblMachineInUse.caption(),
            std::string("The program's own machine (") + kOwn + ")");
  // The program is started again so that it reads the new state.
  InUse(kProton);
  EXPECT_EQ(Start().lblMachineInUse.caption(), std::string("Half-Life 2 (") + kProton + ")");
}

}  // namespace
