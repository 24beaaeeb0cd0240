#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/registry.h"
#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;
using Lines = std::vector<std::string>;

constexpr char kStartLines[][40] = {"0 options were repaired.", "0 options were repaired.",
                                    "0 history options were deleted.",
                                    "0 files were deleted that occupy 0 MB."};

// The program on a machine in memory, with the 1-Click window open on its first page.
class OneClickMachine : public TestMachine {
 public:
  // Files go on the machine before the program starts.
  explicit OneClickMachine(const std::function<void(OneClickMachine&)>& prepare = {}) {
    if (prepare) prepare(*this);
    start();
    form().xpbOneClick.click();
  }

  oneclick::TForm2& window() { return program().form2; }
  void Execute() { window().xpbOneClickExecute.click(); }
  // The main window's 1-Click items, unsaved: "1111" marks all four.
  void MarkItems(std::string_view marks) {
    for (int i = 0; i < 4; ++i) form().clbOneClick.setChecked(i, marks[i] == '1');
  }
  void SaveListFile(const char* name, std::string lines) {
    files.Put(system.executableFolder + name, std::move(lines));
  }
  std::string Summary(const char* key) {
    return form().profile.Open().ReadString("Summary", key, "");
  }
  std::array<std::string, 4> ReportLines() {
    return {window().Label1.caption(), window().Label3.caption(), window().Label5.caption(),
            window().Label7.caption()};
  }
  // Runs `act` once, when the disk scan reaches the folder (its message pumping there).
  void AtFolder(const std::string& folder, std::function<void()> act) {
    pump.pending = [this, line = "Scanning " + folder + " ...", act = std::move(act)]() mutable {
      if (window().spStatus1.text() == line && act) std::exchange(act, nullptr)();
    };
  }
};

std::array<std::string, 4> StartLines() {
  return {kStartLines[0], kStartLines[1], kStartLines[2], kStartLines[3]};
}

// --- Execute

TEST(OneClickExecute, RunsTheToolsThenTheDiskStepThenRecordsReportsAndDeletes) {
  OneClickMachine machine([](OneClickMachine& m) {
    m.fileSystem.AddFile("C:\\Temp\\a.tmp", 1024);
    m.fileSystem.AddFile("C:\\Temp\\keep.txt", 10);
  });
  oneclick::TForm2& window = machine.window();
  Lines trace;
  auto watch = [&](app::TForm1::QuickStartExecutor& executor, std::string name) {
    executor = [&, name, inner = executor](bool ShowReport, ui::StatusPane& pane) {
      trace.push_back(name + (ShowReport ? " with its box" : "") +
                      (&pane == &window.spStatus1 ? "" : " on another pane"));
      // Every time recorded is the one taken when the run began.
      machine.clock.Set({2006, 3, 2, 8, 10, 0, 0, 0});
      return inner(ShowReport, pane);
    };
  };
  watch(machine.form().quickStarts.RepairIE, "RepairIE");
  watch(machine.form().quickStarts.RepairSystem, "RepairSystem");
  watch(machine.form().quickStarts.CleanHistory, "CleanHistory");
  auto pages = window.nbOneClick.pageChanged.connect(
      [&] { trace.push_back("page " + window.nbOneClick.activeName()); });
  auto lines = window.spStatus1.changed.connect([&] {
    if (window.spStatus1.text().starts_with("Scanning")) trace.push_back(window.spStatus1.text());
  });
  machine.clock.Set({2006, 3, 2, 8, 9, 5, 7, 0});

  machine.Execute();

  EXPECT_EQ(trace, (Lines{"page snbExecute", "RepairIE", "RepairSystem", "CleanHistory",
                          "Scanning c:\\ ...", "Scanning c:\\temp ...", "page snbReport"}));
  // The first-run marks: six IE fixes, six System fixes, two History erasers.
  const std::pair<const char*, const char*> kSummary[] = {
      {"IERepairer", "6"},
      {"IERepairerTime", "2006/3/8 at 9:5:7"},
      {"SysRepairer", "6"},
      {"SysRepairerTime", "2006/3/8 at 9:5:7"},
      {"HistoryCleaner", "2"},
      {"HistoryCleanerTime", "2006/3/8 at 9:5:7"},
      {"DiskCleaner", "1"},
      {"DiskCleanerSize", "0.001"},
      {"DiskCleanerTime", "2006/3/8 at 9:5:7"}};
  for (const auto& [key, value] : kSummary) EXPECT_EQ(machine.Summary(key), value) << key;
  EXPECT_EQ(machine.ReportLines(),
            (std::array<std::string, 4>{"6 options were repaired.", "6 options were repaired.",
                                        "2 history options were deleted.",
                                        "1 files were deleted that occupy 0.001 MB"}));
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\a.tmp"));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\keep.txt"));
  EXPECT_EQ(window.lvDiskCleaner.rowCount(), 0);
  EXPECT_TRUE(window.xpbOneClickNext.enabled());
  EXPECT_TRUE(window.xpbOneClickExecute.enabled());
  EXPECT_TRUE(machine.dialogs.boxes.empty());  // nothing is asked and nothing reported in a box
}

