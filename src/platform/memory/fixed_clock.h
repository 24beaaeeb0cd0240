#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace platform {

// A clock that shows the time it was set to.
class FixedClock : public Clock {
 public:
  explicit FixedClock(SystemTime now = {2006, 3, 2, 7, 9, 5, 3, 0}) : now_(now) {}
  void Set(SystemTime now) { now_ = now; }
  SystemTime GetLocalTime() override { return now_; }
  bool FileTimeToLocalFileTime(std::uint64_t utc, std::uint64_t* local) override {
    const std::int64_t shifted =
        static_cast<std::int64_t>(utc) + std::int64_t{utcOffsetMinutes} * 60 * 10000000;
    if (shifted < 0) return false;
    *local = static_cast<std::uint64_t>(shifted);
    return true;
  }

  // The local time zone's offset from UTC.
  int utcOffsetMinutes = 0;

 private:
  SystemTime now_;
};

}  // namespace platform
