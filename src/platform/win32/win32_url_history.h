#pragma once

#include "platform/url_history.h"

namespace platform {

// The browser's history store, made through COM (CoCreateInstance of CLSID_CUrlHistory).
class Win32UrlHistory : public UrlHistoryStore {
 public:
  void ClearHistory() override;
};

}  // namespace platform
