#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/wineserver_probe.h"
#include "support/booted_prefix.h"
#include "support/wine_test_support.h"

namespace wine_test {

// The tab-separated fields of one of the helper's lines.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Entry lines of one search, and the error that ended it.
struct Listing {
  std::vector<std::string> entries;
  std::uint32_t end = 0;
};

// A prefix wineboot made, and the Windows helper that works Wine's own URL cache on it
// (tests/wine/urlcache_helper.c); skipped where either cannot be had.
class UrlCachePrefix : public BootedPrefix {
 protected:
  void SetUp() override {
#ifdef SPARVANE_URLCACHE_HELPER
    helper_ = SPARVANE_URLCACHE_HELPER;
#endif
    struct stat info {};
    if (helper_.empty() || ::stat(helper_.c_str(), &info) != 0) {
      GTEST_SKIP() << "the Windows helper was not built (no mingw-w64 cross compiler)";
    }
    BootedPrefix::SetUp();
  }

  // Runs the helper's commands under Wine and gives its lines. A server kept running for the
  // run lets the output be collected, and is gone again afterwards.
  std::vector<std::string> Wine(const std::vector<std::string>& commands) {
    StartServer();
    std::vector<std::string> argv{wine->loader, helper_};
    argv.insert(argv.end(), commands.begin(), commands.end());
    std::string output = wine_test::Run(argv, prefix.path()).output;
    StopServer();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = output.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  void StartServer() {
    wine_test::Run({wine->wineserver, "-p"}, prefix.path(), false);
    for (int tries = 0; tries < 50 && !platform::WineserverServes(prefix.path()); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(platform::WineserverServes(prefix.path()));
  }
  void StopServer() {
    wine_test::Run({wine->wineserver, "-k"}, prefix.path(), false);
    wine_test::Run({wine->wineserver, "-w"}, prefix.path(), false);
  }

  // One listing of Wine's output, from `at` on.
  static Listing WineListing(const std::vector<std::string>& lines, std::size_t& at) {
    Listing listing;
    for (; at < lines.size(); ++at) {
      if (lines[at].starts_with("end\t")) {
        listing.end = static_cast<std::uint32_t>(std::stoul(lines[at++].substr(4)));
        return listing;
      }
      listing.entries.push_back(lines[at]);
    }
    ADD_FAILURE() << "a listing without its end";
    return listing;
  }

  std::string helper_;
};

}  // namespace wine_test
