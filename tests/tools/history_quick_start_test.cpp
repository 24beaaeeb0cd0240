/*
 * Drives the History Cleaner's quick-start page end to end on a TestMachine. PlantTraces seeds the
 * URL cache, registry, clipboard and Prefetch folder, HistoryMachine starts the program on that
 * page with nothing ticked, and Tick and Clean press the controls a user would. TakeTraces folds
 * everything the erasers touch into one comparable Traces value. The per-eraser test snapshots it,
 * applies that eraser's edit from EraserCases to the snapshot, and compares the result with a
 * fresh snapshot after the run. Other tests check the confirmation and result boxes, the
 * status-pane lines, the Summary section of the private profile, and runs that an error, a No
 * answer or a missing cache cuts short.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/private_profile.h"
#include "support/registry_snapshot.h"
#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;
using Lines = std::vector<std::string>;
using Snapshot = testing_support::RegistrySnapshot;
using Change = testing_support::RegistryChange;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;

// Keys whose values erasers 1, 5 and 6 remove; the keys themselves must survive, as the end of the
// first test checks.
constexpr char kTypedUrls[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr char kSearchHistory[] = "Software\\Microsoft\\Search Assistant\\ACMru\\5603";
constexpr char kRunHistory[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
// Every result box starts with this heading. Each reported option after it also ends in \r, but
// the nothing-ticked message does not.
constexpr char kHeading[] = "History Cleaner has successfully executed the next options:\r";

// Type flags as the planted cookie and visit entries carry them; the plain cached file in
// PlantTraces gets NORMAL_CACHE_ENTRY alone.
constexpr std::uint32_t kCookie = platform::COOKIE_CACHE_ENTRY | platform::NORMAL_CACHE_ENTRY;
constexpr std::uint32_t kVisit = platform::URLHISTORY_CACHE_ENTRY | platform::NORMAL_CACHE_ENTRY;

// Only the source URL and type are set; every other field keeps its default.
platform::InternetCacheEntryInfo Entry(std::string url, std::uint32_t type) {
  platform::InternetCacheEntryInfo entry;
  entry.lpszSourceUrlName = std::move(url);
  entry.CacheEntryType = type;
  return entry;
}

// A machine that holds every trace the erasers take.
void PlantTraces(TestMachine& machine) {
  // Two cookies are planted, so eraser 0 must remove every Cookie: entry and not just the first.
  // The Visited: entry is the only planted URL that survives all ten erasers.
  machine.urlCache.Add(Entry("Cookie:bob@example.com/", kCookie));
  machine.urlCache.Add(Entry("Visited: bob@http://example.com/", kVisit));
  machine.urlCache.Add(Entry("http://example.com/logo.gif", platform::NORMAL_CACHE_ENTRY));
  machine.urlCache.Add(Entry("Cookie:bob@shop.example/", kCookie));
  machine.registry.PutString(HKCU, kTypedUrls, "url1", "http://example.com/");
  machine.registry.PutString(HKCU, kTypedUrls, "url2", "shop.example");
  machine.registry.PutString(HKCU, kSearchHistory, "000", "cheap flights");
  machine.registry.PutString(HKCU, kRunHistory, "a", "regedit\\1");
  // MRUList sits beside the run entry because eraser 6 must remove both values.
  machine.registry.PutString(HKCU, kRunHistory, "MRUList", "a");
  machine.clipboard.text = "secret";
  // One 100-byte file; eraser 8 must empty the folder's listing while the folder itself stays.
  machine.fileSystem.AddFile("C:\\WINDOWS\\Prefetch\\APP.EXE-1234ABCD.pf", 100);
}

// The program started on a machine, on the History Cleaner's quick-start page, nothing ticked.
class HistoryMachine : public TestMachine {
 public:
  // prepare runs before start(), so planted or failing state is already in place when the program
  // first reads the machine. Clicking xpbCleanUnselAll afterwards clears any marks the page starts
  // with.
  explicit HistoryMachine(const std::function<void(HistoryMachine&)>& prepare = PlantTraces) {
    if (prepare) prepare(*this);
    start();
    form().lblHistory.click();
    cleaner().xpbCleanUnselAll.click();
  }

  history::HistoryCleaner& cleaner() { return program().historyCleaner; }

  // Erasers by their catalogue numbers, 0 to 9.
  void Tick(std::initializer_list<int> erasers) {
    // Each number is toggled, not set, so naming the same eraser twice in one call unticks it.
    for (int eraser : erasers) form().clbHistoryCleanQS.toggle(eraser);
  }
  // The action button acts on whichever page is shown; the last test relies on this.
  void Clean() { form().sgbHistoryCleanActionClean.click(); }

  // An absent key reads back as an empty string.
  std::string Summary(const char* key) {
    return platform::PrivateProfile(files, profilePath()).ReadString("Summary", key, "");
  }
};

// What the erasers act on, as one value.
struct Traces {
  // The defaulted == compares every member, so a stray change to any other trace fails the
  // comparison.
  Lines urls;
  Snapshot registry;
  // Eraser 3's expectation sets this to 1.
  int historyClearings;
  std::string clipboard;
  // Shell calls are kept as text so the recent-documents and recycle-bin calls compare as plain
  // strings.
  Lines shellCalls;
  Lines prefetch;
  bool operator==(const Traces&) const = default;
};

// Builds "SHAddToRecentDocs <flags> <path>" lines, with "(none)" for an absent path, then
// "SHEmptyRecycleBinA '<root>' <flags>" lines. Recent-document lines therefore always come before
// emptyings, whatever order the calls were made in. Eraser 7, for example, expects
// "SHAddToRecentDocs 2 (none)".
Traces TakeTraces(HistoryMachine& machine) {
  Lines shellCalls;
  for (const auto& recent : machine.fileOperations.recentDocuments) {
    shellCalls.push_back("SHAddToRecentDocs " + std::to_string(recent.flags) + " " +
                         recent.path.value_or("(none)"));
  }
  for (const auto& emptying : machine.fileOperations.emptyings) {
    shellCalls.push_back("SHEmptyRecycleBinA '" + emptying.rootPath + "' " +
                         std::to_string(emptying.flags));
  }
  // The fields follow the order of Traces: URLs, registry snapshot, clearings, clipboard, shell
  // calls, and Prefetch file names.
  return {machine.urlCache.Urls(),
          testing_support::TakeSnapshot(machine.registry),
          machine.urlHistory.clearings,
          machine.clipboard.text,
          shellCalls,
          machine.fileSystem.Names("C:\\WINDOWS\\Prefetch")};
}

// Removes every URL that starts with the prefix. "Cookie:" takes both planted cookies; "http:"
// spares the Visited: entry because that entry's text begins with "Visited:".
void RemoveUrls(Traces& traces, std::string_view prefix) {
  std::erase_if(traces.urls, [prefix](const std::string& url) { return url.starts_with(prefix); });
}

// Each name is removed through the snapshot's own RemoveValue change, so the expectation models a
// deletion the same way the snapshot does.
void RemoveValues(Traces& traces, const char* key, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    testing_support::ApplyChange(traces.registry, {Change::RemoveValue, HKCU, key, name});
  }
}

// Pairs a catalogue number with the edit that eraser should make to a Traces snapshot taken before
// the run.
struct EraserCase {
  int eraser;
  std::function<void(Traces&)> erase;  // what it does to the planted traces
};

const std::vector<EraserCase>& EraserCases() {
  // Built once and returned by reference. Cases 7 and 9 assign shellCalls outright because each
  // case runs a single eraser, so that eraser's call is the whole list.
  static const std::vector<EraserCase> kCases = {
      {0, [](Traces& t) { RemoveUrls(t, "Cookie:"); }},
      {1,
       [](Traces& t) {
         RemoveValues(t, kTypedUrls, {"url1", "url2"});
       }},
      // The cached files only: cookies and history entries stay.
      {2, [](Traces& t) { RemoveUrls(t, "http:"); }},
      {3, [](Traces& t) { t.historyClearings = 1; }},
      {4, [](Traces& t) { t.clipboard = ""; }},
      {5, [](Traces& t) { RemoveValues(t, kSearchHistory, {"000"}); }},
      {6,
       [](Traces& t) {
         RemoveValues(t, kRunHistory, {"a", "MRUList"});
       }},
      {7, [](Traces& t) { t.shellCalls = {"SHAddToRecentDocs 2 (none)"}; }},
      {8, [](Traces& t) { t.prefetch = {}; }},
      {9, [](Traces& t) { t.shellCalls = {"SHEmptyRecycleBinA '' 3"}; }},
  };
  return kCases;
}

// Each eraser takes exactly its own traces, reports itself and is recorded.
TEST(HistoryQuickStart, EachEraserTakesExactlyItsOwnTraces) {
  // Each case gets a fresh machine, so one eraser's effects cannot leak into the next.
  for (const EraserCase& c : EraserCases()) {
    SCOPED_TRACE(c.eraser);
    HistoryMachine machine;
    // Snapshot first and let the case edit it: the expectation is "everything as before, except
    // this eraser's traces".
    Traces expected = TakeTraces(machine);
    c.erase(expected);
    machine.Tick({c.eraser});
    machine.Clean();
    EXPECT_EQ(TakeTraces(machine), expected);
    // Every registry key the eraser opened must be closed again, and the clipboard released.
    EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
    EXPECT_FALSE(machine.clipboard.open);
    // Box 0 is the confirmation and box 1 the result, which names only this eraser by its list
    // text.
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    EXPECT_EQ(machine.dialogs.boxes[1].text,
              kHeading + machine.form().clbHistoryCleanQS.text(c.eraser) + "\r");
    EXPECT_EQ(machine.form().spStatus1.text(), "Completed!");
    // One ticked eraser records a count of "1".
    EXPECT_EQ(machine.Summary("HistoryCleaner"), "1");
  }
  // The emptied keys and the Prefetch folder stay.
  HistoryMachine machine;
  // These four erasers empty the three keys and the Prefetch folder; the containers themselves
  // must remain.
  machine.Tick({1, 5, 6, 8});
  machine.Clean();
  for (const char* key : {kTypedUrls, kSearchHistory, kRunHistory}) {
    EXPECT_TRUE(machine.registry.KeyExists(HKCU, key)) << key;
  }
  EXPECT_TRUE(machine.fileSystem.Exists("C:\\WINDOWS\\Prefetch"));
}

TEST(HistoryQuickStart, AllTenRunInCatalogueOrderAndAreRecordedAtTheClick) {
  HistoryMachine machine;
  // The clock is set before the click, and the dialog hook moves it on while the Warning box is
  // open. The recorded time must be the earlier one.
  machine.clock.Set({2006, 12, 2, 5, 9, 30, 15, 0});
  // The user leaves the question open a while: the record keeps the moment of the click.
  machine.dialogs.whileOpen = [&](const testing_support::ScriptedDialogs::Box& box) {
    if (box.caption == "Warning") machine.clock.Set({2006, 12, 2, 5, 9, 45, 0, 0});
  };
  // Select all ticks all ten erasers.
  machine.cleaner().xpbCleanSelAll.click();
  Lines lines;
  // Records every status text in order for as long as watch stays alive.
  ui::Connection watch = machine.form().spStatus1.changed.connect(
      [&] { lines.push_back(machine.form().spStatus1.text()); });
  machine.Clean();

  ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
  const auto& confirm = machine.dialogs.boxes[0];
  EXPECT_EQ(confirm.text, "Are you sure you want to execute the check marked option(s)?");
  EXPECT_EQ(confirm.caption, "Warning");
  EXPECT_EQ(confirm.flags, 0x40024u);
  const auto& result = machine.dialogs.boxes[1];
  EXPECT_EQ(result.caption, "Hint");
  EXPECT_EQ(result.flags, 0x40040u);
  EXPECT_EQ(result.text, std::string(kHeading) +
                             "Delete Cookies\r"
                             "Clear Typed URLs History\r"
                             "Delete Internet Explorer Cache(Files in temporary internet folder)\r"
                             "Delete History\r"
                             "Clear Clipboard\r"
                             "Clear Search History\r"
                             "Clear Start Menu Run History\r"
                             "Clear Recent Document History\r"
                             "Delete Prefetch\r"
                             "Clean Recycle Bin \r");
  // Each eraser writes a start line and a done line in catalogue order, twenty in all, and then
  // the final "Completed!".
  EXPECT_EQ(lines, (Lines{
                       "Deleting Cookies ...",
                       "Cookies were deleted completely!",
                       "Deleting typed URLs historys ...",
                       "Typed URLs historys were deleted completely!",
                       "Deleting Internet Explorer cache ...",
                       "Internet Explorer cache was deleted completely!",
                       "Deleting IE history ...",
                       "IE history was deleted completely!",
                       "Clearing clipboard ...",
                       "Clipboard was cleared completely!",
                       "Clearing search history ...",
                       "Search history was cleared completely!",
                       "Clearing start menu run history ...",
                       "Start menu run history was cleared completely!",
                       "Clearing my recent document history ...",
                       "My recent document history was cleared completely!",
                       "Clearing Prefetch ...",
                       "Prefetch was cleared completely!",
                       "Clearing Recycle Bin ...",
                       "Recycle Bin was cleared completely!",
                       "Completed!",
                   }));
  // After all ten erasers have run, only the visit entry is left in the cache.
  EXPECT_EQ(machine.urlCache.Urls(), (Lines{"Visited: bob@http://example.com/"}));
  EXPECT_EQ(machine.Summary("HistoryCleaner"), "10");
  // The recorded time is the one set before the click, not the one set while the Warning box was
  // open.
  EXPECT_EQ(machine.Summary("HistoryCleanerTime"), "2006/12/5 at 9:30:15");
  // The welcome page reads the same Summary keys back into its result label.
  machine.form().sgbMainWelcome.click();
  EXPECT_EQ(machine.form().lblHistoryCleanResult.caption(),
            "10 history options were deleted on 2006/12/5 at 9:30:15");
}

TEST(HistoryQuickStart, NothingTickedOrNoAnswerRecordsNothing) {
  {
    SCOPED_TRACE("nothing ticked");
    HistoryMachine machine;
    // The profile is compared byte for byte, so no Summary key may be written.
    const std::string profile = machine.profileBytes();
    const Traces traces = TakeTraces(machine);
    machine.Clean();
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    // With nothing ticked the run still confirms and reports, but the heading is followed by the
    // message with no trailing \r.
    EXPECT_EQ(machine.dialogs.boxes[1].text, std::string(kHeading) + "No option is selected");
    EXPECT_EQ(machine.form().spStatus1.text(), "Completed!");
    EXPECT_EQ(TakeTraces(machine), traces);
    EXPECT_EQ(machine.profileBytes(), profile);
  }
  {
    SCOPED_TRACE("answered No");
    HistoryMachine machine;
    const std::string profile = machine.profileBytes();
    const Traces traces = TakeTraces(machine);
    machine.cleaner().xpbCleanSelAll.click();
    // A marker text shows whether the run touches the pane.
    machine.form().spStatus1.setText("before");
    // Answering No ends the run at the confirmation: there is only one box, no trace changes and
    // no status line.
    machine.dialogs.answers = {ui::IDNO};
    machine.Clean();
    EXPECT_EQ(machine.dialogs.boxes.size(), 1u);
    EXPECT_EQ(TakeTraces(machine), traces);
    EXPECT_EQ(machine.form().spStatus1.text(), "before");
    EXPECT_EQ(machine.profileBytes(), profile);
  }
}

// An error the platform raises ends the run in that eraser: what ran before stays done, nothing
// after it runs, and neither a result box nor a Summary follows.
TEST(HistoryQuickStart, APlatformErrorEndsTheRunWithoutABoxOrSummary) {
  struct Case {
    int eraser;
    std::function<void(HistoryMachine&)> prepare;
    const char* message;
    const char* line;  // the pane keeps the failing eraser's first line
  };
  const Case kCases[] = {
      {3, [](HistoryMachine& m) { m.urlHistory.failure = "Class not registered"; },
       "Class not registered", "Deleting IE history ..."},
      {4, [](HistoryMachine& m) { m.clipboard.heldElsewhere = true; }, "Cannot open clipboard",
       "Clearing clipboard ..."},
      {6,
       [](HistoryMachine& m) {
         // A binary value in the run-history key gives eraser 6 a value of the wrong type.
         m.registry.Put(HKCU, kRunHistory, "b", platform::REG_BINARY, std::string("\x01", 1));
       },
       "Invalid data type for 'b'", "Clearing start menu run history ..."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.eraser);
    HistoryMachine machine([&](HistoryMachine& m) {
      PlantTraces(m);
      c.prepare(m);
    });
    const std::string profile = machine.profileBytes();
    // Eraser 1 runs before the failing eraser and 9 after it. The checks below show that the
    // typed-URL values are gone and that no emptying happened.
    machine.Tick({1, c.eraser, 9});
    machine.Clean();
    EXPECT_TRUE(machine.registry.ValueNames(HKCU, kTypedUrls).empty());
    EXPECT_TRUE(machine.fileOperations.emptyings.empty());
    ASSERT_EQ(machine.dialogs.boxes.size(), 2u);
    // Box 0 is the confirmation and box 1 the platform error itself, the only error box.
    EXPECT_EQ(machine.dialogs.errors().size(), 1u);
    EXPECT_EQ(machine.dialogs.boxes[1].text, c.message);
    EXPECT_EQ(machine.form().spStatus1.text(), c.line);
    EXPECT_EQ(machine.profileBytes(), profile);
    // Handles opened before the error must still be closed.
    EXPECT_EQ(machine.registry.OpenHandleCount(), 0u);
  }
}

// Without the URL cache functions the two cache erasers delete nothing, say nothing, and count.
TEST(HistoryQuickStart, CacheErasersCountWhenTheCacheCannotBeHad) {
  HistoryMachine machine([](HistoryMachine& m) {
    PlantTraces(m);
    // The cache functions cannot be obtained, so both cache erasers find nothing to act on.
    m.urlCache.available = false;
  });
  machine.Tick({0, 2});
  machine.Clean();
  // All four planted URLs remain and no error box appears, yet both erasers count toward the
  // Summary total of 2.
  EXPECT_EQ(machine.urlCache.Urls().size(), 4u);
  EXPECT_TRUE(machine.dialogs.errors().empty());
  EXPECT_EQ(machine.Summary("HistoryCleaner"), "2");
}

// The way the 1-Click runs call it: their own pane, no box, the count for them to record.
TEST(HistoryQuickStart, RunWithoutReportWritesOnlyToTheCallersPane) {
  HistoryMachine machine;
  const std::string profile = machine.profileBytes();
  machine.Tick({0, 4, 9});
  // A pane belonging to the caller, separate from the form's spStatus1.
  ui::StatusPane pane("spStatus1", 0);
  Lines lines;
  ui::Connection watch = pane.changed.connect([&] { lines.push_back(pane.text()); });
  machine.form().spStatus1.setText("untouched");
  // With false, CleanHistory shows no box, not even the confirmation, and returns how many erasers
  // ran: 3 here.
  EXPECT_EQ(machine.cleaner().CleanHistory(false, pane), 3);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  // Seven lines: a start line and a done line for each of the three erasers, then "Completed!".
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Cookies were deleted completely!");
  EXPECT_EQ(pane.text(), "Completed!");
  EXPECT_EQ(machine.form().spStatus1.text(), "untouched");
  EXPECT_EQ(machine.clipboard.text, "");
  // The caller records the count, so the profile is left alone.
  EXPECT_EQ(machine.profileBytes(), profile);
}

// The action follows the page shown: on the Cookies page it deletes the ticked cookies and runs
// no eraser; back on the quick start it cleans again.
TEST(HistoryQuickStart, TheActionButtonActsOnThePageShown) {
  HistoryMachine machine;
  const std::string profile = machine.profileBytes();
  machine.Tick({1, 4});
  machine.form().sgbHistoryCleanCookies.click();
  // Item 1 is the second planted cookie, the one missing from the list checked below.
  machine.cleaner().cookies.clbCookies.toggle(1);
  machine.Clean();
  EXPECT_EQ(machine.urlCache.Urls(),
            (Lines{"Cookie:bob@example.com/", "Visited: bob@http://example.com/",
                   "http://example.com/logo.gif"}));
  // Neither ticked eraser ran: the clipboard and both typed URLs are intact, and nothing is
  // recorded.
  EXPECT_EQ(machine.clipboard.text, "secret");
  EXPECT_EQ(machine.registry.ValueNames(HKCU, kTypedUrls).size(), 2u);
  EXPECT_EQ(machine.profileBytes(), profile);

  // "&Quick Start" brings back the saved marks (erasers 4 and 5) and the Clean caption.
  machine.form().sgbHistoryCleanQS.click();
  // Back on the quick start, the button's caption returns to &Clean.
  EXPECT_EQ(machine.form().sgbHistoryCleanActionClean.caption(), "&Clean");
  machine.Clean();
  EXPECT_EQ(machine.clipboard.text, "");
  // The typed URLs are still present and the clipboard is cleared, and two options are recorded.
  EXPECT_EQ(machine.registry.ValueNames(HKCU, kTypedUrls).size(), 2u);
  EXPECT_EQ(machine.Summary("HistoryCleaner"), "2");
}

}  // namespace
