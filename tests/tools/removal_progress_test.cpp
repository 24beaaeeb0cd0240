#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/test_machine.h"
#include "ui/signal.h"

// How the two cleaning tools' Remove treats the window while it works: the list's renderer hears
// of each row that goes (never the whole list again), and messages run meanwhile with the list
// and the counter showing where the removal stands.

namespace {

using testing_support::TestMachine;

// The renderer's side of a list view, as the Qt model keeps it: the number of rows it knows of,
// and how many rows it was made to read: each row announced, and every row after a reset.
class CountingRowMirror {
 public:
  explicit CountingRowMirror(ui::ListView& list) : list_(list), shown_(list.rowCount()) {
    connections_.push_back(list.rowsInserted.connect([this](int, int count) {
      shown_ += count;
      rowsRead += count;
    }));
    connections_.push_back(list.rowsRemoved.connect([this](int, int count) {
      shown_ -= count;
      rowsRead += count;
    }));
    connections_.push_back(list.rowChanged.connect([this](int) { ++rowsRead; }));
    connections_.push_back(list.rowsReset.connect([this] {
      shown_ = list_.rowCount();
      rowsRead += shown_;
    }));
  }

  // Whether the renderer knows of every row the list holds, and of no other.
  bool inStep() const { return shown_ == list_.rowCount(); }

  long rowsRead = 0;

 private:
  ui::ListView& list_;
  int shown_;
  std::vector<ui::Connection> connections_;
};

// One of the two tools, as the tests drive it.
struct Tool {
  const char* name;
  // Makes the thing the scan lists as the i-th row.
  void (*make)(platform::MemoryFileSystem& files, int i);
  ui::ListView& (*list)(program::Program& program);
  ui::Button& (*scan)(app::TForm1& form);
  ui::Button& (*remove)(app::TForm1& form);
  // Whether the item of the i-th thing made is gone.
  bool (*gone)(const platform::MemoryFileSystem& files, int i);
};

void PrintTo(const Tool& tool, std::ostream* out) {
  *out << tool.name;
}

std::string Numbered(const char* pattern, int i) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, i);
  return text;
}

const Tool kEmptyFolderFinder{
    "EmptyFolderFinder",
    [](platform::MemoryFileSystem& files, int i) {
      files.AddFolder(Numbered("C:\\Data\\e%05d", i));
    },
    [](program::Program& program) -> ui::ListView& {
      return program.emptyFolderFinder.lvEmptyFolderResult;
    },
    [](app::TForm1& form) -> ui::Button& { return form.bgEmptyFolderScan; },
    [](app::TForm1& form) -> ui::Button& { return form.bgEmptyFolderRemove; },
    [](const platform::MemoryFileSystem& files, int i) {
      return !files.Exists(Numbered("C:\\Data\\e%05d", i));
    }};

const Tool kDiskCleaner{
    "DiskCleaner",
    [](platform::MemoryFileSystem& files, int i) {
      files.AddFile(Numbered("C:\\Data\\f%05d.tmp", i), 10);
    },
    [](program::Program& program) -> ui::ListView& { return program.diskCleaner.lvDiskCleaner; },
    [](app::TForm1& form) -> ui::Button& { return form.sgbDiskCleanScan; },
    [](app::TForm1& form) -> ui::Button& { return form.sgbDiskCleanRemove; },
    [](const platform::MemoryFileSystem& files, int i) {
      return !files.Exists(Numbered("C:\\Data\\f%05d.tmp", i));
    }};

// The program on a machine holding `count` things for the tool to list, scanned.
struct Scanned {
  Scanned(const Tool& tool, int count) : tool(tool) {
    for (int i = 0; i < count; ++i) tool.make(machine.fileSystem, i);
    program = &machine.start();
    tool.scan(program->form1).click();
  }
  ui::ListView& list() const { return tool.list(*program); }

  const Tool& tool;
  TestMachine machine;
  program::Program* program = nullptr;
};

class RemovalCost : public ::testing::TestWithParam<std::tuple<Tool, int>> {};

