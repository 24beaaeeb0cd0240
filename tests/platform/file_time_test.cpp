/*
 * Checks the program's date conversions between FILETIME counts of 100-nanosecond ticks since
 * 1601, calendar fields, the program's day-count date times (0.0 at 30 December 1899) and FAT
 * packed dates and times. The cases include the limits of each range and invalid inputs, which
 * must fail and leave the output untouched.
 */
#include <gtest/gtest.h>

#include "platform/file_time.h"

namespace platform {
namespace {

constexpr FileTime kTicksPerSecond = 10000000;
constexpr FileTime kUnixEpoch = 116444736000000000ULL;  // 1970-01-01 in FILETIME

TEST(FileTime, GivesCalendarFieldsAndDateTimesAsWindowsAndTheProgramCountThem) {
  struct Case {
    FileTime time;
    SystemTime fields;  // year, month, day of week, day, hour, minute, second, milliseconds
    double dateTime;
  };
  // Date times count days from 30 December 1899, so 1970-01-01 is 25569.0 and 1601-01-01 is
  // -109205.0; wDayOfWeek takes Sunday as 0, making 1 January 1601 a Monday. The 2006 case adds
  // 1141283345 seconds and 2500000 ticks, a quarter second, giving 250 milliseconds and a date
  // time of 38778 plus 25745.25/86400.
  const Case cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}, -109205.0},
      {kUnixEpoch, {1970, 1, 4, 1, 0, 0, 0, 0}, 25569.0},
      // 2006-03-02 07:09:05.250, a Thursday
      {kUnixEpoch + (1141283345ULL * kTicksPerSecond) + 2500000,
       {2006, 3, 4, 2, 7, 9, 5, 250},
       38778.0 + (7 * 3600 + 9 * 60 + 5.25) / 86400.0},
      // the leap day of a century year that is one
      {kUnixEpoch + 951782400ULL * kTicksPerSecond, {2000, 2, 2, 29, 0, 0, 0, 0}, 36585.0},
      {kUnixEpoch - 86400ULL * 25569 * kTicksPerSecond, {1899, 12, 6, 30, 0, 0, 0, 0}, 0.0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.time);
    SystemTime fields;
    ASSERT_TRUE(FileTimeToSystemTime(test.time, &fields));
    EXPECT_EQ(fields.wYear, test.fields.wYear);
    EXPECT_EQ(fields.wMonth, test.fields.wMonth);
    EXPECT_EQ(fields.wDayOfWeek, test.fields.wDayOfWeek);
    EXPECT_EQ(fields.wDay, test.fields.wDay);
    EXPECT_EQ(fields.wHour, test.fields.wHour);
    EXPECT_EQ(fields.wMinute, test.fields.wMinute);
    EXPECT_EQ(fields.wSecond, test.fields.wSecond);
    EXPECT_EQ(fields.wMilliseconds, test.fields.wMilliseconds);
    ASSERT_TRUE(SystemTimeToDateTime(fields).has_value());
    // The date time is compared within 1e-9 because the time fraction is not exact in binary.
    EXPECT_NEAR(*SystemTimeToDateTime(fields), test.dateTime, 1e-9);
  }
  SystemTime untouched;
  // A count with the top bit set is rejected, and the fields keep their prior value with year 0.
  EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000ULL, &untouched));
  EXPECT_EQ(untouched.wYear, 0);
}

// Before day 0 the whole part counts days back while the fraction counts time forward, so 06:00 on
// 29 December 1899 is -1 joined with .25, which gives -1.25 and not -0.75.
TEST(FileTime, DatesBeforeTheProgramsEpochCountTheirTimeForward) {
  // 29 December 1899, 06:00: the day before the epoch, a quarter into it.
  EXPECT_DOUBLE_EQ(*SystemTimeToDateTime({1899, 12, 5, 29, 6, 0, 0, 0}), -1.25);
  // Each invalid date fails: 29 February of a non-leap year, month 13, hour 24 and year 0.
  for (SystemTime invalid :
       {SystemTime{2006, 2, 0, 29, 0, 0, 0, 0}, SystemTime{2006, 13, 0, 1, 0, 0, 0, 0},
        SystemTime{2006, 1, 0, 1, 24, 0, 0, 0}, SystemTime{0, 1, 0, 1, 0, 0, 0, 0}}) {
    EXPECT_FALSE(SystemTimeToDateTime(invalid).has_value())
        << invalid.wYear << "-" << invalid.wMonth;
  }
}

// FAT packs dates from 1980 to 2107 and keeps seconds in two-second steps, so the last valid time
// is 23:59:58 on 31 December 2107.
TEST(FileTime, ConvertsTheFatFileSystemsDatesAndTimesBothWays) {
  struct Case {
    std::uint16_t date;
    std::uint16_t time;
    FileTime fileTime;
  };
  const Case cases[] = {
      {0x0021, 0x0000, 119600064000000000ULL},  // 1980-01-01 00:00:00, the first
      {0x5D8C, 0xBE7D, 134415931180000000ULL},  // 2026-12-12 23:51:58
      {0x285D, 0x6000, 125962992000000000ULL},  // 2000-02-29 12:00:00
      {0xFF9F, 0xBF7D, 159992927980000000ULL},  // 2107-12-31 23:59:58, the last
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fileTime);
    FileTime time = 0;
    ASSERT_TRUE(DosDateTimeToFileTime(test.date, test.time, &time));
    EXPECT_EQ(time, test.fileTime);
    std::uint16_t date = 0;
    std::uint16_t dosTime = 0;
    // Adding one second and then 0.9999999 more still packs to the even second below, because the
    // conversion truncates.
    ASSERT_TRUE(FileTimeToDosDateTime(test.fileTime + kTicksPerSecond + 9999999, &date, &dosTime));
    EXPECT_EQ(date, test.date);  // an odd second and its fraction round down
    EXPECT_EQ(dosTime, test.time);
  }
  const std::pair<std::uint16_t, std::uint16_t> invalid[] = {
      {0x0000, 0x0000},  // month 0, day 0
      {0x01A1, 0x0000},  // month 13
      {0x285E, 0x0000},  // 2000-02-30
      {0x0021, 0xC000},  // 24:00
      {0x0021, 0x0780},  // 00:60
      {0x0021, 0x001E},  // 60 seconds
  };
  for (const auto& [date, time] : invalid) {
    FileTime untouched = 1;
    EXPECT_FALSE(DosDateTimeToFileTime(date, time, &untouched)) << date << " " << time;
    // A rejected DOS date or time leaves the output at its prior value of 1.
    EXPECT_EQ(untouched, 1u);
  }
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  // These are two seconds either side of the range, 1979-12-31 23:59:58 and 2108-01-01 00:00:00,
  // and both fail.
  EXPECT_FALSE(FileTimeToDosDateTime(119600063980000000ULL, &date, &time));  // 1979
  EXPECT_FALSE(FileTimeToDosDateTime(159992928000000000ULL, &date, &time));  // 2108
}

}  // namespace
}  // namespace platform
