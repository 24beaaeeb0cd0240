#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ierepair/ie_window_info.h"
#include "platform/machine/machine_dde.h"
#include "support/scripted_dialogs.h"
#include "support/temporary_folder.h"

namespace {

using testing_support::ReadUnixFile;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// PATH set to one folder for the test's length.
class PathOverride {
 public:
  explicit PathOverride(const std::string& folder) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~PathOverride() { ::setenv("PATH", old_.c_str(), 1); }
  PathOverride(const PathOverride&) = delete;
  PathOverride& operator=(const PathOverride&) = delete;

 private:
  std::string old_;
};

// No program here serves DDE: asking for the browser's window starts "IExplore" once, with the
// topic as its argument and through no shell, and then no answer comes. The user is told once.
TEST(MachineDde, TheBrowserIsStartedOnceThenNoAnswerComes) {
  for (bool browserOnPath : {true, false}) {
    SCOPED_TRACE(browserOnPath ? "a program named IExplore on the PATH" : "no such program");
    TemporaryFolder temp;
    const std::string record = temp.path() + "/record";
    if (browserOnPath) {
      const std::string program = temp.path() + "/IExplore";
      WriteUnixFile(program, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + record + "'\n");
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    PathOverride path(temp.path());
    platform::MachineDde dde;
    testing_support::ScriptedDialogs dialogs;

    EXPECT_EQ(ierepair::GetIEWindowInfo(dde, dialogs, "Sparvane Utilities 2006"), "");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "IE is not running !!!");
    EXPECT_EQ(dialogs.boxes[0].caption, "Sparvane Utilities 2006");
    EXPECT_EQ(dialogs.boxes[0].flags, ui::MB_OK);

    if (browserOnPath) {
      for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(ReadUnixFile(record), "1|WWW_GetWindowInfo\n");
    } else {
      EXPECT_FALSE(dde.StartServer("IExplore WWW_GetWindowInfo", platform::SW_SHOWMINNOACTIVE));
    }
    // Nor does a request ever get an answer.
    EXPECT_FALSE(dde.Connect("IExplore", "WWW_GetWindowInfo"));
    EXPECT_EQ(dde.Request("-1", 10000), std::nullopt);
  }
}

}  // namespace
