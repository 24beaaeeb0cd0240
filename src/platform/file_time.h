#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace platform {

// Windows' FILETIME: 100-nanosecond intervals since 1 January 1601.
using FileTime = std::uint64_t;

// FileTimeToSystemTime: the calendar fields of a file time; false for one of 0x8000000000000000
// or more, which Windows refuses too.
bool FileTimeToSystemTime(FileTime time, SystemTime* fields);

// The program's date-time (days since 30 December 1899, the time of day as the fraction) of
// calendar fields; nullopt when they are no valid date and time.
std::optional<double> SystemTimeToDateTime(const SystemTime& fields);

}  // namespace platform
