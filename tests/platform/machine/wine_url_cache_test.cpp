/*
 * Tests the machine's URL cache, reached through MachineServices, against Wine's own WinINet by
 * running a Windows helper through Wine() and comparing both sides as tab-separated text lines.
 * LineOf renders our entries in the helper's line format, and Search, LookUp and DeleteFound drive
 * the cache API the way a program does, one entry per call. The fixture builds a MachineServices
 * over the Wine prefix and can rebuild it to get a fresh cache. The tests cover listing and lookup
 * matching Wine, deletions held until Save and merged with Wine's later changes, emptied
 * containers, refusal while a wineserver runs, damaged containers left as they are, a save cut
 * short, and a machine Wine never ran.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/machine/machine_services.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/wineserver_probe.h"
#include "platform/registry.h"
#include "support/url_cache_helper.h"
#include "support/wine_test_support.h"

// The machine's URL cache against Wine's own WinINet, through a Windows helper program.
namespace platform {
namespace {

using wine_test::Fields;
using wine_test::Listing;
using wine_test::ReadBytes;
using wine_test::WriteBytes;

// Used by DeleteFound and as one of the filters compared in the listing test; an entry is kept by
// a filter when its type shares a bit with it.
constexpr std::uint32_t kProgramsFilter = 0x300035;  // what the History Cleaner searches with
// Appended to every cookie value so that each cookie carries an expiry date.
constexpr std::string_view kExpires = "; expires=Fri, 01 Jan 2038 00:00:00 GMT";

// An entry in the helper's line format, so that ours and Wine's compare as text.
std::string LineOf(const InternetCacheEntryInfo& entry) {
  // The header bytes are written as two lowercase hex digits each, so that binary headers compare
  // as text; for example the bytes "\r\n" become "0d0a".
  std::string header;
  for (char byte : entry.lpHeaderInfo) {
    char hex[3];
    // The cast to unsigned char keeps a byte such as 0xff printing as "ff" rather than a
    // sign-extended value, and the buffer of 3 leaves room for the terminator.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    header += hex;
  }
  std::string line = "entry";
  // The field order fixes the indexes the tests read: "entry" is field 0, the URL field 1, the
  // type field 2 and the local file name field 10.
  for (const std::string& field :
       {entry.lpszSourceUrlName, std::to_string(entry.CacheEntryType),
        std::to_string(entry.dwUseCount), std::to_string(entry.dwHitRate),
        std::to_string(entry.dwSize), std::to_string(entry.LastModifiedTime),
        std::to_string(entry.ExpireTime), std::to_string(entry.LastAccessTime),
        std::to_string(entry.LastSyncTime), entry.lpszLocalFileName, entry.lpszFileExtension,
        std::to_string(entry.dwExemptDelta), header}) {
    line += '\t' + field;
  }
  return line;
}

// Fields(...).at throws on a line with too few fields, so a malformed line fails the test instead
// of reading past the end.
std::string UrlOf(const std::string& line) {
  return Fields(line).at(1);
}
std::uint32_t TypeOf(const std::string& line) {
  return static_cast<std::uint32_t>(std::stoul(Fields(line).at(2)));
}

// What a search of ours finds, entry by entry as the program asks for them.
Listing Search(UrlCache& cache, const std::optional<std::string>& pattern, std::uint32_t filter) {
  Listing listing;
  InternetCacheEntryInfo entry;
  // A 1 MiB buffer size avoids ERROR_INSUFFICIENT_BUFFER; it is reset before each next call
  // because a call may overwrite it.
  std::uint32_t size = 1 << 20;
  CacheSearchHandle search = cache.FindFirstUrlCacheEntryExA(pattern, 0, filter, 0, &entry, &size);
  // A zero handle means the first call found nothing or failed; the listing then has no entries
  // and its end is the error from that first call.
  if (search != 0) {
    do {
      listing.entries.push_back(LineOf(entry));
      size = 1 << 20;
    } while (cache.FindNextUrlCacheEntryExA(search, &entry, &size));
  }
  // The error is read before the handle is closed, so it is the one that ended the search, which
  // the tests expect to be ERROR_NO_MORE_ITEMS.
  listing.end = cache.GetLastError();
  if (search != 0) cache.FindCloseUrlCache(search);
  return listing;
}

std::optional<std::string> LookUp(UrlCache& cache, const std::string& url) {
  InternetCacheEntryInfo entry;
  std::uint32_t size = 1 << 20;
  // On failure the error is left in GetLastError for the caller to check.
  if (!cache.GetUrlCacheEntryInfoExA(url, &entry, &size)) return std::nullopt;
  return LineOf(entry);
}

// Deletes what a search finds as the erasers do: the current entry, then the next.
int DeleteFound(UrlCache& cache, const std::optional<std::string>& pattern) {
  int deleted = 0;
  InternetCacheEntryInfo entry;
  std::uint32_t size = 1 << 20;
  CacheSearchHandle search =
      cache.FindFirstUrlCacheEntryExA(pattern, 0, kProgramsFilter, 0, &entry, &size);
  if (search == 0) return 0;
  do {
    // The current entry is deleted before the next one is asked for, so the search has to carry on
    // past an entry removed beneath it; only deletions that succeed are counted.
    deleted += cache.DeleteUrlCacheEntry(entry.lpszSourceUrlName) ? 1 : 0;
    size = 1 << 20;
  } while (cache.FindNextUrlCacheEntryExA(search, &entry, &size));
  // A deleting search must still end with ERROR_NO_MORE_ITEMS rather than with some other error.
  EXPECT_EQ(cache.GetLastError(), ERROR_NO_MORE_ITEMS);
  cache.FindCloseUrlCache(search);
  return deleted;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Only regular files are taken, keyed by their bare file name; subfolders are ignored.
    if (entry.is_regular_file()) files[entry.path().filename()] = ReadBytes(entry.path());
  }
  return files;
}

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat rather than stat, so a symbolic link counts as present even when its target is not.
  return ::lstat(path.c_str(), &info) == 0;
}

bool Contains(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

class WineUrlCacheTest : public wine_test::UrlCachePrefix {
 protected:
  void SetUp() override {
    UrlCachePrefix::SetUp();
    // When the base setup skipped or failed, services_ stays empty and the test body is not
    // expected to use it.
    if (IsSkipped() || HasFatalFailure()) return;
    services_.emplace(prefix.path(), programFolder.path());
  }

  // Wine sets a lasting cookie on each host, then runs commands that answer one line each;
  // Wine's listing of the cookies after that.
  Listing WineCookies(const std::vector<std::string>& hosts,
                      const std::vector<std::string>& more = {}) {
    std::vector<std::string> commands;
    for (const std::string& host : hosts) {
      commands.insert(commands.end(), {"cookie", "http://" + host + ".example/",
                                       host + "=1" + std::string(kExpires)});
    }
    commands.insert(commands.end(), more.begin(), more.end());
    commands.insert(commands.end(), {"list", "Cookie:"});
    std::vector<std::string> lines = Wine(commands);
    std::size_t at = 0;
    // Every line before the first entry line answers a cookie or extra command and must be "ok";
    // the listing starts at the first entry line.
    for (; at < lines.size() && !lines[at].starts_with("entry\t"); ++at) {
      EXPECT_TRUE(lines[at].starts_with("ok")) << lines[at];
    }
    Listing cookies = WineListing(lines, at);
    // Each host is expected to yield exactly one cookie entry.
    EXPECT_EQ(cookies.entries.size(), hosts.size());
    return cookies;
  }

  std::string UnixPath(const std::string& windowsPath) {
    // A Windows path that does not map gives "<nowhere>", so a later Exists is false instead of
    // the test failing on an empty optional.
    return services_->machine.ToUnix(windowsPath).value_or("<nowhere>");
  }
  // A fresh cache, as a later run of the program has it.
  WineUrlCache& FreshCache() {
    // emplace destroys the current MachineServices before building the new one, so the cache
    // returned is a new object made from the prefix as it is now.
    services_.emplace(prefix.path(), programFolder.path());
    return services_->urlCache;
  }
  WineUrlCache& cache() { return services_->urlCache; }
  std::vector<std::string> Folders() { return cache().ContainerFolders(); }

  std::optional<MachineServices> services_;
};

TEST_F(WineUrlCacheTest, ListsAndLooksUpWhatWineHasAsWineDoes) {
  // Each command answers one line; the seven commands are two cookies, two files, two visits and a
  // retrieve, so seven "ok" lines are expected.
  std::vector<std::string> made = Wine({
      "cookie",   "http://a.example/x/",     "n=v" + std::string(kExpires),  //
      "cookie",   "http://b.example/",       "m=w" + std::string(kExpires),  //
      "file",     "http://c.example/a.txt",  "hello",
      "txt",  //
      "file",     "http://c.example/b.html", "<p>hi</p>",
      "html",                                //
      "visit",    "http://d.example/",       //
      "visit",    "http://e.example/page",   //
      "retrieve", "http://c.example/a.txt",  // used once more, and held
  });
  ASSERT_EQ(made.size(), 7u);
  for (const std::string& line : made) ASSERT_TRUE(line.starts_with("ok")) << line;

  // No pattern asks for everything, and is sent to Wine as "*" below; the last pattern is a plain
  // URL prefix.
  const std::vector<std::optional<std::string>> patterns{std::nullopt, "Cookie:", "Visited:", "",
                                                         "http://c.example/"};
  std::vector<std::string> commands;
  for (const auto& pattern : patterns) {
    commands.insert(commands.end(), {"list", pattern.value_or("*")});
  }
  std::vector<std::string> lines = Wine(commands);
  std::size_t at = 0;
  std::vector<Listing> wines;
  // WineListing moves at past each listing, so the listings are read in the order their commands
  // were sent.
  for (std::size_t i = 0; i < patterns.size(); ++i) wines.push_back(WineListing(lines, at));
  // Six entries: the two cookies, the two visits and the two cached files; the retrieve adds no
  // entry.
  ASSERT_EQ(wines[0].entries.size(), 6u);
  // Wine's order: the cookies, the history, then the cached files.
  EXPECT_TRUE(UrlOf(wines[0].entries[0]).starts_with("Cookie:"));
  // Index 2 is the first entry after the two cookies, and index 4 the first after the two visits.
  EXPECT_TRUE(UrlOf(wines[0].entries[2]).starts_with("Visited:"));
  EXPECT_EQ(TypeOf(wines[0].entries[4]), NORMAL_CACHE_ENTRY);
  EXPECT_TRUE(wines[4].entries.empty()) << "Wine finds nothing for other texts";

  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // A filter of 0 shares no bit with any type, so the expected listing is empty while the end is
    // still ERROR_NO_MORE_ITEMS.
    for (std::uint32_t filter :
         {kProgramsFilter, COOKIE_CACHE_ENTRY, NORMAL_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY, 0u}) {
      SCOPED_TRACE(patterns[i].value_or("(none)") + " filter " + std::to_string(filter));
      Listing expected;
      for (const std::string& line : wines[i].entries) {
        // The expected listing is Wine's listing for the same pattern with Wine's order kept; for
        // example COOKIE_CACHE_ENTRY keeps just the two cookie lines of the full listing.
        if ((TypeOf(line) & filter) != 0) expected.entries.push_back(line);
      }
      expected.end = ERROR_NO_MORE_ITEMS;
      Listing ours = Search(cache(), patterns[i], filter);
      EXPECT_EQ(ours.entries, expected.entries);
      EXPECT_EQ(ours.end, expected.end);
    }
  }

  // Looking up each entry by URL gives what Wine gives.
  commands.clear();
  for (const std::string& line : wines[0].entries) {
    commands.insert(commands.end(), {"info", UrlOf(line)});
  }
  // Wine answers a missing URL with "error\t2", the numeric value of ERROR_FILE_NOT_FOUND, which
  // our lookup must give too.
  commands.insert(commands.end(), {"info", "http://c.example/missing"});
  lines = Wine(commands);
  ASSERT_EQ(lines.size(), wines[0].entries.size() + 1);
  EXPECT_EQ(lines.back(), "error\t2");
  lines.pop_back();
  for (const std::string& line : lines) {
    // Wine's info line gives both the URL to look up and the exact line our lookup must produce.
    EXPECT_EQ(LookUp(cache(), UrlOf(line)), line);
  }
  EXPECT_EQ(LookUp(cache(), "http://c.example/missing"), std::nullopt);
  EXPECT_EQ(cache().GetLastError(), ERROR_FILE_NOT_FOUND);

  // Too little room gives the room needed, and a search stays where it was.
  std::uint32_t size = 0;
  // With no buffer and a size of 0 the first call fails with handle 0, and size receives the room
  // needed, which the next call then uses.
  EXPECT_EQ(cache().FindFirstUrlCacheEntryExA("Cookie:", 0, kProgramsFilter, 0, nullptr, &size),
            0u);
  EXPECT_EQ(cache().GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  InternetCacheEntryInfo entry;
  CacheSearchHandle search =
      cache().FindFirstUrlCacheEntryExA("Cookie:", 0, kProgramsFilter, 0, &entry, &size);
  ASSERT_NE(search, 0u);
  EXPECT_EQ(size, EntryInfoSize(entry));
  EXPECT_EQ(LineOf(entry), wines[1].entries[0]);
  // A size of 10 is too small; the failing call must not advance the search, so the next call,
  // with size now set to the room needed, returns the second cookie.
  size = 10;
  EXPECT_FALSE(cache().FindNextUrlCacheEntryExA(search, &entry, &size));
  EXPECT_EQ(cache().GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_TRUE(cache().FindNextUrlCacheEntryExA(search, &entry, &size));
  EXPECT_EQ(LineOf(entry), wines[1].entries[1]);
  // There are only two cookies, so the third call ends the search.
  EXPECT_FALSE(cache().FindNextUrlCacheEntryExA(search, &entry, &size));
  EXPECT_EQ(cache().GetLastError(), ERROR_NO_MORE_ITEMS);
  EXPECT_TRUE(cache().FindCloseUrlCache(search));
  // A handle that is already closed cannot be closed again.
  EXPECT_FALSE(cache().FindCloseUrlCache(search));

  // The availability test the History Cleaner makes.
  ModuleHandle library = cache().LoadLibraryA("wininet.dll");
  ASSERT_NE(library, 0u);
  for (const char* name :
       {"FindFirstUrlCacheGroup", "FindNextUrlCacheGroup", "GetUrlCacheGroupAttributeA",
        "SetUrlCacheGroupAttributeA", "FindFirstUrlCacheEntryExA"}) {
    EXPECT_TRUE(cache().GetProcAddress(library, name)) << name;
  }
  EXPECT_FALSE(cache().GetProcAddress(library, "NoSuchFunction"));
}

TEST_F(WineUrlCacheTest, DeletedCookiesGoWithTheirFilesAndWineKeepsTheRest) {
  // Besides four cookies, a file is cached and then retrieved so that it is held, and a visit is
  // recorded.
  Listing cookies = WineCookies({"a", "b", "c", "d"},
                                {"file", "http://f.example/held.txt", "held", "txt", "retrieve",
                                 "http://f.example/held.txt", "visit", "http://v.example/"});
  ASSERT_EQ(cookies.entries.size(), 4u);
  // The first container folder holds the cookies, as the test of a machine Wine never ran shows by
  // its path.
  const std::string cookieFolder = Folders().at(0);
  // A file the cache does not own must survive every save.
  WriteBytes(cookieFolder + "/keep.txt", "not Wine's");
  std::map<std::string, std::string> cookieFiles;  // URL -> its cookie file
  for (const std::string& line : cookies.entries) {
    cookieFiles[UrlOf(line)] = UnixPath(Fields(line).at(10));
    ASSERT_TRUE(Exists(cookieFiles[UrlOf(line)])) << line;
  }
  const std::string first = UrlOf(cookies.entries[0]);
  const std::string third = UrlOf(cookies.entries[2]);

  // Deleting the same entry twice fails the second time with ERROR_FILE_NOT_FOUND, and the held
  // file is refused with ERROR_SHARING_VIOLATION.
  EXPECT_TRUE(cache().DeleteUrlCacheEntry(first));
  EXPECT_TRUE(cache().DeleteUrlCacheEntry(third));
  EXPECT_FALSE(cache().DeleteUrlCacheEntry(third));
  EXPECT_EQ(cache().GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(cache().DeleteUrlCacheEntry("http://f.example/held.txt"));
  EXPECT_EQ(cache().GetLastError(), ERROR_SHARING_VIOLATION);
  // Held until saved: Wine still has them, and adds a cookie meanwhile.
  EXPECT_TRUE(Exists(cookieFiles[first]));
  // Wine adds a cookie after our cache read the container, so Save must keep a change it did not
  // make.
  std::vector<std::string> lines =
      Wine({"info", first, "cookie", "http://e.example/", "e=1" + std::string(kExpires)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("entry\t")) << lines[0];

  ASSERT_TRUE(cache().Save()) << cache().SaveError();
  EXPECT_FALSE(Exists(cookieFiles[first]));
  EXPECT_FALSE(Exists(cookieFiles[third]));
  EXPECT_TRUE(Exists(cookieFiles[UrlOf(cookies.entries[1])]));
  EXPECT_EQ(ReadBytes(cookieFolder + "/keep.txt"), "not Wine's");
  // Nothing of the deleted entries can be read from the file.
  const std::string container = ReadBytes(cookieFolder + "/index.dat");
  // The container's bytes must no longer hold the deleted URLs anywhere.
  EXPECT_FALSE(Contains(container, first));
  EXPECT_FALSE(Contains(container, third));
  EXPECT_TRUE(Contains(container, UrlOf(cookies.entries[1])));

  // The answers come in command order: the cookie listing, two "error\t2" lines for the deleted
  // entries, "ok" for the new cookie, then the full listing.
  lines = Wine({"list", "Cookie:", "info", first, "info", third, "cookie", "http://g.example/",
                "g=1" + std::string(kExpires), "list", "*"});
  std::size_t at = 0;
  Listing left = WineListing(lines, at);
  // Wine kept the container as it was: the entries left are as they were, to the last field,
  // and the one it added meanwhile is there.
  std::vector<std::string> kept;
  int added = 0;
  for (const std::string& line : left.entries) {
    // Cookie entry URLs end in "@" and the host, so this picks out the cookie Wine added on
    // e.example.
    if (UrlOf(line).ends_with("@e.example/")) {
      ++added;
    } else {
      kept.push_back(line);
    }
  }
  EXPECT_EQ(added, 1);
  EXPECT_EQ(kept, (std::vector<std::string>{cookies.entries[1], cookies.entries[3]}));
  EXPECT_EQ(lines.at(at++), "error\t2");
  EXPECT_EQ(lines.at(at++), "error\t2");
  EXPECT_EQ(lines.at(at++), "ok");
  Listing all = WineListing(lines, at);
  std::set<std::string> urls;
  for (const std::string& line : all.entries) urls.insert(UrlOf(line));
  // Six URLs: the cookies of b, d, e and g, the held file and the visit.
  EXPECT_EQ(urls.size(), 6u);  // four cookies, the held file, the visit
  EXPECT_TRUE(urls.count("http://f.example/held.txt"));
  EXPECT_EQ(ReadBytes(cookieFolder + "/keep.txt"), "not Wine's");
}

TEST_F(WineUrlCacheTest, EmptiedContainersStayWinesToUse) {
  std::vector<std::string> commands;
  // Each host adds a cookie, a cached file and a visit, which is three "ok" lines per host.
  for (const char* name : {"a", "b", "c"}) {
    const std::string host = std::string("http://") + name + ".example/";
    commands.insert(commands.end(),
                    {"cookie", host, std::string(name) + "=1" + std::string(kExpires), "file",
                     host + "page.txt", name, "txt", "visit", host});
  }
  commands.insert(commands.end(), {"list", "*"});
  std::vector<std::string> lines = Wine(commands);
  // The listing starts after the nine "ok" lines.
  std::size_t at = 9;
  Listing before = WineListing(lines, at);
  ASSERT_EQ(before.entries.size(), 9u);
  std::vector<std::string> localFiles;
  std::string rewritten;  // a cached file written again since, which is no longer Wine's
  for (const std::string& line : before.entries) {
    // Visits have no local file, so only the three cookie files and the three cached files are
    // kept.
    if (Fields(line).at(10).empty()) continue;
    localFiles.push_back(UnixPath(Fields(line).at(10)));
    if (UrlOf(line) == "http://b.example/page.txt") rewritten = localFiles.back();
  }
  ASSERT_EQ(localFiles.size(), 6u);
  // UTIME_OMIT leaves the access time and the modification time is set to 1500000000 seconds, so
  // this file no longer has the time Wine gave it and is expected to be kept below.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1500000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, rewritten.c_str(), times, 0), 0);
  for (const std::string& folder : Folders()) WriteBytes(folder + "/keep.txt", "kept");

  // After the three cookies, the empty pattern's search under this filter finds three more; the
  // visits go through ClearHistory, after which a search finds nothing.
  EXPECT_EQ(DeleteFound(cache(), "Cookie:"), 3);
  EXPECT_EQ(DeleteFound(cache(), ""), 3);
  services_->urlHistory.ClearHistory();
  EXPECT_EQ(Search(cache(), std::nullopt, kProgramsFilter).entries.size(), 0u);
  ASSERT_TRUE(cache().Save()) << cache().SaveError();

  // Every local file is removed except the rewritten one.
  for (const std::string& file : localFiles) EXPECT_EQ(Exists(file), file == rewritten) << file;
  std::string containers;
  for (const std::string& folder : Folders()) containers += ReadBytes(folder + "/index.dat");
  for (const std::string& line : before.entries) EXPECT_FALSE(Contains(containers, UrlOf(line)));
  // A fresh cache reads the saved containers back and, even with every type bit in the filter,
  // finds no entry.
  Listing ours = Search(FreshCache(), std::nullopt, 0xFFFFFFFF);
  EXPECT_TRUE(ours.entries.empty());
  EXPECT_EQ(ours.end, ERROR_NO_MORE_ITEMS);

  // The answers are the empty listing, three "ok" lines for the cookie, file and visit, then the
  // new listing.
  lines =
      Wine({"list", "*", "cookie", "http://n.example/", "n=1" + std::string(kExpires), "file",
            "http://n.example/new.txt", "new", "txt", "visit", "http://n.example/", "list", "*"});
  at = 0;
  EXPECT_TRUE(WineListing(lines, at).entries.empty());
  at += 3;
  Listing after = WineListing(lines, at);
  ASSERT_EQ(after.entries.size(), 3u);
  // The cached file comes last, after the cookie and the visit, in Wine's order.
  EXPECT_EQ(UrlOf(after.entries[2]), "http://n.example/new.txt");
  for (const std::string& folder : Folders()) EXPECT_EQ(ReadBytes(folder + "/keep.txt"), "kept");
  // A fresh cache lists what Wine added exactly as Wine does.
  EXPECT_EQ(Search(FreshCache(), std::nullopt, kProgramsFilter).entries, after.entries);
}

TEST_F(WineUrlCacheTest, NothingIsChangedWhileAWineserverServesThePrefix) {
  Listing cookies = WineCookies({"a", "b"});
  ASSERT_EQ(cookies.entries.size(), 2u);
  const std::string url = UrlOf(cookies.entries[0]);
  const std::string folder = Folders().at(0);
  const std::map<std::string, std::string> files = FolderBytes(folder);

  // While the server runs, a registry write throws, and its message is the one the cache must
  // throw and report too.
  StartServer();
  std::string registrysMessage;
  try {
    RegWriteValue(services_->registry, vkString, RegistryRoot::HKEY_CURRENT_USER, "Software\\S",
                  "v", "x");
  } catch (const Error& error) {
    registrysMessage = error.what();
  }
  ASSERT_FALSE(registrysMessage.empty());
  try {
    cache().DeleteUrlCacheEntry(url);
    ADD_FAILURE() << "deleted while Wine runs";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), registrysMessage);
  }
  // Reading still works while Wine runs; only changes are refused.
  EXPECT_EQ(LookUp(cache(), url), cookies.entries[0]);
  StopServer();

  // A deletion held from before Wine started is not written while it runs either.
  ASSERT_TRUE(cache().DeleteUrlCacheEntry(url));
  StartServer();
  EXPECT_FALSE(cache().Save());
  EXPECT_EQ(cache().SaveError(), registrysMessage);
  EXPECT_EQ(FolderBytes(folder), files);
  StopServer();
  // Once the server is stopped the held deletion is written, and Wine no longer finds the entry.
  ASSERT_TRUE(cache().Save()) << cache().SaveError();
  std::vector<std::string> lines = Wine({"info", url, "list", "Cookie:"});
  EXPECT_EQ(lines.at(0), "error\t2");
  std::size_t at = 1;
  EXPECT_EQ(WineListing(lines, at).entries, std::vector<std::string>{cookies.entries[1]});
}

TEST_F(WineUrlCacheTest, AContainerWineWouldNotOpenIsLeftAsItIs) {
  Listing cookies = WineCookies({"a"}, {"visit", "http://v.example/"});
  ASSERT_EQ(cookies.entries.size(), 1u);
  const std::string url = UrlOf(cookies.entries[0]);
  const std::string folder = Folders().at(0);
  const std::string good = ReadBytes(folder + "/index.dat");
  const std::map<std::string, std::string> files = FolderBytes(folder);
  // Writes a 32-bit value little-endian into a copy of the good container; for example 0x01020304
  // is stored as the bytes 04 03 02 01.
  auto withU32 = [&good](std::size_t offset, std::uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
    return bytes;
  };
  // Reads a 32-bit little-endian value from the good container, the inverse of withU32.
  auto u32 = [&good](std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(good[offset + i]);
    return value;
  };
  // Besides raising the same word as the first case, a bit is set in the bytes from 0x250 at the
  // byte index given by the word at 0x24 divided by 8, giving the case labelled a block in use
  // past the capacity.
  std::string pastCapacity = withU32(0x28, u32(0x28) + 1);
  pastCapacity[0x250 + u32(0x24) / 8] |= 1;
  std::string otherVersion = good;
  otherVersion[26] = '2';
  // What Wine does with such a file: it deletes the container's folder and makes it anew, or
  // it makes a new file over it; a file Wine would read is not run by Wine.
  enum class Wines { DeletesTheFolder, MakesANewFile, NotRun };
  struct Case {
    const char* what;
    std::string bytes;
    Wines wine;
  };
  const Case cases[] = {
      {"a block count the bitmap does not show", withU32(0x28, u32(0x28) + 1),
       Wines::DeletesTheFolder},
      {"a block in use past the capacity", pastCapacity, Wines::DeletesTheFolder},
      {"another version's signature", otherVersion, Wines::DeletesTheFolder},
      {"a size that is not the file's", withU32(0x1C, 0x10000), Wines::DeletesTheFolder},
      {"a capacity that is not the file's", withU32(0x24, u32(0x24) - 1), Wines::DeletesTheFolder},
      {"a file cut short", good.substr(0, 0x7000), Wines::MakesANewFile},
      // Wine's checks pass, but the hash tables cannot be walked: the first leads to itself.
      {"hash tables in a loop", withU32(0x4008, 0x4000), Wines::NotRun},
  };
  // Each case first rebuilds the folder as it was, since Wine may have deleted it in the previous
  // case, then writes the damaged container and a foreign file.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) WriteBytes(folder + "/" + name, bytes);
    WriteBytes(folder + "/index.dat", test.bytes);
    WriteBytes(folder + "/keep.txt", "kept");

    WineUrlCache& fresh = FreshCache();
    // Our cache must treat the damaged container as empty, while the visit in another container is
    // still found.
    Listing ours = Search(fresh, "Cookie:", 0xFFFFFFFF);
    EXPECT_TRUE(ours.entries.empty());
    EXPECT_EQ(ours.end, ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(Search(fresh, std::nullopt, kProgramsFilter).entries.size(), 1u);  // the visit
    EXPECT_EQ(LookUp(fresh, url), std::nullopt);
    EXPECT_NE(fresh.GetLastError(), 0u);
    EXPECT_FALSE(fresh.DeleteUrlCacheEntry(url));
    EXPECT_NE(fresh.GetLastError(), 0u);
    // Save succeeds without rewriting the damaged container, and the cookie's own file is left
    // too.
    EXPECT_TRUE(fresh.Save()) << fresh.SaveError();
    EXPECT_EQ(ReadBytes(folder + "/index.dat"), test.bytes);
    EXPECT_EQ(ReadBytes(folder + "/keep.txt"), "kept");
    EXPECT_TRUE(Exists(UnixPath(Fields(cookies.entries[0]).at(10))));
    if (test.wine == Wines::NotRun) continue;
    std::size_t at = 0;
    std::vector<std::string> lines = Wine({"list", "Cookie:"});
    EXPECT_TRUE(WineListing(lines, at).entries.empty());
    // Where Wine deletes the folder the foreign file is gone with it; where Wine only makes a new
    // file it stays, and either way the new container is 0x8000 bytes.
    EXPECT_EQ(Exists(folder + "/keep.txt"), test.wine == Wines::MakesANewFile);
    EXPECT_EQ(ReadBytes(folder + "/index.dat").size(), 0x8000u);
  }
}

TEST_F(WineUrlCacheTest, ASaveCutShortLeavesTheContainerWhole) {
  Listing cookies = WineCookies({"a", "b"});
  ASSERT_EQ(cookies.entries.size(), 2u);
  const std::string folder = Folders().at(0);
  const std::map<std::string, std::string> files = FolderBytes(folder);

  // The program dies between writing the new file and giving it the container's name.
  pid_t child = wine_test::StartChild([&] {
    MachineServices services(prefix.path(), programFolder.path());
    // The hook runs before the written file takes the container's name; _exit(7) ends the process
    // there without running destructors or exit handlers.
    services.urlCache.SetBeforeReplaceForTesting([](const std::string&) -> bool { ::_exit(7); });
    if (!services.urlCache.DeleteUrlCacheEntry(UrlOf(cookies.entries[0]))) return 1;
    services.urlCache.Save();
    return 0;
  });
  ASSERT_EQ(wine_test::ExitCodeOf(child), 7);
  std::map<std::string, std::string> after = FolderBytes(folder);
  // The only change is one extra file; every earlier file keeps its bytes.
  EXPECT_EQ(after.size(), files.size() + 1);  // the temporary file left behind
  for (const auto& [name, bytes] : files) EXPECT_EQ(after[name], bytes) << name;

  // A fresh cache still has its three container folders despite the leftover file.
  EXPECT_EQ(FreshCache().ContainerFolders().size(), 3u);
  EXPECT_EQ(services_->RemoveLeftoverTemporaryFiles(), 1);
  // Removing the one leftover file brings the folder back to its exact earlier contents, and Wine
  // still lists both cookies.
  EXPECT_EQ(FolderBytes(folder), files);
  std::size_t at = 0;
  std::vector<std::string> lines = Wine({"list", "Cookie:"});
  EXPECT_EQ(WineListing(lines, at).entries, cookies.entries);
}

// Uses a prepared machine with no Wine prefix fixture, so no Wine run has made any container.
TEST(MachineUrlCache, AMachineWineNeverRanHasAnEmptyCacheAndKeepsIt) {
  wine_test::TempFolder folder;
  PrepareEmbeddedMachine(folder / "machine", "bob");
  MachineServices services(folder / "machine", folder.path());
  WineUrlCache& cache = services.urlCache;
  ASSERT_EQ(cache.ContainerFolders().size(), 3u);
  EXPECT_TRUE(cache.ContainerFolders()[0].ends_with(
      "/users/bob/AppData/Local/Microsoft/Windows/INetCookies"));

  for (const std::optional<std::string>& pattern :
       {std::optional<std::string>(), std::optional<std::string>("Cookie:")}) {
    // With no container file, every search ends at once with ERROR_NO_MORE_ITEMS, for any pattern
    // and every type bit.
    Listing listing = Search(cache, pattern, 0xFFFFFFFF);
    EXPECT_TRUE(listing.entries.empty());
    EXPECT_EQ(listing.end, ERROR_NO_MORE_ITEMS);
  }
  EXPECT_EQ(LookUp(cache, "Cookie:bob@a.example/"), std::nullopt);
  EXPECT_EQ(cache.GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://a.example/"));
  EXPECT_EQ(cache.GetLastError(), ERROR_FILE_NOT_FOUND);
  services.urlHistory.ClearHistory();
  // Saving an empty cache writes nothing: no container file is made in any folder.
  EXPECT_TRUE(cache.Save()) << cache.SaveError();
  for (const std::string& container : cache.ContainerFolders()) {
    EXPECT_FALSE(Exists(container + "/index.dat")) << container;
  }
}

}  // namespace
}  // namespace platform
