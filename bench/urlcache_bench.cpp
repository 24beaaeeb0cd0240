// Lists and then deletes every entry of a Wine prefix's URL cache through the History Cleaner's
// URL cache component, as its Cookies page and erasers do, and saves: the work whose time the
// benchmark compares with Wine's own WinINet doing the same.
//   urlcache_bench PREFIX    prints "listed N", "deleted N" and "seconds S"
#include <chrono>
#include <cstdio>
#include <string>

#include "history/ie_cache.h"
#include "platform/machine/machine_services.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: urlcache_bench PREFIX\n");
    return 2;
  }
  const std::string prefix = argv[1];
  platform::MachineServices machine(prefix, prefix);
  history::TIECache cache(machine.urlCache, machine.clock);
  cache.SetFilterOptions(history::TIECache::kDefaultFilterOptions);

  const auto start = std::chrono::steady_clock::now();
  long listed = 0;
  cache.OnEntry = [&listed](history::TIECache&, bool&) { ++listed; };
  cache.SearchPattern = history::spAll;
  cache.ScanEntries(0);
  cache.RemoveMatchingEntries();
  if (!machine.urlCache.Save()) {
    std::fprintf(stderr, "%s\n", machine.urlCache.SaveError().c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  long left = 0;
  cache.OnEntry = [&left](history::TIECache&, bool&) { ++left; };
  cache.ScanEntries(0);
  std::printf("listed\t%ld\ndeleted\t%ld\nseconds\t%.6f\n", listed, listed - left, seconds);
  return left == 0 ? 0 : 1;
}
