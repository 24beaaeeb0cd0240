#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace {

// Wine maps Z: to the Unix root: scanning it would offer the whole system's files, so it is
// listed but left for the user to mark.
TEST(StartUpDrives, ADriveOnTheUnixRootIsListedUnmarkedInBothLists) {
  testing_support::TestMachine machine;
  platform::MemoryDrives::Drive root;
  root.unixRoot = true;
  machine.drives.Add('Z', root);
  machine.drives.Add('D', {});
  app::TForm1& form = machine.start().form1;

  ASSERT_EQ(form.lvDisk.rowCount(), 3);
  ASSERT_EQ(form.lvEmptyScanIn.rowCount(), 3);
  EXPECT_EQ(form.lvDisk.row(2).cells[0], "Local Disk (Z:)");
  EXPECT_EQ(form.lvEmptyScanIn.row(2).cells[0], "Local Disk (Z:)");
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(form.lvDisk.checked(i)) << i;
    EXPECT_TRUE(form.lvEmptyScanIn.checked(i)) << i;
  }
  EXPECT_FALSE(form.lvDisk.checked(2));
  EXPECT_FALSE(form.lvEmptyScanIn.checked(2));
}

}  // namespace
