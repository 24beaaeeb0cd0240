#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dir_and_file.h"
#include "platform/machine/machine_file_operations.h"
#include "support/private_mounts.h"
#include "support/program_on_machine.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedMount;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// A drive holding, besides its own files, a tmpfs and a bind mount of a folder from elsewhere,
// each with junk and empty folders of its own. Neither is part of the drive.
class OtherFileSystems : public ::testing::Test, protected testing_support::ProgramOnTheMachine {
 protected:
  void SetUp() override {
    if (!testing_support::EnterPrivateMounts()) GTEST_SKIP() << "no mounts allowed here";
    t = backend.machine().driveC() + "/t";
    WriteUnixFile(t + "/own.tmp", "own");
    fs::create_directories(t + "/plain/Empty");
    fs::create_directories(t + "/tmpfs");
    fs::create_directories(t + "/bound");
    WriteUnixFile(outside.path() + "/far.tmp", "far");
    fs::create_directories(outside.path() + "/FarEmpty");
    mounts.push_back(ScopedMount::Tmpfs(t + "/tmpfs"));
    mounts.push_back(ScopedMount::Bind(outside.path(), t + "/bound"));
    for (const ScopedMount& mount : mounts) ASSERT_TRUE(mount.mounted());
    WriteUnixFile(t + "/tmpfs/mounted.tmp", "mounted");
    fs::create_directories(t + "/tmpfs/MountedEmpty");
  }

  std::vector<std::string> Rows(const ui::ListView& list) {
    std::vector<std::string> rows;
    for (const ui::ListRow& row : list.rows()) rows.push_back(row.data);
    return rows;
  }

  TemporaryFolder outside;
  std::string t;
  std::vector<ScopedMount> mounts;  // declared last: unmounted before the folders go
};

TEST_F(OtherFileSystems, ScansStayOnTheDrivesOwnFileSystem) {
  form.sgbDiskCleanScan.click();
  EXPECT_EQ(Rows(program.diskCleaner.lvDiskCleaner), (std::vector<std::string>{"C:\\t\\own.tmp"}));

  form.bgEmptyFolderScan.click();
  // A folder that holds a mounted file system is not empty: it cannot be removed.
  EXPECT_EQ(Rows(program.emptyFolderFinder.lvEmptyFolderResult),
            (std::vector<std::string>{"C:\\t\\plain\\Empty", "C:\\t\\plain"}));
}

TEST_F(OtherFileSystems, RemovalsStayOnTheDrivesOwnFileSystem) {
  form.bgEmptyFolderScan.click();
  ASSERT_EQ(program.emptyFolderFinder.lvEmptyFolderResult.rowCount(), 2);
  // Mounted after the scan, inside a folder the list holds.
  fs::create_directories(outside.path() + "/Late/Inner");
  mounts.push_back(ScopedMount::Bind(outside.path() + "/Late", t + "/plain/Empty"));
  ASSERT_TRUE(mounts.back().mounted());

  form.bgEmptyFolderRemove.click();
  EXPECT_TRUE(fs::exists(outside.path() + "/Late/Inner"));
  EXPECT_TRUE(fs::exists(t + "/plain/Empty"));
  EXPECT_EQ(program.emptyFolderFinder.lvEmptyFolderResult.rowCount(), 2);

  // The shell's deletions and the folder helpers refuse to go there too.
  platform::TrashPlace place;
  platform::MachineFileOperations shell(backend.machine().machine, place, memory.registry,
                                        memory.system);
  platform::ShellFileOperation operation;
  operation.fFlags = platform::FOF_NOCONFIRMATION | platform::FOF_NOERRORUI;
  for (const char* path : {"C:\\t\\tmpfs\\mounted.tmp", "C:\\t\\bound"}) {
    SCOPED_TRACE(path);
    operation.pFrom = path;
    EXPECT_NE(shell.SHFileOperationA(operation), 0);
  }
  platform::DeleteDirTree(backend.files(), "C:\\t");
  EXPECT_FALSE(fs::exists(t + "/own.tmp"));
  EXPECT_EQ(testing_support::ReadUnixFile(t + "/tmpfs/mounted.tmp"), "mounted");
  EXPECT_TRUE(fs::exists(t + "/tmpfs/MountedEmpty"));
  EXPECT_EQ(testing_support::ReadUnixFile(outside.path() + "/far.tmp"), "far");
  EXPECT_TRUE(fs::exists(outside.path() + "/FarEmpty"));
}

}  // namespace
