/*
 * Drives the History Cleaner against a real Wine prefix. SetUp has Wine plant four cookies, one
 * cached file and one visited address through its own commands, then starts the program on that
 * prefix and opens the History page. Each test works the program's controls and then asks Wine
 * again, through the `Wine` helper, what its containers hold. `ChangesSaving` is built over the
 * registry and URL cache, so the program's changes go through that path rather than straight to
 * the prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "program/changes_saving.h"
#include "support/check_list_items.h"
#include "support/program_on_prefix.h"
#include "support/url_cache_helper.h"

// The History Cleaner run by the program on a prefix whose cookies, cached files and history
// Wine's own WinINet made, and what Wine sees afterwards.
namespace {

using Lines = std::vector<std::string>;
using wine_test::Fields;
using wine_test::Listing;

// Appended to every cookie the tests set, so each cookie carries an expiry date in the future
// rather than being a session cookie.
constexpr char kExpires[] = "; expires=Fri, 01 Jan 2038 00:00:00 GMT";

class HistoryCleanerOnWine : public wine_test::UrlCachePrefix {
 protected:
  void SetUp() override {
    UrlCachePrefix::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so stop here
    // instead of talking to a prefix that is not there.
    if (IsSkipped() || HasFatalFailure()) return;
    Lines commands;
    // Each cookie command takes three words (command, URL, cookie text), giving one answer line
    // per host.
    for (const char* host : {"a", "b", "c", "d"}) {
      commands.insert(commands.end(), {"cookie", std::string("http://") + host + ".example/",
                                       std::string(host) + "=1" + kExpires});
    }
    // A cached file and a visited address sit beside the cookies, so the tests can tell containers
    // apart; the final "list" answers with the cookies alone.
    commands.insert(commands.end(), {"file", "http://f.example/page.html", "<p>", "html", "visit",
                                     "http://v.example/", "list", "Cookie:"});
    const Lines lines = Wine(commands);
    // The first six answers belong to the four cookies, the file and the visit; the listing starts
    // after them.
    std::size_t at = 6;
    ASSERT_GE(lines.size(), at);
    for (std::size_t i = 0; i < at; ++i) ASSERT_TRUE(lines[i].starts_with("ok")) << lines[i];
    // Reads the listing from index `at` onward; with four cookies set, exactly four entries must
    // come back.
    cookies = WineListing(lines, at);
    ASSERT_EQ(cookies.entries.size(), 4u);
    run = std::make_unique<testing_support::ProgramOnPrefix>(prefix.path(), programFolder.path());
    // Changes made to the registry and URL cache are saved through this object.
    saving = std::make_unique<program::ChangesSaving>(
        run->application,
        std::vector<platform::PendingChanges*>{&run->machine.registry, &run->machine.urlCache});
    run->program.form1.lblHistory.click();
  }

  // URLs Wine holds that match `pattern`. The listing is the only answer here, so it starts at
  // index 0, and field 1 of each entry is its URL.
  Lines WineUrls(const std::string& pattern) {
    std::size_t at = 0;
    Lines urls;
    for (const std::string& line : WineListing(Wine({"list", pattern}), at).entries) {
      urls.push_back(Fields(line).at(1));
    }
    return urls;
  }
  ui::CheckList& CookieList() { return run->program.historyCleaner.cookies.clbCookies; }
  // Path to contents of every regular file under the cache's container folders, used as a snapshot
  // to show a refused delete wrote nothing.
  std::map<std::string, std::string> ContainerBytes() {
    std::map<std::string, std::string> bytes;
    for (const std::string& folder : run->machine.urlCache.ContainerFolders()) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes[entry.path()] = wine_test::ReadBytes(entry.path());
      }
    }
    return bytes;
  }

  Listing cookies;
  std::unique_ptr<testing_support::ProgramOnPrefix> run;
  std::unique_ptr<program::ChangesSaving> saving;
};

TEST_F(HistoryCleanerOnWine, TheCookiesPageListsWhatWineHasAndDeletesOnlyTheTicked) {
  app::TForm1& form = run->program.form1;
  form.sgbHistoryCleanCookies.click();
  Lines urls;
  // The page must show the cookies in the same order Wine listed them.
  for (const std::string& line : cookies.entries) urls.push_back(Fields(line).at(1));
  EXPECT_EQ(testing_support::Texts(CookieList()), urls);
  // Field 4 of Wine's entry is what the page shows as the visit rate.
  CookieList().select(0);
  EXPECT_EQ(run->program.historyCleaner.cookies.lblVisitRateContent.caption(),
            Fields(cookies.entries[0]).at(4));
  EXPECT_FALSE(run->program.historyCleaner.cookies.lblLastAccessContent.caption().empty());

  // Ticks the middle two of four; after the clean, rows 0 and 3 are left.
  CookieList().toggle(1);
  CookieList().toggle(2);
  form.sgbHistoryCleanActionClean.click();
  EXPECT_TRUE(run->dialogs.errors().empty());
  EXPECT_EQ(testing_support::Texts(CookieList()), (Lines{urls[0], urls[3]}));

  // Wine lists the rest, has lost the two, and goes on adding.
  const Lines answers = Wine({"info", urls[1], "info", urls[2], "cookie", "http://e.example/",
                              std::string("e=1") + kExpires});
  // Wine answers with an error for each deleted URL, yet still accepts a new cookie, so the store
  // was not damaged.
  EXPECT_EQ(answers, (Lines{"error\t2", "error\t2", "ok"}));
  // Two untouched cookies plus the one just added make three.
  const Lines left = WineUrls("Cookie:");
  EXPECT_EQ(left.size(), 3u);
  for (const std::string& url : {urls[0], urls[3]}) {
    EXPECT_NE(std::find(left.begin(), left.end(), url), left.end()) << url;
  }
}

TEST_F(HistoryCleanerOnWine, TheQuickStartEmptiesAllThreeContainersAndWineKeepsThem) {
  app::TForm1& form = run->program.form1;
  // Ticks every quick-start option, so all three containers are emptied in one clean.
  run->program.historyCleaner.xpbCleanSelAll.click();
  form.sgbHistoryCleanActionClean.click();
  EXPECT_TRUE(run->dialogs.errors().empty()) << run->dialogs.errors().front().text;
  EXPECT_EQ(form.spStatus1.text(), "Completed!");

  // An empty answer to "*" means no entry is left in any container.
  EXPECT_EQ(WineUrls("*"), Lines{});
  // The same containers, still Wine's to use.
  const Lines added =
      Wine({"cookie", "http://e.example/", std::string("e=1") + kExpires, "visit", "http://w/"});
  // One answer line per command; each new entry lands in its own container.
  EXPECT_EQ(added.size(), 2u);
  EXPECT_EQ(WineUrls("Cookie:").size(), 1u);
  EXPECT_EQ(WineUrls("Visited:").size(), 1u);
}

TEST_F(HistoryCleanerOnWine, WhileWineRunsADeleteIsRefusedAndTheFilesStay) {
  app::TForm1& form = run->program.form1;
  form.sgbHistoryCleanCookies.click();
  const std::map<std::string, std::string> before = ContainerBytes();
  // While Wine's server runs the prefix is in use, and the program must refuse the delete.
  StartServer();
  CookieList().toggle(0);
  form.sgbHistoryCleanActionClean.click();
  // Stopped before any assertion, so a failing ASSERT cannot leave the server running.
  StopServer();
  ASSERT_FALSE(run->dialogs.errors().empty());
  EXPECT_NE(run->dialogs.errors()[0].text.find("Close the Windows programs of that prefix"),
            std::string::npos)
      << run->dialogs.errors()[0].text;
  // Byte for byte the same files: the refused delete changed nothing on disk.
  EXPECT_EQ(ContainerBytes(), before);
}

}  // namespace