struct DiskCase {
  const char* name;
  std::vector<std::pair<const char*, std::uint64_t>> junk;
  const char* decimalSeparator;
  const char* count;  // "DiskCleaner" afterwards
  const char* megabytes;
  const char* line;  // Label7
};

// Only the disk step runs: the three tools' records and lines stay as they were, and the disk
// step's are written only when it found something.
TEST(OneClickExecute, WritesOnlyTheCountsAboveZero) {
  const DiskCase kCases[] = {
      {"nothing found", {}, ".", "Not yet run!", "", kStartLines[3]},
      // "*.tmp" and "~*.*" both match: counted twice, deleted once, and no box.
      {"a file listed twice",
       {{"C:\\Temp\\~a.tmp", 1024}},
       ".",
       "2",
       "0.002",
       "2 files were deleted that occupy 0.002 MB"},
      {"1,536 KB",
       {{"C:\\Temp\\a.tmp", 1024 * 1024}, {"C:\\Temp\\b.tmp", 512 * 1024}},
       ".",
       "2",
       "1.500",
       "2 files were deleted that occupy 1.500 MB"},
      {"the user's decimal separator",
       {{"C:\\Temp\\a.tmp", 1024 * 1024}, {"C:\\Temp\\b.tmp", 512 * 1024}},
       ",",
       "2",
       "1,500",
       "2 files were deleted that occupy 1,500 MB"},
  };
  for (const DiskCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OneClickMachine machine([&c](OneClickMachine& m) {
      m.SaveListFile("spvMask.ini", "*.tmp\r\n~*.*\r\n");
      m.fileSystem.AddFile("C:\\Temp\\notes.txt", 100);
      for (const auto& [path, size] : c.junk) m.fileSystem.AddFile(path, size);
      platform::RegWriteValue(m.registry, platform::vkString,
                              platform::RegistryRoot::HKEY_CURRENT_USER,
                              "Control Panel\\International", "sDecimal", c.decimalSeparator);
    });
    machine.MarkItems("0001");

    machine.Execute();

    for (const char* key : {"IERepairer", "SysRepairer", "HistoryCleaner"}) {
      EXPECT_EQ(machine.Summary(key), "Not yet run!") << key;
    }
    EXPECT_EQ(machine.Summary("DiskCleaner"), c.count);
    EXPECT_EQ(machine.Summary("DiskCleanerSize"), c.megabytes);
    std::array<std::string, 4> expected = StartLines();
    expected[3] = c.line;
    EXPECT_EQ(machine.ReportLines(), expected);
    for (const auto& [path, size] : c.junk) EXPECT_FALSE(machine.fileSystem.Exists(path)) << path;
    EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\notes.txt"));
    EXPECT_EQ(machine.window().lvDiskCleaner.rowCount(), 0);
    EXPECT_TRUE(machine.dialogs.boxes.empty());
    EXPECT_EQ(machine.window().nbOneClick.activeName(), "snbReport");
  }
}

// The masks come from the list files as saved now, whatever the Type of Files page shows; the
// drives are those checked in the drive list now, saved or not, and never a CD-ROM drive.
TEST(OneClickExecute, TakesTheSavedMasksAndTheDriveMarksAsTheyAreNow) {
  OneClickMachine machine([](OneClickMachine& m) {
    m.drives.Add('D', {});
    m.drives.Add('E', {});
    for (const char* path :
         {"C:\\Temp\\a.tmp", "C:\\Temp\\b.bak", "D:\\Temp\\d.tmp", "E:\\Temp\\e.tmp"}) {
      m.fileSystem.AddFile(path, 10);
    }
  });
  machine.program().diskCleaner.fileTypes.clbFileTypes.setChecked(0, false);  // "*.tmp", unsaved
  machine.SaveListFile("spvIdleMask.ini", "*.bak\r\n");  // saved since the program started
  ASSERT_EQ(machine.form().lvDisk.rowCount(), 3);
  machine.form().lvDisk.setChecked(1, false);  // D:, unsaved
  platform::MemoryDrives::Drive optical;       // E: holds a disc now
  optical.type = platform::DRIVE_CDROM;
  machine.drives.Add('E', optical);
  machine.MarkItems("0001");

  machine.Execute();

  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\a.tmp"));
  for (const char* kept : {"C:\\Temp\\b.bak", "D:\\Temp\\d.tmp", "E:\\Temp\\e.tmp"}) {
    EXPECT_TRUE(machine.fileSystem.Exists(kept)) << kept;
  }
  EXPECT_EQ(machine.window().UncheckedMasks, Lines{"*.bak"});
  EXPECT_EQ(machine.Summary("DiskCleaner"), "1");
}

