/*
 * Tests OneCopyLock, which lets one process at a time hold a Wine prefix and tells the others the
 * holder's channel. A lock reports Held when it got the prefix, HeldElsewhere when another holder
 * has it, and Unavailable when the prefix cannot take a lock file. The prefix is identified by the
 * folder a path resolves to, and the lock is freed when its holder is destroyed or its process
 * dies.
 */
#include "platform/machine/one_copy_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "immutable_flag.h"
#include "support/wine_test_support.h"

namespace platform {
namespace {

using State = OneCopyLock::State;

TEST(OneCopyLock, OneCopyPerMachineHoweverItsPathIsSpelled) {
  wine_test::TempFolder folder;
  const std::string prefix = folder / "machine";
  std::filesystem::create_directory(prefix);
  std::filesystem::create_directory(folder / "other");
  std::filesystem::create_directory_symlink(prefix, folder / "alias");
  {
    OneCopyLock first(prefix);
    ASSERT_EQ(first.state(), State::Held);
    EXPECT_FALSE(first.channel().empty());
    // A trailing slash, a link, ".." and "." all name the same folder, so each finds the first
    // lock and its channel.
    for (const std::string& spelling :
         {prefix + "/", folder / "alias", prefix + "/../machine", folder.path() + "/./machine"}) {
      OneCopyLock second(spelling);
      EXPECT_EQ(second.state(), State::HeldElsewhere) << spelling;
      EXPECT_EQ(second.channel(), first.channel()) << spelling;
    }
    // A different folder is a different machine with its own lock and channel.
    OneCopyLock otherMachine(folder / "other");
    EXPECT_EQ(otherMachine.state(), State::Held);
    EXPECT_NE(otherMachine.channel(), first.channel());
  }
  // The first lock was released when its scope ended.
  EXPECT_EQ(OneCopyLock(prefix).state(), State::Held);
}

TEST(OneCopyLock, ACopyThatCrashedLeavesTheMachineFree) {
  wine_test::TempFolder prefix;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child takes the lock, signals through the pipe that it holds it, then blocks forever; it
  // returns 1 if it could not take the lock or write.
  pid_t copy = wine_test::StartChild([&] {
    OneCopyLock lock(prefix.path());
    if (lock.state() != State::Held || ::write(ready[1], "h", 1) != 1) return 1;
    for (;;) ::pause();
  });
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(OneCopyLock(prefix.path()).state(), State::HeldElsewhere);

  ::kill(copy, SIGKILL);
  // ExitCodeOf gives -1 for a child ended by the signal.
  EXPECT_EQ(wine_test::ExitCodeOf(copy), -1);
  // The child's death alone freed the lock.
  EXPECT_EQ(OneCopyLock(prefix.path()).state(), State::Held);
}

TEST(OneCopyLock, ACopyRunsWithoutWhereThePrefixMayNotBeWritten) {
  wine_test::TempFolder prefix;
  testing_support::ImmutableFlag readOnly(prefix.path());
  if (!readOnly.set()) GTEST_SKIP() << "no immutable folders here";
  // The immutable folder cannot take a lock file, so no lock is possible.
  EXPECT_EQ(OneCopyLock(prefix.path()).state(), State::Unavailable);
  // A lock file made while it could be written still serves.
  ASSERT_TRUE(readOnly.Clear());
  { OneCopyLock once(prefix.path()); }
  testing_support::ImmutableFlag again(prefix.path());
  OneCopyLock first(prefix.path());
  EXPECT_EQ(first.state(), State::Held);
  EXPECT_EQ(OneCopyLock(prefix.path()).state(), State::HeldElsewhere);
}

}  // namespace
}  // namespace platform
