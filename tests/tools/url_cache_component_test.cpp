/*
 * Tests the component that lists, looks up and removes entries of the URL cache, against an
 * in-memory cache that records every call and the arguments of each search. Every test builds a
 * Component: a cache filled with six entries, a fixed clock, and the TIECache made on both. Scans
 * report each entry through OnEntry, and the recorded search arguments and call names show the
 * two-call pattern of each step and that every scan is closed. The last tests cover a missing or
 * failing cache library, first in the component alone and then through the program's Cookies page.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/ie_cache.h"
#include "platform/date_time_text.h"
#include "platform/error.h"
#include "platform/memory/fixed_clock.h"
#include "platform/memory/memory_url_cache.h"
#include "support/test_machine.h"

namespace {

using history::TIECache;
using UrlList = std::vector<std::string>;

// A URL cache in memory that also keeps what each search was asked with.
class RecordingUrlCache : public platform::MemoryUrlCache {
 public:
  // The arguments of one FindFirstUrlCacheEntryExA call, kept in the order they were passed.
  struct Search {
    std::optional<std::string> text;
    std::uint32_t flags;
    std::uint32_t filter;
    std::int64_t groupId;
    std::uint32_t room;  // what the caller offered
    // Defaulted equality lets a test compare the whole list of searches against an expected vector
    // in one check.
    bool operator==(const Search&) const = default;
  };

  platform::CacheSearchHandle FindFirstUrlCacheEntryExA(
      const std::optional<std::string>& searchPattern, std::uint32_t flags, std::uint32_t filter,
      std::int64_t groupId, platform::InternetCacheEntryInfo* entry, std::uint32_t* size) override {
    // Room is read from size only when an entry buffer is passed, so a size-probing call with no
    // buffer records 0.
    searches.push_back({searchPattern, flags, filter, groupId, entry ? *size : 0});
    return MemoryUrlCache::FindFirstUrlCacheEntryExA(searchPattern, flags, filter, groupId, entry,
                                                     size);
  }
  // Records each function name asked for before failing or answering, so the order of the
  // availability check can be checked even when it fails.
  bool GetProcAddress(platform::ModuleHandle module, std::string_view name) override {
    functions.emplace_back(name);
    if (failing) throw platform::Error("The specified procedure could not be found.");
    return MemoryUrlCache::GetProcAddress(module, name);
  }

  // Filled by FindFirstUrlCacheEntryExA, one element per call, in call order.
  std::vector<Search> searches;
  UrlList functions;
  // When set, every GetProcAddress call throws after recording its name.
  bool failing = false;
};

// Builds an entry with only its URL and kind set; the other fields keep their defaults.
platform::InternetCacheEntryInfo Entry(std::string url, std::uint32_t type) {
  platform::InternetCacheEntryInfo entry;
  entry.lpszSourceUrlName = std::move(url);
  entry.CacheEntryType = type;
  return entry;
}

// Cookies and visits carry the normal bit besides their own, so a filter with any one of those
// bits matches them.
constexpr std::uint32_t kCookie = platform::COOKIE_CACHE_ENTRY | platform::NORMAL_CACHE_ENTRY;
constexpr std::uint32_t kVisit = platform::URLHISTORY_CACHE_ENTRY | platform::NORMAL_CACHE_ENTRY;
constexpr std::uint32_t kFile = platform::NORMAL_CACHE_ENTRY;

// A cache with an entry of each kind, and entries of the kinds the program never searches.
void FillCache(platform::MemoryUrlCache& cache) {
  // The two stable and OCX entries have bits outside the default filter of 0x300035, so the spAll
  // case finds only the other four.
  cache.Add(Entry("Cookie:bob@example.com/", kCookie));
  cache.Add(Entry("Visited: bob@http://example.com/", kVisit));
  cache.Add(Entry("http://example.com/logo.gif", kFile));
  cache.Add(Entry("Cookie:bob@stable.example/", platform::STABLE_CACHE_ENTRY));
  cache.Add(Entry("http://example.com/viewer.ocx", platform::OCX_CACHE_ENTRY));
  // A second cookie, added last, so a cookie search finds two entries and ends after the second.
  cache.Add(Entry("Cookie:bob@shop.example/", kCookie));
}

// A filled cache, available or not from the start, and a clock.
struct CacheAndClock {
  // Availability is set before filling, and the fill never asks for the library.
  explicit CacheAndClock(bool available) {
    cache.available = available;
    FillCache(cache);
  }
  RecordingUrlCache cache;
  platform::FixedClock clock;
};

// The component made on them, with the URLs its scans report.
struct Component : CacheAndClock {
  explicit Component(bool available = true) : CacheAndClock(available) {}
  UrlList Scan() {
    UrlList found;
    // The handler ignores the cancel flag, so the scan runs to the end of the search.
    IECache1.OnEntry = [&found](TIECache& sender, bool&) {
      found.push_back(sender.CurrentEntry().SourceUrl);
    };
    IECache1.ScanEntries(0);
    return found;
  }

  // Built after the base class, so the cache and clock it is given already exist.
  TIECache IECache1{cache, clock};
};

// The expected masks come from one bit per kind: 0x300035 is 0x200000, 0x100000, 0x20, 0x10, 0x4
// and 0x1 together, the history, cookie, both tracking, sticky and normal kinds.
TEST(UrlCacheComponent, FilterMaskIsTheUnionOfTheChosenKinds) {
  using namespace history;
  struct Case {
    TFilterOptions options;
    std::uint32_t mask;
  };
  const Case kCases[] = {
      {TIECache::kDefaultFilterOptions, 0x300035},
      {{}, 0},
      {{NORMAL_ENTRY}, 0x1},
      {{STABLE_ENTRY}, 0x2},
      {{STICKY_ENTRY}, 0x4},
      {{TRACK_OFFLINE_ENTRY}, 0x10},
      {{TRACK_ONLINE_ENTRY}, 0x20},
      {{SPARSE_ENTRY}, 0x10000},
      {{OCX_ENTRY}, 0x20000},
      {{COOKIE_ENTRY}, 0x100000},
      {{URLHISTORY_ENTRY}, 0x200000},
      {{COOKIE_ENTRY, URLHISTORY_ENTRY, NORMAL_ENTRY}, 0x300001},
  };
  Component component;
  // Checks the default mask before any SetFilterOptions call changes it.
  EXPECT_EQ(component.IECache1.FilterMask(), 0x300035u);
  for (const Case& c : kCases) {
    component.IECache1.SetFilterOptions(c.options);
    // Options set are given back unchanged, the empty set included.
    EXPECT_EQ(component.IECache1.FilterOptions(), c.options);
    EXPECT_EQ(component.IECache1.FilterMask(), c.mask);
  }
}

// Each pattern hands its search text to the cache with the filter of the six kinds; the first
// call of a search only learns the room its entry needs, the second offers exactly that.
TEST(UrlCacheComponent, EachSearchPatternPassesItsTextAndTheFilter) {
  struct Case {
    history::TSearchPattern pattern;
    std::optional<std::string> text;
    UrlList found;
  };
  const Case kCases[] = {
      {history::spAll,
       std::nullopt,
       {"Cookie:bob@example.com/", "Visited: bob@http://example.com/",
        "http://example.com/logo.gif", "Cookie:bob@shop.example/"}},
      {history::spCookies, "Cookie:", {"Cookie:bob@example.com/", "Cookie:bob@shop.example/"}},
      {history::spHistory, "Visited:", {"Visited: bob@http://example.com/"}},
      {history::spUrl, "", {"http://example.com/logo.gif"}},
  };
  // Each case gets a fresh component, so the recorded searches hold only that case's two calls.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    Component component;
    component.IECache1.SearchPattern = c.pattern;
    EXPECT_EQ(component.Scan(), c.found);
    // The room the first matching entry needs, worked out by the cache's own size function, is
    // what the second call must offer.
    const std::uint32_t room = platform::EntryInfoSize(Entry(c.found[0], 0));
    EXPECT_EQ(component.cache.searches,
              (std::vector<RecordingUrlCache::Search>{{c.text, 0, 0x300035, 0, 0},
                                                      {c.text, 0, 0x300035, 0, room}}));
  }
}

// The search yields the two cookies in the order they were added, then gives 259 at the end.
TEST(UrlCacheComponent, ASearchGivesEachEntryInTurnAndEndsWith259) {
  Component component;
  TIECache& cache = component.IECache1;
  cache.SearchPattern = history::spCookies;
  EXPECT_EQ(cache.OpenEntrySearch(0), 0u);
  EXPECT_NE(cache.SearchHandle(), 0u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "Cookie:bob@example.com/");
  EXPECT_EQ(cache.AdvanceEntrySearch(), 0u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "Cookie:bob@shop.example/");
  // At the end of the search the current entry stays the last one found.
  EXPECT_EQ(cache.AdvanceEntrySearch(), 259u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "Cookie:bob@shop.example/");
  // The calls come in pairs, one pair for each step, the advance that ends the search included.
  EXPECT_EQ(component.cache.calls, (UrlList{"first", "first", "next", "next", "next", "next"}));
}

// Whether the handler cancels or no entry matches, the scan ends with a close call.
TEST(UrlCacheComponent, ScansCloseTheirSearchWhateverEndsThem) {
  {
    SCOPED_TRACE("the handler cancels at the first entry");
    Component component;
    int raised = 0;
    component.IECache1.OnEntry = [&raised](TIECache&, bool& Cancel) {
      ++raised;
      Cancel = true;
    };
    component.IECache1.ScanEntries(0);
    EXPECT_EQ(raised, 1);
    // Cancelling at the first entry means no next call follows, only the close.
    EXPECT_EQ(component.cache.calls, (UrlList{"first", "first", "close"}));
    EXPECT_EQ(component.IECache1.SearchHandle(), 0u);
  }
  {
    SCOPED_TRACE("nothing matches: the search never opened");
    Component component;
    component.IECache1.SearchPattern = history::spHistory;
    // Removes the only visit entry; clearing the calls next keeps this deletion out of the
    // recorded list.
    component.cache.DeleteUrlCacheEntry("Visited: bob@http://example.com/");
    component.cache.calls.clear();
    EXPECT_TRUE(component.Scan().empty());
    EXPECT_EQ(component.cache.calls, (UrlList{"first", "first", "close"}));
  }
}

// Each lookup and removal returns the number the cache gives, so a caller can tell a hit, a
// missing entry and a locked entry apart.
TEST(UrlCacheComponent, LookUpAndRemoveAnswerWithTheSystemsCode) {
  Component component;
  TIECache& cache = component.IECache1;
  // A locked URL makes the in-memory cache refuse to delete it, which RemoveEntry reports as 32.
  component.cache.locked = {"Cookie:bob@shop.example/"};

  EXPECT_EQ(cache.LookUpEntry("http://example.com/logo.gif"), 0u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "http://example.com/logo.gif");
  // A miss keeps the entry last loaded.
  EXPECT_EQ(cache.LookUpEntry("http://example.com/gone.gif"), 2u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "http://example.com/logo.gif");

  // A failed removal leaves the current entry as it was.
  EXPECT_EQ(cache.RemoveEntry("Cookie:bob@shop.example/"), 32u);
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "http://example.com/logo.gif");
  EXPECT_EQ(cache.RemoveEntry("http://example.com/gone.gif"), 2u);
  EXPECT_EQ(cache.RemoveEntry("http://example.com/logo.gif"), 0u);
  // After a successful removal the current entry is empty.
  EXPECT_EQ(cache.CurrentEntry().SourceUrl, "");
  EXPECT_FALSE(component.cache.Has("http://example.com/logo.gif"));
}

TEST(UrlCacheComponent, AnEntryIsCopiedWithItsTimesInLocalTime) {
  Component component;
  // One hour east of UTC, so each time read from the entry shows an hour later than its UTC value.
  component.clock.utcOffsetMinutes = 60;
  platform::InternetCacheEntryInfo entry = Entry("http://example.com/page.htm", kFile);
  entry.lpszLocalFileName = "C:\\Cache\\XZKK9XWH\\page[1].htm";
  entry.lpszFileExtension = "htm";
  // The header holds a NUL byte followed by more bytes; the length of 30 keeps them in the string.
  entry.lpHeaderInfo = std::string("HTTP/1.1 200 OK\r\n\0stale bytes", 30);
  entry.dwUseCount = 1;
  entry.dwHitRate = 7;
  entry.dwExemptDelta = 3600;
  entry.LastModifiedTime = 127861959030000000;  // 7 March 2006, 9:05:03 UTC
  entry.LastAccessTime = 128094894000000000;    // 1 December 2006, 23:30 UTC
  entry.LastSyncTime = 128132928000000000;      // 15 January 2007, midnight UTC
  component.cache.Add(entry);
  TIECache& cache = component.IECache1;
  ASSERT_EQ(cache.LookUpEntry("http://example.com/page.htm"), 0u);

  const history::TEntryInfo& found = cache.CurrentEntry();
  EXPECT_EQ(found.LocalFile, "C:\\Cache\\XZKK9XWH\\page[1].htm");
  EXPECT_EQ(found.FileExtension, "htm");
  // The copied header ends at the first NUL, so the bytes after it are dropped.
  EXPECT_EQ(found.HeaderInfo, "HTTP/1.1 200 OK\r\n");
  EXPECT_EQ(found.EntryType, kFile);
  EXPECT_EQ(found.UseCount, 1u);
  EXPECT_EQ(found.HitRate, 7u);
  EXPECT_EQ(found.ExemptDelta, 3600u);
  EXPECT_EQ(platform::DateTimeToText(found.LastModified), "3/7/2006 10:05:03 AM");
  // Adding the hour to the 23:30 UTC access time moves it into the next day, at 12:30 AM.
  EXPECT_EQ(platform::DateTimeToText(found.LastAccessed), "12/2/2006 12:30:00 AM");
  EXPECT_EQ(platform::DateTimeToText(found.LastSynced), "1/15/2007 1:00:00 AM");
  // A zero file time lies in 1601.
  EXPECT_EQ(platform::DateTimeToText(found.Expires), "");

  // Reset clears text, counts and times alike: an empty path, a zero hit rate, a zero time.
  cache.ResetCurrentEntry();
  EXPECT_EQ(cache.CurrentEntry().LocalFile, "");
  EXPECT_EQ(cache.CurrentEntry().HitRate, 0u);
  EXPECT_EQ(cache.CurrentEntry().LastModified, 0.0);
}

// Each case turns one UTC file time into local time at a given offset; any step that fails gives
// 0.0.
TEST(UrlCacheComponent, CacheTimeToLocalGivesZeroWhereAStepFails) {
  struct Case {
    const char* what;
    platform::FileTime utc;
    int offsetMinutes;
    const char* text;  // as the Cookies page shows it
  };
  const Case kCases[] = {
      {"an hour east", 127861959030000000, 60, "3/7/2006 10:05:03 AM"},
      {"an hour west", 127861959030000000, -60, "3/7/2006 8:05:03 AM"},
      {"local midnight shows the date alone", 128132928000000000, 0, "1/15/2007"},
      {"a zero time lies before 1899", 0, 0, ""},
      {"a zero time west of Greenwich has no local time", 0, -60, "12/30/1899"},
      {"a time Windows refuses", 0x8000000000000000, 0, "12/30/1899"},
      {"a year beyond 9999 is no date", 0x7FFFFFFFFFFFFFFF, 0, "12/30/1899"},
  };
  // A fresh component for each case, so only that case's offset is set on the clock.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Component component;
    component.clock.utcOffsetMinutes = c.offsetMinutes;
    const double local = component.IECache1.CacheTimeToLocal(c.utc);
    EXPECT_EQ(platform::DateTimeToText(local), c.text);
    // Only the cases whose text is the zero date also check that the value is exactly 0.0.
    if (std::string(c.text) == "12/30/1899") {
      EXPECT_EQ(local, 0.0);
    }
  }
}

TEST(UrlCacheComponent, RemoveMatchingEntriesTakesWhatThePatternAndFilterSelect) {
  Component component;
  component.cache.locked = {"Cookie:bob@example.com/"};
  component.IECache1.SearchPattern = history::spCookies;
  // Deletes every entry the cookie pattern and the default filter select.
  component.IECache1.RemoveMatchingEntries();
  // The locked cookie stays and the deletion goes on past it; a cookie of a kind outside the
  // filter is not the program's to delete.
  EXPECT_EQ(component.cache.Urls(),
            (UrlList{"Cookie:bob@example.com/", "Visited: bob@http://example.com/",
                     "http://example.com/logo.gif", "Cookie:bob@stable.example/",
                     "http://example.com/viewer.ocx"}));
  // The deletion's search is closed after its last entry.
  EXPECT_EQ(component.cache.calls.back(), "close");
}

TEST(UrlCacheComponent, WithoutTheCacheFunctionsNothingIsAsked) {
  // The cache is unavailable from the start, so the library check fails.
  Component component(false);
  TIECache& cache = component.IECache1;
  EXPECT_FALSE(cache.LibraryFound());
  EXPECT_EQ(cache.OpenEntrySearch(0), 2u);
  EXPECT_EQ(cache.AdvanceEntrySearch(), 2u);
  EXPECT_EQ(cache.LookUpEntry("Cookie:bob@example.com/"), 2u);
  // Unlike the other calls, which return 2 here, RemoveEntry returns 0 when the library is
  // missing.
  EXPECT_EQ(cache.RemoveEntry("Cookie:bob@example.com/"), 0u);
  EXPECT_TRUE(component.Scan().empty());
  cache.RemoveMatchingEntries();
  // No cache call is recorded at all, so every operation stops at the library check.
  EXPECT_TRUE(component.cache.calls.empty());
  // All six entries from FillCache remain.
  EXPECT_EQ(component.cache.Urls().size(), 6u);
}

// The test asks wininet.dll for its functions; one that fails on its way counts as a missing
// library, and is made again at the next use.
TEST(UrlCacheComponent, AFailingAvailabilityTestCountsAsMissing) {
  // The cache becomes available, but the availability check throws on its first function.
  Component component(false);
  component.cache.available = true;
  component.cache.failing = true;
  // The thrown error is caught and taken as a missing library, not passed on.
  EXPECT_FALSE(component.IECache1.LibraryFound());
  component.cache.failing = false;
  // Clears the names from the failed check, so only the second check's names are compared.
  component.cache.functions.clear();
  EXPECT_TRUE(component.IECache1.LibraryFound());
  // The second check asks for these five functions in this order and finds them all.
  EXPECT_EQ(
      component.cache.functions,
      (UrlList{"FindFirstUrlCacheGroup", "FindNextUrlCacheGroup", "GetUrlCacheGroupAttributeA",
               "SetUrlCacheGroupAttributeA", "FindFirstUrlCacheEntryExA"}));
}

// From the user's side: the Cookies page asks again for the cache functions every time until it
// finds them, and then never again.
TEST(UrlCacheComponent, AFoundLibraryIsRememberedAndAMissingOneAskedForAgain) {
  // Drives the whole program: the Cookies page loads the cache library again on each click until a
  // load succeeds.
  testing_support::TestMachine machine;
  FillCache(machine.urlCache);
  machine.urlCache.available = false;
  machine.start();
  // Starting the program loads the library once.
  EXPECT_EQ(machine.urlCache.libraryLoads, 1);
  const ui::CheckList& cookies = machine.program().historyCleaner.cookies.clbCookies;

  machine.form().sgbHistoryCleanCookies.click();
  EXPECT_EQ(cookies.count(), 0);
  EXPECT_EQ(machine.urlCache.libraryLoads, 2);
  // A missing library shows no message box; the page just lists nothing.
  EXPECT_TRUE(machine.dialogs.boxes.empty());

  machine.urlCache.available = true;
  machine.form().sgbHistoryCleanCookies.click();
  EXPECT_EQ(cookies.count(), 2);
  // Once found, the library is loaded one last time and the page lists the two cookies.
  EXPECT_EQ(machine.urlCache.libraryLoads, 3);

  machine.urlCache.available = false;
  machine.form().sgbHistoryCleanCookies.click();
  EXPECT_EQ(cookies.count(), 2);
  // After a successful load, the cache going unavailable causes no further load, and the page
  // still shows two cookies.
  EXPECT_EQ(machine.urlCache.libraryLoads, 3);
}

}  // namespace
