#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/program_on_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramOnTheMachine;

// A program writes a file into an empty folder just as the Empty Folder Finder sends that folder
// to the Recycle Bin. Whenever the file was written, it stays where it was written, in the
// folder put back with its row; it never goes to the Recycle Bin.
TEST(RecyclingAnEmptyFolder, NeverTakesAFileWrittenMeanwhile) {
  ProgramOnTheMachine machine(ProgramOnTheMachine::Shell::Machine);
  emptyfolders::EmptyFolderFinder& finder = machine.program.emptyFolderFinder;
  finder.chkEmptyFolderSendToRB.toggle();
  const std::string folder = machine.backend.machine().driveC() + "/race/e";
  const std::string trashed = machine.trash.homeTrash() + "/files/e";
  std::mt19937 random(1500);
  std::uniform_int_distribution<int> delay(0, 400);  // microseconds, about as long as a removal

  int written = 0;
  int lost = 0;
  for (int run = 0; run < 400; ++run) {
    fs::create_directories(folder);
    machine.form.bgEmptyFolderScan.click();
    ASSERT_EQ(finder.lvEmptyFolderResult.rowCount(), 1);
    std::atomic<bool> wrote = false;
    const auto wait = std::chrono::microseconds(delay(random));
    std::thread writer([&] {
      const auto until = std::chrono::steady_clock::now() + wait;
      while (std::chrono::steady_clock::now() < until) {
      }
      int fd =
          ::open((folder + "/late.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        wrote = true;
        ::close(fd);
      }
    });
    machine.form.bgEmptyFolderRemove.click();
    writer.join();

    if (wrote) {
      ++written;
      if (!fs::exists(folder + "/late.txt")) ++lost;
      EXPECT_FALSE(fs::exists(trashed + "/late.txt"));
      EXPECT_EQ(finder.lvEmptyFolderResult.rowCount(), fs::exists(folder) ? 1 : 0);
    }
    fs::remove_all(folder);
    fs::remove_all(machine.trash.homeTrash());
  }
  EXPECT_EQ(lost, 0) << "of " << written << " files written while their folder was recycled";
  EXPECT_TRUE(machine.memory.dialogs.errors().empty());
}

}  // namespace
