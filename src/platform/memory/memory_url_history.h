#pragma once

#include <string>

#include "platform/error.h"
#include "platform/url_history.h"

namespace platform {

// The browser's history store in memory: it counts its clearings, or fails to be made with the
// system's message a test gives it.
class MemoryUrlHistory : public UrlHistoryStore {
 public:
  void ClearHistory() override {
    if (!failure.empty()) throw Error(failure);
    ++clearings;
  }

  int clearings = 0;
  std::string failure;
};

}  // namespace platform
