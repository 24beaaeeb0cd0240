#pragma once

namespace platform {

// The browser's URL history store: the object of class {3C374A40-BAE4-11CF-BF7D-00AA006946EE}
// with its interface IUrlHistoryStg2 ({AFA0DC11-C313-11D0-831A-00C04FD5AE38}).
class UrlHistoryStore {
 public:
  virtual ~UrlHistoryStore() = default;
  // Makes the store and calls its ClearHistory, whose own result is not told. Raises
  // platform::Error, with the system's message, when the store cannot be made or does not offer
  // the interface.
  virtual void ClearHistory() = 0;
};

}  // namespace platform
