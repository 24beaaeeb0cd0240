/*
 * Converts between file-time ticks, calendar fields, the day-count date-time and FAT date and time
 * words. A file time is split into whole days and ticks within the day, and the days are walked
 * forward year by year and month by month from 1601. Calendar dates become days through
 * DaysSince1899, and the fixed day gap from 1601 to its origin links the two epochs.
 */
#include "platform/file_time.h"

namespace platform {

namespace {

// Ticks are 100 nanoseconds each, so a day is 864,000,000,000 of them.
constexpr std::uint64_t kTicksPerSecond = 10000000;
constexpr std::uint64_t kTicksPerDay = kTicksPerSecond * 86400;

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must run from 1 to 12, since it indexes the table. A leap February gets 29 days, so
// 1900 has 28 and 2000 has 29.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 30 December 1899 to a date of the proleptic Gregorian calendar.
std::int64_t DaysSince1899(int year, int month, int day) {
  // Counted in eras of 400 years that start on 1 March, so leap days fall at an era's end.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // Floor division for negative years: y = -1 gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // Day of a year that starts in March: 1 March gives 0, and 1 January gives (153*10+2)/5 = 306.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Check: 30 December 1899 has y 1899, era 4, yearOfEra 299, dayOfYear 304 and dayOfEra 109511,
  // and 4*146097 + 109511 = 693899, so it yields 0.
  constexpr std::int64_t kDaysFrom0000To1899 = 693899;  // from the first era's 1 March
  return era * 146097 + dayOfEra - kDaysFrom0000To1899;
}

// Days from 1 January 1601, where file times start, to 30 December 1899.
constexpr std::int64_t kDaysFrom1601To1899 = 109205;

bool IsValidDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

}  // namespace

bool FileTimeToSystemTime(FileTime time, SystemTime* fields) {
  if (time >= 0x8000000000000000ULL) return false;
  std::uint64_t days = time / kTicksPerDay;
  std::uint64_t rest = time % kTicksPerDay;
  SystemTime result;
  // 1 January 1601 was a Monday.
  result.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);
  // Walks one year at a time, so the loop runs once for each year past 1601.
  int year = 1601;
  for (;;) {
    const std::uint64_t inYear = IsLeap(year) ? 366 : 365;
    if (days < inYear) break;
    days -= inYear;
    ++year;
  }
  int month = 1;
  while (days >= static_cast<std::uint64_t>(DaysInMonth(year, month))) {
    days -= static_cast<std::uint64_t>(DaysInMonth(year, month));
    ++month;
  }
  result.wYear = static_cast<std::uint16_t>(year);
  result.wMonth = static_cast<std::uint16_t>(month);
  result.wDay = static_cast<std::uint16_t>(days + 1);
  // Example: 36,615,000,000 ticks into a day give 1 hour, 1 minute, 1 second and 500 milliseconds,
  // at 10,000 ticks per millisecond.
  result.wHour = static_cast<std::uint16_t>(rest / (kTicksPerSecond * 3600));
  rest %= kTicksPerSecond * 3600;
  result.wMinute = static_cast<std::uint16_t>(rest / (kTicksPerSecond * 60));
  rest %= kTicksPerSecond * 60;
  result.wSecond = static_cast<std::uint16_t>(rest / kTicksPerSecond);
  result.wMilliseconds = static_cast<std::uint16_t>(rest % kTicksPerSecond / 10000);
  *fields = result;
  return true;
}

std::optional<double> SystemTimeToDateTime(const SystemTime& fields) {
  const int year = fields.wYear;
  const int month = fields.wMonth;
  const int day = fields.wDay;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || fields.wHour > 23 || fields.wMinute > 59 ||
      fields.wSecond > 59 || fields.wMilliseconds > 999) {
    return std::nullopt;
  }
  // Example: 29 December 1899 at 06:00 is days -1 and time 0.25, giving -1.25.
  const double days = static_cast<double>(DaysSince1899(year, month, day));
  const double time = (fields.wHour * 3600000.0 + fields.wMinute * 60000.0 +
                       fields.wSecond * 1000.0 + fields.wMilliseconds) /
                      86400000.0;
  // Before 30 December 1899 the fraction still counts forward from the day's start.
  return days >= 0 ? days + time : days - time;
}

bool DosDateTimeToFileTime(std::uint16_t date, std::uint16_t time, FileTime* result) {
  const int year = 1980 + (date >> 9);
  const int month = (date >> 5) & 0xF;
  const int day = date & 0x1F;
  const int hour = time >> 11;
  const int minute = (time >> 5) & 0x3F;
  // The seconds field counts pairs, so 30 gives 60, which is refused below.
  const int second = (time & 0x1F) * 2;
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
  const auto days =
      static_cast<std::uint64_t>(DaysSince1899(year, month, day) + kDaysFrom1601To1899);
  *result = days * kTicksPerDay +
            static_cast<std::uint64_t>(hour * 3600 + minute * 60 + second) * kTicksPerSecond;
  return true;
}

bool FileTimeToDosDateTime(FileTime time, std::uint16_t* date, std::uint16_t* dosTime) {
  SystemTime fields;
  // The year field has seven bits, 0 to 127 past 1980, hence 2107. Milliseconds are dropped.
  if (!FileTimeToSystemTime(time, &fields) || fields.wYear < 1980 || fields.wYear > 2107) {
    return false;
  }
  *date =
      static_cast<std::uint16_t>(((fields.wYear - 1980) << 9) | (fields.wMonth << 5) | fields.wDay);
  *dosTime = static_cast<std::uint16_t>((fields.wHour << 11) | (fields.wMinute << 5) |
                                        (fields.wSecond / 2));
  return true;
}

}  // namespace platform
