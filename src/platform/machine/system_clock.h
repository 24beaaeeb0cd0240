#pragma once

#include "platform/clock.h"

namespace platform {

// The computer's local time.
class SystemClock : public Clock {
 public:
  SystemTime GetLocalTime() override;
  // As Windows does, with the time zone's offset of now (daylight saving included) for any
  // moment.
  bool FileTimeToLocalFileTime(std::uint64_t utc, std::uint64_t* local) override;
};

}  // namespace platform