TEST(OneClickExecute, NoSecondRunStartsInsideTheFirst) {
  OneClickMachine machine([](OneClickMachine& m) { m.fileSystem.AddFile("C:\\Temp\\a.tmp"); });
  machine.MarkItems("0001");
  oneclick::TForm2& window = machine.window();
  int scansOfTheDrive = 0;
  auto lines = window.spStatus1.changed.connect([&] {
    if (window.spStatus1.text() == "Scanning c:\\ ...") ++scansOfTheDrive;
  });
  bool enabledMeanwhile = true;
  machine.AtFolder("c:\\temp", [&] {
    enabledMeanwhile = window.xpbOneClickExecute.enabled();
    window.xpbOneClickBack.click();
    window.xpbOneClickExecute.click();
  });

  machine.Execute();

  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_EQ(scansOfTheDrive, 1);
  EXPECT_EQ(machine.Summary("DiskCleaner"), "1");
  EXPECT_TRUE(window.xpbOneClickExecute.enabled());
}

// --- CleanDisk and Cancel

// A file that cannot be deleted keeps its row, still counts, and is tried again by Cancel;
// Cancel with no disk step running clears the rows left. The next run without a disk step
// then ends on the run page, since nothing clears the cancel but a disk step.
TEST(OneClickCancel, WithoutADiskStepTriesTheRowsLeftAgain) {
  OneClickMachine machine([](OneClickMachine& m) {
    m.fileSystem.AddFile("C:\\Temp\\a.tmp", 10);
    m.fileSystem.AddFile("C:\\Temp\\stuck.tmp", 10, platform::FILE_ATTRIBUTE_READONLY);
  });
  oneclick::TForm2& window = machine.window();
  machine.MarkItems("0001");
  machine.Execute();
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\a.tmp"));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\stuck.tmp"));  // read-only: not forced
  EXPECT_EQ(machine.Summary("DiskCleaner"), "2");
  ASSERT_EQ(window.lvDiskCleaner.rowCount(), 1);
  EXPECT_TRUE(machine.dialogs.boxes.empty());

  machine.MarkItems("1000");
  machine.Execute();
  EXPECT_EQ(window.nbOneClick.activeName(), "snbReport");
  // The click made during that run is handled after it.
  platform::SetFileAttributesA(machine.fileSystem, "C:\\Temp\\stuck.tmp",
                               platform::FILE_ATTRIBUTE_ARCHIVE);
  window.xpbOneClickRunCancel.click();
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\stuck.tmp"));
  EXPECT_EQ(window.lvDiskCleaner.rowCount(), 0);
  EXPECT_EQ(window.nbOneClick.activeName(), "snbReport");

  window.xpbOneClickBack.click();
  EXPECT_FALSE(window.xpbOneClickNext.enabled());
  machine.Execute();
  EXPECT_EQ(window.nbOneClick.activeName(), "snbExecute");
  EXPECT_TRUE(window.xpbOneClickNext.enabled());
  window.xpbOneClickNext.click();
  EXPECT_EQ(window.nbOneClick.activeName(), "snbReport");
}

TEST(OneClickCancel, DuringTheScanDeletesWhatWasFoundAndStaysOnTheRunPage) {
  OneClickMachine machine([](OneClickMachine& m) {
    m.fileSystem.AddFile("C:\\Temp\\a.tmp", 1024);
    m.fileSystem.AddFile("C:\\Temp\\Deeper\\b.tmp", 1024);
  });
  oneclick::TForm2& window = machine.window();
  machine.MarkItems("0001");
  bool goneAtOnce = false;
  machine.AtFolder("c:\\temp\\deeper", [&] {
    window.xpbOneClickRunCancel.click();
    goneAtOnce = !machine.fileSystem.Exists("C:\\Temp\\a.tmp");
  });

  machine.Execute();

  EXPECT_TRUE(goneAtOnce);
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\Deeper\\b.tmp"));
  EXPECT_TRUE(window.OneClickCancelled);
  EXPECT_EQ(window.nbOneClick.activeName(), "snbExecute");
  EXPECT_TRUE(window.xpbOneClickNext.enabled());
  // The partial run is recorded and reported.
  EXPECT_EQ(machine.Summary("DiskCleaner"), "1");
  window.xpbOneClickNext.click();
  EXPECT_EQ(window.nbOneClick.activeName(), "snbReport");
  EXPECT_EQ(window.Label7.caption(), "1 files were deleted that occupy 0.001 MB");
}

