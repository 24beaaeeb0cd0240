#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/machine/prefix_size.h"
#include "support/private_mounts.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// What GNU du counts for a folder's tree on its own file system, in bytes.
std::uint64_t DuBytes(const std::string& folder) {
  std::unique_ptr<FILE, decltype(&::pclose)> du(
      ::popen(("du -s -x -B1 '" + folder + "'").c_str(), "r"), &::pclose);
  unsigned long long bytes = 0;
  if (!du || std::fscanf(du.get(), "%llu", &bytes) != 1) ADD_FAILURE() << "du gave nothing";
  return bytes;
}

// A prefix-like tree, with what a count must not take twice or take at all: a file with two
// names, a link to a large file elsewhere, a link to a folder elsewhere.
std::string MakeTree(const TemporaryFolder& temp) {
  const std::string tree = temp.path() + "/prefix";
  WriteUnixFile(tree + "/system.reg", std::string(70000, 'r'));
  WriteUnixFile(tree + "/drive_c/windows/system32/kernel32.dll", std::string(300000, 'k'));
  WriteUnixFile(tree + "/drive_c/users/bob/Temp/a.tmp", "a");
  fs::create_directories(tree + "/drive_c/empty/deeper/still");
  fs::create_hard_link(tree + "/drive_c/windows/system32/kernel32.dll",
                       tree + "/drive_c/windows/kernel32.dll");
  WriteUnixFile(temp.path() + "/elsewhere/big.bin", std::string(2 << 20, 'b'));
  fs::create_symlink(temp.path() + "/elsewhere/big.bin", tree + "/drive_c/big.bin");
  fs::create_directories(tree + "/dosdevices");
  fs::create_directory_symlink(temp.path() + "/elsewhere", tree + "/dosdevices/d:");
  return tree;
}

TEST(PrefixSize, CountsWhatDuCountsWithoutFollowingLinks) {
  TemporaryFolder temp;
  const std::string tree = MakeTree(temp);
  std::optional<std::uint64_t> size = platform::SizeOnDisk(tree, [] { return true; });
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, DuBytes(tree));
  EXPECT_LT(*size, std::uint64_t{2} << 20);
}

TEST(PrefixSize, LeavesOutFileSystemsMountedInside) {
  if (!testing_support::EnterPrivateMounts()) GTEST_SKIP() << "no private mounts here";
  TemporaryFolder temp;
  const std::string tree = MakeTree(temp);
  fs::create_directories(tree + "/drive_c/mnt");
  auto mount =
      testing_support::ScopedMount::Bind(temp.path() + "/elsewhere", tree + "/drive_c/mnt");
  ASSERT_TRUE(mount.mounted());

  std::optional<std::uint64_t> size = platform::SizeOnDisk(tree, [] { return true; });
  ASSERT_TRUE(size.has_value());
  EXPECT_LT(*size, std::uint64_t{2} << 20);
}

TEST(PrefixSize, AsksToGoOnOncePerFolderAndStopsWhenTold) {
  TemporaryFolder temp;
  const std::string tree = MakeTree(temp);
  int asked = 0;
  EXPECT_TRUE(platform::SizeOnDisk(tree, [&asked] { return ++asked > 0; }).has_value());
  // prefix, drive_c, windows, system32, users, bob, Temp, empty, deeper, still, dosdevices
  EXPECT_EQ(asked, 11);

  int left = 3;
  EXPECT_FALSE(platform::SizeOnDisk(tree, [&left] { return --left > 0; }).has_value());
  EXPECT_EQ(left, 0);
}

}  // namespace
