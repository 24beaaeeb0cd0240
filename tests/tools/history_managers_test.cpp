/*
 * Tests the History Cleaner's cookies and typed-URLs pages on a `TestMachine` whose URL cache,
 * registry and clock each test prepares before the program starts. `ManagerMachine` runs that
 * preparation, starts the program and opens the History page, then gives the tests the two check
 * lists, a Delete click, a recorder for the status pane and the "Hint" boxes that report what was
 * deleted. A page is opened by clicking its button; rows are ticked; `Delete` confirms and
 * reports. Several tests change the cache or the registry behind an open list to check that only
 * entries still matching what was read are removed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "support/check_list_items.h"
#include "support/test_machine.h"
#include "ui/layout.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;
using Lines = std::vector<std::string>;
using testing_support::NoneMarked;
using testing_support::Texts;

// Short name for the root that holds every key these tests use.
constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;

constexpr char kTypedUrls[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
// Each report starts with this heading; its trailing \r plus the \r put before the first item
// leave a blank line between heading and items, and with nothing deleted the report is the heading
// alone.
constexpr char kHeading[] = "The next checked options have been successfully executed:\r";

// The type flags a plain cookie entry carries; it is also `Entry`'s default type.
constexpr std::uint32_t kCookie = platform::COOKIE_CACHE_ENTRY | platform::NORMAL_CACHE_ENTRY;

// The texts a page shows beside its controls' own: its labels and group titles.
Lines PageTexts(const ui::LayoutNode& node) {
  // Walks the layout depth first, so texts come out in layout order: a group's caption before
  // those of its children.
  Lines texts;
  if (node.kind == ui::LayoutNode::Kind::Group) texts.push_back(node.caption);
  if (auto* label = dynamic_cast<const ui::Label*>(node.control)) {
    if (!label->caption().empty()) texts.push_back(label->caption());
  }
  for (const ui::LayoutNode& child : node.children) {
    for (std::string& text : PageTexts(child)) texts.push_back(std::move(text));
  }
  return texts;
}

// A cache entry with only URL, type and hit count set; its time fields stay at their defaults,
// which the details panel shows as empty.
platform::InternetCacheEntryInfo Entry(std::string url, std::uint32_t type = kCookie,
                                       std::uint32_t hits = 0) {
  platform::InternetCacheEntryInfo entry;
  entry.lpszSourceUrlName = std::move(url);
  entry.CacheEntryType = type;
  entry.dwHitRate = hits;
  return entry;
}

// The program started on a machine prepared by the test, on the History Cleaner's quick start.
class ManagerMachine : public TestMachine {
 public:
  // Preparation runs before `start()`, so the program finds the planted cache entries and registry
  // values when it starts.
  explicit ManagerMachine(const std::function<void(ManagerMachine&)>& prepare) {
    prepare(*this);
    start();
    form().lblHistory.click();
  }

  history::HistoryCleaner& cleaner() { return program().historyCleaner; }
  ui::CheckList& cookies() { return cleaner().cookies.clbCookies; }
  ui::CheckList& typedUrls() { return cleaner().typedUrls.clbTypedUrls; }

  void Delete() { form().sgbHistoryCleanActionClean.click(); }
  // The status lines from now on.
  const Lines& WatchStatus() {
    // Kept in `watch_` alongside `status_`. The returned reference keeps filling as the status
    // text changes, so callers take it just before the action they watch.
    watch_ =
        form().spStatus1.changed.connect([this] { status_.push_back(form().spStatus1.text()); });
    return status_;
  }
  // The boxes after the confirmation.
  Lines Reports() const {
    Lines texts;
    // Only boxes captioned "Hint" count, which leaves out the confirmation and error boxes.
    for (const auto& box : dialogs.boxes) {
      if (box.caption == "Hint") texts.push_back(box.text);
    }
    return texts;
  }
  std::string TypedUrl(const char* name) const {
    std::optional<platform::RegValue> value = registry.Value(HKCU, kTypedUrls, name);
    // A string value is read up to its first NUL, so the terminator is not compared. An absent
    // value gives "(missing)", a text no stored address has here.
    return value ? value->data.substr(0, value->data.find('\0')) : "(missing)";
  }

 private:
  Lines status_;
  ui::Connection watch_;
};

// Five entries, of which only the three "Cookie:" ones belong on the cookies page; the visited
// entry and the plain cached file must be left out. Only the first has a hit rate.
void PlantCookies(ManagerMachine& machine) {
  machine.urlCache.Add(Entry("Cookie:bob@example.com/", kCookie, 7));
  machine.urlCache.Add(Entry("Visited: bob@http://example.com/", platform::URLHISTORY_CACHE_ENTRY));
  machine.urlCache.Add(Entry("http://example.com/logo.gif", platform::NORMAL_CACHE_ENTRY));
  machine.urlCache.Add(Entry("Cookie:bob@shop.example/"));
  machine.urlCache.Add(Entry("Cookie:bob@news.example/"));
}

// Three addresses under value names url1 to url3, in the order the page must list them.
void PlantTypedUrls(ManagerMachine& machine) {
  machine.registry.PutString(HKCU, kTypedUrls, "url1", "http://example.com/");
  machine.registry.PutString(HKCU, kTypedUrls, "url2", "shop.example");
  machine.registry.PutString(HKCU, kTypedUrls, "url3", "http://news.example/today");
}

TEST(HistoryManagers, BothPagesShowTheirTexts) {
  // An empty preparation: the page texts do not depend on any data.
  ManagerMachine machine([](ManagerMachine&) {});
  EXPECT_EQ(PageTexts(machine.form().nbRight.page("snbCookies").layout),
            (Lines{"Details", "Visit Rate:", "Expire:", "Last Access:", "Last Modified:"}));
  EXPECT_EQ(PageTexts(machine.form().nbRight.page("snbTypedUrls").layout),
            (Lines{"Define which URL entries should be displayed in the Internet Explorer",
                   "address bar here"}));
}

// ---- Cookies ----

TEST(CookiesManager, OpeningListsTheCookiesUntickedInCacheOrder) {
  ManagerMachine machine(PlantCookies);
  machine.form().sgbHistoryCleanCookies.click();
  EXPECT_EQ(machine.form().nbRight.activeName(), "snbCookies");
  EXPECT_EQ(machine.form().nbLeft.activeName(), "snbClean");
  EXPECT_EQ(machine.form().sgbHistoryCleanActionClean.caption(), "&Delete");
  const Lines cookies = {"Cookie:bob@example.com/", "Cookie:bob@shop.example/",
                         "Cookie:bob@news.example/"};
  EXPECT_EQ(Texts(machine.cookies()), cookies);
  EXPECT_TRUE(NoneMarked(machine.cookies()));

  // Select All ticks through the last row and Unselect All clears every tick.
  machine.cleaner().cookies.xpbCookieSelAll.click();
  EXPECT_TRUE(machine.cookies().checked(2));
  machine.cleaner().cookies.xpbCookieUnselAll.click();
  EXPECT_TRUE(NoneMarked(machine.cookies()));
  // Opened again, the list is read again and its ticks are gone.
  machine.cookies().toggle(0);
  // Opening the page again re-reads the cache, so the tick set on row 0 is lost.
  machine.form().sgbHistoryCleanCookies.click();
  EXPECT_EQ(Texts(machine.cookies()), cookies);
  EXPECT_TRUE(NoneMarked(machine.cookies()));
}

TEST(CookiesManager, AClickShowsTheCookiesDetailsInTheUsersPictures) {
  ManagerMachine machine([](ManagerMachine& m) {
    // The times are Windows file times, counted in 100-nanosecond steps from 1601 UTC.
    platform::InternetCacheEntryInfo cookie = Entry("Cookie:bob@example.com/", kCookie, 7);
    cookie.LastAccessTime = 127861959030000000;    // 7 March 2006, 9:05:03 UTC
    cookie.LastModifiedTime = 128094894000000000;  // 1 December 2006, 23:30 UTC
    cookie.ExpireTime = 128132928000000000;        // 15 January 2007, midnight UTC
    m.urlCache.Add(cookie);
    // Never expires: no expiry time stamp.
    m.urlCache.Add(Entry("Cookie:bob@shop.example/"));
    // The page formats dates with the user's short date and time patterns from the registry, not a
    // fixed format.
    m.registry.PutString(HKCU, "Control Panel\\International", "sShortDate", "dd.MM.yyyy");
    m.registry.PutString(HKCU, "Control Panel\\International", "sTimeFormat", "HH:mm:ss");
    // One hour east of UTC, so each time is shown an hour later: 23:30 UTC on 1 December becomes
    // 00:30 on 2 December.
    m.clock.utcOffsetMinutes = 60;
  });
  history::CookiesPage& page = machine.cleaner().cookies;
  machine.form().sgbHistoryCleanCookies.click();
  auto details = [&page] {
    return Lines{page.lblVisitRateContent.caption(), page.lblExpireContent.caption(),
                 page.lblLastAccessContent.caption(), page.lblLastModifiedContent.caption()};
  };

  machine.cookies().select(0);
  EXPECT_EQ(details(),
            (Lines{"7", "15.01.2007 01:00:00", "07.03.2006 10:05:03", "02.12.2006 00:30:00"}));
  // A cookie with no hits and no time stamps shows 0 and three empty fields.
  machine.cookies().select(1);
  EXPECT_EQ(details(), (Lines{"0", "", "", ""}));

  // A cookie gone since the list was made shows the entry last loaded.
  machine.cookies().select(0);
  // Row 1's entry is gone, so selecting it cannot load details; the panel keeps row 0's values and
  // no box appears.
  machine.urlCache.DeleteUrlCacheEntry("Cookie:bob@shop.example/");
  machine.cookies().select(1);
  EXPECT_EQ(details()[0], "7");
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST(CookiesManager, AClickOnAnEmptyListChangesNothing) {
  ManagerMachine machine([](ManagerMachine&) {});
  machine.form().sgbHistoryCleanCookies.click();
  machine.cleaner().cookies.lblVisitRateContent.setCaption("shown before");
  // Cleared so only calls made by the click below are counted.
  machine.urlCache.calls.clear();
  // Index -1 means no row; the page must neither touch the cache nor overwrite the panel.
  machine.cookies().select(-1);
  EXPECT_EQ(machine.cleaner().cookies.lblVisitRateContent.caption(), "shown before");
  EXPECT_TRUE(machine.urlCache.calls.empty());
}

TEST(CookiesManager, DeleteRemovesTheTickedCookiesAndReportsThem) {
  ManagerMachine machine(PlantCookies);
  // Taken before the page opens and compared at the end, so any write to the profile by listing or
  // deleting cookies would show.
  const std::string profile = machine.profileBytes();
  machine.form().sgbHistoryCleanCookies.click();
  machine.cookies().toggle(0);
  machine.cookies().toggle(2);
  // Started after the page opened, so only the deletion's status lines are recorded.
  const Lines& status = machine.WatchStatus();
  machine.Delete();
  EXPECT_EQ(machine.dialogs.boxes[0].text,
            "Are you sure you want to execute the check marked option(s)?");
  EXPECT_EQ(machine.Reports(),
            (Lines{std::string(kHeading) + "\rCookie:bob@example.com/\rCookie:bob@news.example/"}));
  EXPECT_EQ(machine.dialogs.boxes.back().flags, 0x40040u);
  EXPECT_EQ(status, (Lines{"Deleting Cookie:bob@example.com/", "Deleting Cookie:bob@news.example/",
                           "Completed !"}));
  EXPECT_EQ(Texts(machine.cookies()), (Lines{"Cookie:bob@shop.example/"}));
  EXPECT_TRUE(NoneMarked(machine.cookies()));
  // The visited entry and the cached file stay, whichever cookies are ticked.
  EXPECT_EQ(machine.urlCache.Urls(),
            (Lines{"Visited: bob@http://example.com/", "http://example.com/logo.gif",
                   "Cookie:bob@shop.example/"}));
  EXPECT_EQ(machine.profileBytes(), profile);
}

// The result of a deletion is not looked at: a cookie gone meanwhile is reported, and one the
// cache keeps (it is in use) is reported too, and listed again.
TEST(CookiesManager, CookiesThatCannotBeDeletedAreReportedAndListedAgain) {
  ManagerMachine machine(PlantCookies);
  // The cache refuses to delete this entry, as it would an entry in use.
  machine.urlCache.locked = {"Cookie:bob@shop.example/"};
  machine.form().sgbHistoryCleanCookies.click();
  machine.cleaner().cookies.xpbCookieSelAll.click();
  // Removed behind the list, so its row is still ticked when Delete runs.
  machine.urlCache.DeleteUrlCacheEntry("Cookie:bob@example.com/");
  machine.Delete();
  // Every ticked cookie is reported, whether it was already gone or the cache kept it.
  EXPECT_EQ(machine.Reports(),
            (Lines{std::string(kHeading) + "\rCookie:bob@example.com/\rCookie:bob@shop.example/"
                                           "\rCookie:bob@news.example/"}));
  EXPECT_EQ(Texts(machine.cookies()), (Lines{"Cookie:bob@shop.example/"}));
  EXPECT_TRUE(machine.dialogs.errors().empty());
}

TEST(CookiesManager, AnEmptyOrUnavailableStoreListsNothingAndReportsNothing) {
  // Two runs: a cache with no cookies, and cookies planted in a cache whose functions are
  // unavailable.
  for (bool available : {true, false}) {
    SCOPED_TRACE(available ? "no cookies" : "no cache functions");
    ManagerMachine machine([available](ManagerMachine& m) {
      if (!available) PlantCookies(m);
      m.urlCache.available = available;
    });
    machine.form().sgbHistoryCleanCookies.click();
    EXPECT_EQ(machine.cookies().count(), 0);
    machine.Delete();
    // With nothing to delete the report is still shown, holding the heading alone.
    EXPECT_EQ(machine.Reports(), (Lines{kHeading}));
    EXPECT_EQ(machine.form().spStatus1.text(), "Completed !");
    EXPECT_TRUE(machine.dialogs.errors().empty());
  }
}

// ---- Typed URLs ----

TEST(TypedUrlsManager, OpeningListsTheAddressesInValueOrder) {
  ManagerMachine machine(PlantTypedUrls);
  machine.form().sgbHistoryCleanTypedUrls.click();
  EXPECT_EQ(machine.form().nbRight.activeName(), "snbTypedUrls");
  EXPECT_EQ(machine.form().nbLeft.activeName(), "snbClean");
  EXPECT_EQ(machine.form().sgbHistoryCleanActionClean.caption(), "&Delete");
  EXPECT_EQ(Texts(machine.typedUrls()),
            (Lines{"http://example.com/", "shop.example", "http://news.example/today"}));
  EXPECT_TRUE(NoneMarked(machine.typedUrls()));
  machine.cleaner().typedUrls.xpbTypedUrlSelAll.click();
  EXPECT_TRUE(machine.typedUrls().checked(1));
  machine.cleaner().typedUrls.xpbTypedUrlUnselAll.click();
  EXPECT_TRUE(NoneMarked(machine.typedUrls()));
}

TEST(TypedUrlsManager, DeleteRemovesTheTickedValuesAndLeavesTheOthersTheirNames) {
  ManagerMachine machine(PlantTypedUrls);
  const std::string profile = machine.profileBytes();
  machine.form().sgbHistoryCleanTypedUrls.click();
  // Ticks row 1, the address read from value url2.
  machine.typedUrls().toggle(1);
  const Lines& status = machine.WatchStatus();
  machine.Delete();
  EXPECT_EQ(machine.Reports(), (Lines{std::string(kHeading) + "\rshop.example"}));
  EXPECT_EQ(status, (Lines{"Deleting shop.example", "Completed !"}));
  EXPECT_EQ(Texts(machine.typedUrls()),
            (Lines{"http://example.com/", "http://news.example/today"}));
  // The remaining values keep their names; url3 is not renamed to fill the gap.
  EXPECT_EQ(machine.registry.ValueNames(HKCU, kTypedUrls), (Lines{"url1", "url3"}));
  EXPECT_EQ(machine.profileBytes(), profile);

  // Ticking and deleting everything empties the values but leaves the key itself in place.
  machine.cleaner().typedUrls.xpbTypedUrlSelAll.click();
  machine.Delete();
  EXPECT_EQ(machine.Reports().back(),
            std::string(kHeading) + "\rhttp://example.com/\rhttp://news.example/today");
  EXPECT_EQ(machine.typedUrls().count(), 0);
  EXPECT_TRUE(machine.registry.KeyExists(HKCU, kTypedUrls));

  // Nothing ticked, or no key at all: nothing goes, and the box has the heading alone.
  machine.registry.PutString(HKCU, kTypedUrls, "url1", "kept.example");
  // Opening the page again clears the ticks, so Delete runs with nothing ticked.
  machine.form().sgbHistoryCleanTypedUrls.click();
  machine.Delete();
  EXPECT_EQ(machine.Reports().back(), kHeading);
  EXPECT_EQ(machine.TypedUrl("url1"), "kept.example");
}

TEST(TypedUrlsManager, AMissingKeyListsNothingAndIsNotCreated) {
  ManagerMachine machine([](ManagerMachine&) {});
  machine.form().sgbHistoryCleanTypedUrls.click();
  EXPECT_EQ(machine.typedUrls().count(), 0);
  machine.Delete();
  EXPECT_EQ(machine.Reports(), (Lines{kHeading}));
  EXPECT_FALSE(machine.registry.KeyExists(HKCU, kTypedUrls));
}

// The key changes behind the list: a ticked address goes only while the value it was read from
// still holds it. One that moved, changed or went is passed over and not reported, so no other
// address is ever removed in its place.
TEST(TypedUrlsManager, AnAddressGoesOnlyWhileItsValueStillHoldsIt) {
  {
    SCOPED_TRACE("the browser put a new address first and moved the others down");
    ManagerMachine machine(PlantTypedUrls);
    machine.form().sgbHistoryCleanTypedUrls.click();
    // Ticks the addresses read from url1 and url3.
    machine.typedUrls().toggle(0);
    machine.typedUrls().toggle(2);
    // The browser shifted every address down one value: url1 and url3 now hold other addresses, so
    // neither ticked row matches its value any more.
    for (const auto& [name, address] : {std::pair{"url1", "http://new.example/"},
                                        {"url2", "http://example.com/"},
                                        {"url3", "shop.example"},
                                        {"url4", "http://news.example/today"}}) {
      machine.registry.PutString(HKCU, kTypedUrls, name, address);
    }
    // Nothing matched, so nothing is removed and the report is the heading alone; the list is
    // re-read with all four addresses.
    machine.Delete();
    EXPECT_EQ(machine.Reports(), (Lines{kHeading}));
    EXPECT_EQ(Texts(machine.typedUrls()), (Lines{"http://new.example/", "http://example.com/",
                                                 "shop.example", "http://news.example/today"}));
    EXPECT_TRUE(machine.dialogs.errors().empty());
  }
  {
    SCOPED_TRACE("another program removed two values and changed one");
    // url4 is planted before start, so the list reads it as docs.example.
    ManagerMachine machine([](ManagerMachine& m) {
      PlantTypedUrls(m);
      m.registry.PutString(HKCU, kTypedUrls, "url4", "docs.example");
    });
    machine.form().sgbHistoryCleanTypedUrls.click();
    machine.cleaner().typedUrls.xpbTypedUrlSelAll.click();
    // url2 and url3 vanish and url4 changes after the list was read; only url1 still holds the
    // address it was read with.
    platform::RegRemoveValue(machine.registry, HKCU, kTypedUrls, "url2");
    platform::RegRemoveValue(machine.registry, HKCU, kTypedUrls, "url3");
    machine.registry.PutString(HKCU, kTypedUrls, "url4", "docs.example/v2");
    machine.Delete();
    // Only the matching address is removed and reported; the changed url4 stays and is listed with
    // its new text.
    EXPECT_EQ(machine.Reports(), (Lines{std::string(kHeading) + "\rhttp://example.com/"}));
    EXPECT_EQ(machine.TypedUrl("url1"), "(missing)");
    EXPECT_EQ(machine.TypedUrl("url4"), "docs.example/v2");
    EXPECT_EQ(Texts(machine.typedUrls()), (Lines{"docs.example/v2"}));
    EXPECT_TRUE(machine.dialogs.errors().empty());
  }
}

// A value that is not text stops the reading: an opened page lists nothing, and a deletion
// stops before it removes anything.
TEST(TypedUrlsManager, AValueThatIsNotTextStopsTheReading) {
  ManagerMachine machine(PlantTypedUrls);
  machine.form().sgbHistoryCleanTypedUrls.click();
  machine.typedUrls().toggle(0);
  // A binary value in the key; reading the key stops at it.
  machine.registry.Put(HKCU, kTypedUrls, "url9", platform::REG_BINARY, std::string("\x01", 1));
  machine.Delete();
  EXPECT_EQ(machine.dialogs.errors().size(), 1u);
  // The delete ends with this error box before any value goes and shows no report, so url1 keeps
  // its address though it was ticked.
  EXPECT_EQ(machine.dialogs.boxes.back().text, "Invalid data type for 'url9'");
  EXPECT_TRUE(machine.Reports().empty());
  EXPECT_EQ(machine.TypedUrl("url1"), "http://example.com/");

  // Opening the page again hits the same value: the list stays empty and a second error box
  // appears.
  machine.form().sgbHistoryCleanTypedUrls.click();
  EXPECT_EQ(machine.typedUrls().count(), 0);
  EXPECT_EQ(machine.dialogs.errors().size(), 2u);
}

}  // namespace
