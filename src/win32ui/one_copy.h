#pragma once

#include <chrono>
#include <memory>
#include <type_traits>

#include "win32ui/windows_api.h"

namespace win32ui {

// One copy of the program per machine, by a named mutex that lives as long as the first copy:
// the system lets it go when the copy ends, however it ends.
class OneCopy {
 public:
  OneCopy();
  OneCopy(const OneCopy&) = delete;
  OneCopy& operator=(const OneCopy&) = delete;

  // Whether another copy runs already.
  bool heldElsewhere() const { return heldElsewhere_; }

  // Asks the running copy to show its main window, from the tray or the task bar too, trying for
  // a while (it may still be starting). False when it could not be reached.
  static bool AskRunningCopyToShow(std::chrono::milliseconds patience);

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };
  std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser> mutex_;
  bool heldElsewhere_ = false;
};

}  // namespace win32ui
