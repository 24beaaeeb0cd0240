/*
 * Exercises Win32UrlCache against WinINet itself: loading wininet.dll and its functions, and
 * listing, looking up and deleting the cookie entries that InternetSetCookieA makes for a site of
 * the test's own. CookiesOf drives the find functions' two calls, one asking the size and one
 * filling the entry, and keeps the URLs of the test's host. The tests then delete those entries
 * and expect later lookups and deletions to report ERROR_FILE_NOT_FOUND. The last test does the
 * same through history::TIECache with its cookie pattern and entry callback.
 */
#include "platform/win32/win32_url_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "history/ie_cache.h"
#include "platform/memory/fixed_clock.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// A site of this test process's own, so that other tests' cookies are never touched.
std::string TestSite() {
  // The process id and the clock's last six digits keep the host apart across processes and runs.
  return "http://sparvane-" + std::to_string(::GetCurrentProcessId()) + "-" +
         std::to_string(::GetTickCount64() % 1000000) + ".example.com/";
}

// A lasting cookie, which WinINet keeps in its cache.
void SetCookie(const std::string& site, const std::string& name) {
  const std::string data = name + "=1; expires=Fri, 01-Jan-2038 00:00:00 GMT";
  ASSERT_TRUE(::InternetSetCookieA(site.c_str(), nullptr, data.c_str())) << ::GetLastError();
}

// The URLs of the cookie entries of a site, through the service's search.
std::vector<std::string> CookiesOf(UrlCache& cache, const std::string& host) {
  std::vector<std::string> urls;
  InternetCacheEntryInfo entry;
  std::uint32_t size = 0;
  const std::optional<std::string> pattern = "Cookie:";
  // The first call only tells the room the entry needs.
  EXPECT_EQ(cache.FindFirstUrlCacheEntryExA(pattern, 0, COOKIE_CACHE_ENTRY, 0, nullptr, &size), 0u);
  // Too little room, or no cookie at all.
  EXPECT_THAT(cache.GetLastError(),
              ::testing::AnyOf(ERROR_INSUFFICIENT_BUFFER, ERROR_NO_MORE_ITEMS));
  // Given room, the second call returns the search handle and fills in the first entry.
  CacheSearchHandle search =
      cache.FindFirstUrlCacheEntryExA(pattern, 0, COOKIE_CACHE_ENTRY, 0, &entry, &size);
  // No cookie entry at all: no search was opened, so there is nothing to close.
  if (search == 0) return urls;
  do {
    EXPECT_TRUE(entry.CacheEntryType & COOKIE_CACHE_ENTRY);
    if (entry.lpszSourceUrlName.find(host) != std::string::npos) {
      urls.push_back(entry.lpszSourceUrlName);
    }
    // Each step first asks the next entry's size with no buffer; only ERROR_INSUFFICIENT_BUFFER
    // means an entry follows, and any other error ends the loop.
    size = 0;
    if (!cache.FindNextUrlCacheEntryExA(search, nullptr, &size)) {
      if (cache.GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    }
  } while (cache.FindNextUrlCacheEntryExA(search, &entry, &size));
  // Both ways out of the loop, the break and a failing fill, must come from the list running out.
  EXPECT_EQ(cache.GetLastError(), ERROR_NO_MORE_ITEMS);
  EXPECT_TRUE(cache.FindCloseUrlCache(search));
  return urls;
}

TEST(Win32UrlCacheTest, TheLibraryAndItsFunctionsAreFound) {
  Win32UrlCache cache;
  const ModuleHandle wininet = cache.LoadLibraryA("wininet.dll");
  ASSERT_NE(wininet, 0u);
  // Loading the library a second time gives back the same module handle.
  EXPECT_EQ(cache.LoadLibraryA("wininet.dll"), wininet);
  for (const char* function : {"FindFirstUrlCacheEntryExA", "FindNextUrlCacheEntryExA",
                               "DeleteUrlCacheEntryA", "FindFirstUrlCacheGroup"}) {
    EXPECT_TRUE(cache.GetProcAddress(wininet, function)) << function;
  }
  EXPECT_FALSE(cache.GetProcAddress(wininet, "NoSuchFunctionOfSparvane"));
  EXPECT_EQ(cache.LoadLibraryA("no-such-library-of-sparvane.dll"), 0u);
}

TEST(Win32UrlCacheTest, CookiesWinInetMadeAreListedLookedUpAndDeleted) {
  const std::string site = TestSite();
  const std::string host = site.substr(7, site.size() - 8);
  SetCookie(site, "first");
  SetCookie(site + "deeper/", "second");
  Win32UrlCache cache;
  std::vector<std::string> urls = CookiesOf(cache, host);
  // The cookies on the site and on its deeper path are expected as two separate entries.
  ASSERT_EQ(urls.size(), 2u);

  InternetCacheEntryInfo entry;
  std::uint32_t size = 0;
  EXPECT_FALSE(cache.GetUrlCacheEntryInfoExA(urls[0], nullptr, &size));
  EXPECT_EQ(cache.GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_TRUE(cache.GetUrlCacheEntryInfoExA(urls[0], &entry, &size));
  // The size filled in equals the entry's size as EntryInfoSize reckons it.
  EXPECT_EQ(size, EntryInfoSize(entry));
  EXPECT_EQ(entry.lpszSourceUrlName, urls[0]);
  EXPECT_TRUE(entry.CacheEntryType & COOKIE_CACHE_ENTRY);

  for (const std::string& url : urls) EXPECT_TRUE(cache.DeleteUrlCacheEntry(url)) << url;
  EXPECT_THAT(CookiesOf(cache, host), ::testing::IsEmpty());
  // Once deleted, the entry is neither found nor deletable again, both with ERROR_FILE_NOT_FOUND.
  EXPECT_FALSE(cache.GetUrlCacheEntryInfoExA(urls[0], &entry, &size));
  EXPECT_EQ(cache.GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(cache.DeleteUrlCacheEntry(urls[0]));
  EXPECT_EQ(cache.GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Win32UrlCacheTest, TheHistoryCleanersCacheListsAndRemovesTheCookies) {
  const std::string site = TestSite();
  const std::string host = site.substr(7, site.size() - 8);
  SetCookie(site, "tracker");
  Win32UrlCache cache;
  FixedClock clock;
  history::TIECache ieCache(cache, clock);
  ieCache.SearchPattern = history::spCookies;
  std::vector<std::string> found;
  // Only this test's host is kept, since the cache also holds cookies of other sites and tests.
  ieCache.OnEntry = [&](history::TIECache& current, bool&) {
    if (current.CurrentEntry().SourceUrl.find(host) != std::string::npos) {
      found.push_back(current.CurrentEntry().SourceUrl);
    }
  };
  ieCache.ScanEntries(0);
  ASSERT_EQ(found.size(), 1u);
  // RemoveEntry is expected to give 0 when the entry goes.
  EXPECT_EQ(ieCache.RemoveEntry(found[0]), 0u);
  found.clear();
  ieCache.ScanEntries(0);
  EXPECT_THAT(found, ::testing::IsEmpty());
}

}  // namespace
}  // namespace platform
