#pragma once

#include "platform/machine/wine_url_cache.h"
#include "platform/url_history.h"

namespace platform {

// The browser's history store of a Wine prefix: the history container of its URL cache. Wine's
// own store does not clear (its ClearHistory is not implemented), so clearing empties the
// container here, held with the cache's other changes until the cache is saved.
class WineUrlHistory : public UrlHistoryStore {
 public:
  explicit WineUrlHistory(WineUrlCache& cache) : cache_(cache) {}

  // Raises platform::Error while a wineserver serves the prefix, as every change does.
  void ClearHistory() override { cache_.EmptyHistory(); }

 private:
  WineUrlCache& cache_;
};

}  // namespace platform