// --- errors

struct ErrorCase {
  const char* name;
  std::function<void(OneClickMachine&)> breakIt;
  const char* message;
};

// An error ends the run where it happens: nothing recorded, no report, nothing deleted, then or
// by a later Cancel.
// The program closed during the run's scan: the scan stops, and the run ends as after Cancel,
// deleting what was found and recording it.
TEST(OneClickCancel, ClosingTheProgramDuringTheScanEndsTheRunAsCancelDoes) {
  OneClickMachine machine([](OneClickMachine& m) {
    m.fileSystem.AddFile("C:\\Temp\\a.tmp", 1024);
    m.fileSystem.AddFile("C:\\Temp\\Deeper\\b.tmp", 1024);
  });
  machine.MarkItems("0001");
  machine.AtFolder("c:\\temp\\deeper", [&] { machine.form().Form1.close(); });
  machine.Execute();
  EXPECT_EQ(machine.form().Form1.state(), ui::WindowState::Closed);
  EXPECT_TRUE(machine.window().OneClickCancelled);
  EXPECT_EQ(machine.window().nbOneClick.activeName(), "snbExecute");
  EXPECT_FALSE(machine.fileSystem.Exists("C:\\Temp\\a.tmp"));
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\Deeper\\b.tmp"));
  EXPECT_EQ(machine.Summary("DiskCleaner"), "1");
}

TEST(OneClickErrors, AnErrorInTheDiskStepEndsTheRunWithNothingWrittenOrDeleted) {
  const ErrorCase kCases[] = {
      {"the scan fails",
       [](OneClickMachine& m) {
         m.AtFolder("c:\\temp\\deeper", [] { throw platform::Error("Out of memory"); });
       },
       "Out of memory"},
      // Without the user's own lists the run would delete by masks the user took out.
      {"the saved unchecked masks cannot be read",
       [](OneClickMachine& m) {
         m.SaveListFile("spvIdleMask.ini", "*.tmp\r\n");
         m.files.SetUnreadable(m.system.executableFolder + "spvIdleMask.ini", true);
       },
       "Unable to read C:\\Program Files\\Sparvane\\spvIdleMask.ini"},
  };
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OneClickMachine machine([](OneClickMachine& m) {
      m.fileSystem.AddFile("C:\\Temp\\a.tmp", 1024);
      m.fileSystem.AddFile("C:\\Temp\\Deeper\\b.tmp", 1024);
    });
    oneclick::TForm2& window = machine.window();
    machine.MarkItems("0001");
    c.breakIt(machine);
    const std::string profileBefore = machine.profileBytes();

    machine.Execute();

    ASSERT_EQ(machine.dialogs.errors().size(), 1u);
    EXPECT_EQ(machine.dialogs.errors()[0].text, c.message);
    EXPECT_EQ(machine.profileBytes(), profileBefore);
    EXPECT_EQ(window.nbOneClick.activeName(), "snbExecute");
    EXPECT_FALSE(window.xpbOneClickNext.enabled());
    EXPECT_TRUE(window.xpbOneClickExecute.enabled());
    window.xpbOneClickRunCancel.click();
    EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\a.tmp"));
    EXPECT_TRUE(machine.fileSystem.Exists("C:\\Temp\\Deeper\\b.tmp"));
    EXPECT_EQ(machine.ReportLines(), StartLines());
  }
}

// --- Close

TEST(OneClickClose, HidesTheWindowRefreshesTheWelcomeLinesAndResetsTheReport) {
  OneClickMachine machine([](OneClickMachine& m) { m.fileSystem.AddFile("C:\\Temp\\a.tmp"); });
  oneclick::TForm2& window = machine.window();
  machine.clock.Set({2006, 12, 5, 1, 14, 7, 9, 0});
  machine.Execute();
  ASSERT_EQ(window.Label1.caption(), "6 options were repaired.");
  ASSERT_EQ(machine.form().lblIERepairResult.caption(), "Not yet run!");

  window.xpbOneClickFinishClose.click();

  EXPECT_FALSE(window.Form2.showing());
  EXPECT_EQ(machine.form().lblIERepairResult.caption(),
            "6 options were repaired on 2006/12/1 at 14:7:9");
  EXPECT_EQ(machine.ReportLines(), StartLines());
  EXPECT_EQ(window.FoundFileCount, 0);
  EXPECT_EQ(window.FoundSizeKB, 0);
  EXPECT_EQ(window.IECount + window.SystemCount + window.HistoryCount, 0);

  machine.form().xpbOneClick.click();
  EXPECT_TRUE(window.Form2.showing());
  EXPECT_EQ(window.nbOneClick.activeName(), "Default");
  EXPECT_EQ(machine.ReportLines(), StartLines());
}

