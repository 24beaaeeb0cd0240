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

// DosDateTimeToFileTime and FileTimeToDosDateTime: a time as the FAT file system keeps it, a
// date word (years since 1980, month, day) and a time word (hour, minute, seconds / 2). No time
// zone is applied either way. False for fields that are no valid date and time, and for times
// the words cannot hold (before 1980, after 2107); odd seconds round down.
bool DosDateTimeToFileTime(std::uint16_t date, std::uint16_t time, FileTime* result);
bool FileTimeToDosDateTime(FileTime time, std::uint16_t* date, std::uint16_t* dosTime);

}  // namespace platform
