#pragma once

#include "platform/clock.h"

namespace platform {

// The system's clock and time zone.
class Win32Clock : public Clock {
 public:
  SystemTime GetLocalTime() override;
  bool FileTimeToLocalFileTime(std::uint64_t utc, std::uint64_t* local) override;
};

}  // namespace platform
