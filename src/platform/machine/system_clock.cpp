/*
 * Implements Clock from the system's clock. The local calendar time comes from gettimeofday and
 * localtime_r. A UTC file time is shifted to local by the time zone's offset as it stands now.
 */
#include "platform/machine/system_clock.h"

#include <sys/time.h>

#include <algorithm>
#include <ctime>

namespace platform {

SystemTime SystemClock::GetLocalTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  SystemTime time;
  time.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
  time.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
  time.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  time.wDay = static_cast<std::uint16_t>(local.tm_mday);
  time.wHour = static_cast<std::uint16_t>(local.tm_hour);
  time.wMinute = static_cast<std::uint16_t>(local.tm_min);
  // A leap second, tm_sec 60, is held to 59.
  time.wSecond = static_cast<std::uint16_t>(std::min(local.tm_sec, 59));
  // Microseconds become milliseconds: 123456 µs gives 123.
  time.wMilliseconds = static_cast<std::uint16_t>(now.tv_usec / 1000);
  return time;
}

bool SystemClock::FileTimeToLocalFileTime(std::uint64_t utc, std::uint64_t* local) {
  const std::time_t now = std::time(nullptr);
  std::tm here{};
  if (localtime_r(&now, &here) == nullptr) return false;
  // File-time ticks are 100 ns each. An offset of +7200 s adds 72,000,000,000 ticks.
  constexpr std::int64_t kTicksPerSecond = 10000000;
  const std::int64_t shifted =
      static_cast<std::int64_t>(utc) + static_cast<std::int64_t>(here.tm_gmtoff) * kTicksPerSecond;
  // A moment that a negative offset would push below tick zero is refused.
  if (shifted < 0) return false;
  *local = static_cast<std::uint64_t>(shifted);
  return true;
}

}  // namespace platform