// --- the links of the first page

struct LinkCase {
  const char* name;
  ui::Label oneclick::TForm2::*link;
  const char* left;
  const char* right;
  bool staysOpen;
  Lines steps;  // what the user sees, in order; "*" when the return marker was already set
};

TEST(OneClickLinks, EachOpensItsSettingsWithTheReturnMarkerInItsOrder) {
  // A tool's settings: the marker first, and this window closes last.
  const Lines kTool = {"*main window shown", "*pages", "*1-Click closed"};
  const LinkCase kCases[] = {
      {"IE Repairer settings", &oneclick::TForm2::lblIERepairSettings, "snbIERepair", "snbIERepair",
       false, kTool},
      {"System Repairer settings", &oneclick::TForm2::lblSysRepairSettings, "snbSysRepair",
       "snbSysRepair", false, kTool},
      {"History Eraser settings", &oneclick::TForm2::lblHistorySettings, "snbClean",
       "snbCleanQuickStart", false, kTool},
      {"Disk Cleaner settings",
       &oneclick::TForm2::lblDiskCleanerSettings,
       "snbSettings",
       "snbSettings",
       true,
       {"main window shown", "*pages"}},
      {"1-Click settings",
       &oneclick::TForm2::lblOneClickSettings,
       "snbSettings",
       "snbSettings",
       false,
       {"1-Click closed", "*pages", "*main window shown"}},
  };
  for (const LinkCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OneClickMachine machine;
    app::TForm1& form = machine.form();
    oneclick::TForm2& window = machine.window();
    ui::Label& link = window.*c.link;
    EXPECT_EQ(link.caption(), c.name);
    // The main window went to the tray while this window stayed open.
    form.ibMiniToTrayClick();
    Lines steps;
    auto step = [&](const char* what) {
      steps.push_back((form.ReturnPages.first == "OneClick" ? "*" : "") + std::string(what));
    };
    auto mainShown = form.Form1.changed.connect([&] {
      if (form.Form1.showing() && (steps.empty() || !steps.back().ends_with("shown"))) {
        step("main window shown");
      }
    });
    auto pages = form.nbLeft.pageChanged.connect([&] { step("pages"); });
    auto closed = window.Form2.changed.connect([&] {
      if (!window.Form2.showing() && (steps.empty() || !steps.back().ends_with("closed"))) {
        step("1-Click closed");
      }
    });

    // The pointer passes over the link first.
    link.mouseEnter();
    EXPECT_TRUE(link.bold() && link.underline());
    link.mouseLeave();
    EXPECT_TRUE(link.bold());
    EXPECT_FALSE(link.underline());
    link.click();

    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(form.ReturnPages, (std::pair<std::string, std::string>{"OneClick", "OneClick"}));
    EXPECT_EQ(form.nbLeft.activeName(), c.left);
    EXPECT_EQ(form.nbRight.activeName(), c.right);
    EXPECT_TRUE(form.Form1.showing());
    EXPECT_TRUE(form.Form1.taskbarButton());
    EXPECT_EQ(window.Form2.showing(), c.staysOpen);
  }
}

// The System Repairer's left page shows the quick start's own actions, whatever the user last
// opened there, so its Save is the one that stores the marks and comes back here.
TEST(OneClickLinks, TheSystemRepairerOpensOnItsQuickStartActions) {
  OneClickMachine machine;
  app::TForm1& form = machine.form();
  form.lblSysRepair.click();
  form.sgbSysRepairOEM.click();
  ASSERT_EQ(form.nbSysRepairAction.activeName(), "snbOEM");
  form.xpbOneClick.click();

  machine.window().lblSysRepairSettings.click();

  EXPECT_EQ(form.nbSysRepairAction.activeName(), "snbQuickStart");
  EXPECT_TRUE(form.sgbSysRepairQS.pressed());
  form.sgbSysRepairQSSave.click();
  EXPECT_TRUE(machine.window().Form2.showing());
  EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
}

}  // namespace