// Five rows taken out of a list of ten thousand cost the renderer what five taken out of a list
// of ten cost.
TEST_P(RemovalCost, TheRendererReadsOnlyTheRowsThatGo) {
  const auto& [tool, count] = GetParam();
  Scanned scanned(tool, count);
  ui::ListView& list = scanned.list();
  ASSERT_EQ(list.rowCount(), count);
  const std::set<int> chosen{0, 1, count / 2, count - 2, count - 1};
  for (int i = 0; i < count; ++i) list.setChecked(i, chosen.contains(i));
  CountingRowMirror mirror(list);

  tool.remove(scanned.program->form1).click();

  EXPECT_EQ(list.rowCount(), count - static_cast<int>(chosen.size()));
  EXPECT_TRUE(mirror.inStep());
  EXPECT_LE(mirror.rowsRead, static_cast<long>(chosen.size()));
  // The rows left are the unchecked ones.
  for (const ui::ListRow& row : list.rows()) EXPECT_FALSE(row.checked);
}

INSTANTIATE_TEST_SUITE_P(BothTools, RemovalCost,
                         ::testing::Combine(::testing::Values(kEmptyFolderFinder, kDiskCleaner),
                                            ::testing::Values(10, 10000)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

class RemovalProgress : public ::testing::TestWithParam<Tool> {};

// Messages run while the rows go, so the window repaints: each time, the renderer knows every
// row there is, the list is shorter than the time before, and the buttons that would start a
// scan or a second removal inside this one take no clicks.
TEST_P(RemovalProgress, MessagesRunWithTheListInStepAndTheButtonsHeldBack) {
  const Tool& tool = GetParam();
  constexpr int kRows = 40;
  Scanned scanned(tool, kRows);
  ui::ListView& list = scanned.list();
  app::TForm1& form = scanned.program->form1;
  ASSERT_EQ(list.rowCount(), kRows);
  CountingRowMirror mirror(list);
  std::vector<int> rowsSeen;
  bool outOfStep = false;
  bool buttonsTookClicks = false;
  TestMachine& machine = scanned.machine;
  const int callsBefore = machine.pump.calls;
  machine.pump.pending = [&] {
    outOfStep = outOfStep || !mirror.inStep();
    rowsSeen.push_back(list.rowCount());
    buttonsTookClicks =
        buttonsTookClicks || tool.scan(form).enabled() || tool.remove(form).enabled();
    tool.scan(form).click();
    tool.remove(form).click();
  };

  tool.remove(form).click();
  machine.pump.pending = nullptr;

  EXPECT_GE(machine.pump.calls - callsBefore, kRows);
  EXPECT_FALSE(outOfStep);
  EXPECT_FALSE(buttonsTookClicks);
  ASSERT_FALSE(rowsSeen.empty());
  EXPECT_LT(rowsSeen.front(), kRows);
  EXPECT_GT(std::set<int>(rowsSeen.begin(), rowsSeen.end()).size(), kRows / 2u);
  EXPECT_EQ(list.rowCount(), 0);
  for (int i = 0; i < kRows; ++i) EXPECT_TRUE(tool.gone(machine.fileSystem, i)) << i;
  // One confirmation, asked once: the clicks that came meanwhile started nothing.
  EXPECT_EQ(machine.dialogs.boxes.size(), 1u);
  EXPECT_TRUE(tool.scan(form).enabled());
  EXPECT_TRUE(tool.remove(form).enabled());
}

INSTANTIATE_TEST_SUITE_P(BothTools, RemovalProgress,
                         ::testing::Values(kEmptyFolderFinder, kDiskCleaner),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder counter follows the rows as they go, one by one.
TEST(EmptyFolderRemovalProgress, TheCounterCountsDownWhileMessagesRun) {
  Scanned scanned(kEmptyFolderFinder, 30);
  app::TForm1& form = scanned.program->form1;
  ASSERT_EQ(form.spStatus3.text(), "30 Folder(s)");
  std::vector<std::string> shown;
  scanned.machine.pump.pending = [&] {
    if (shown.empty() || shown.back() != form.spStatus3.text())
      shown.push_back(form.spStatus3.text());
  };

  form.bgEmptyFolderRemove.click();

  std::vector<std::string> expected;
  for (int left = 29; left >= 0; --left) expected.push_back(std::to_string(left) + " Folder(s)");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(scanned.program->emptyFolderFinder.EmptyFolderCount, 0);
}

}  // namespace
