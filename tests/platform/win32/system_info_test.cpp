/*
 * Checks Win32SystemInfo and Win32Clock against the system's own calls and the C library: the
 * platform id, the Windows and system folders, the executable's folder, the local time, and the
 * shift from file time to local file time.
 */
#include "platform/win32/win32_system_info.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/text.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

TEST(Win32SystemInfoTest, TheSystemsFoldersAndTheExecutablesOwn) {
  Win32SystemInfo system;
  EXPECT_EQ(system.PlatformId(), VER_PLATFORM_WIN32_NT);
  const std::string windows = system.GetWindowsDirectoryA();
  EXPECT_TRUE(EqualsNoCase(windows, "C:\\windows")) << windows;
  EXPECT_TRUE(StartsWithNoCase(system.GetSystemDirectoryA(), windows + "\\"));
  // The system folder comes without a trailing backslash.
  EXPECT_NE(system.GetSystemDirectoryA().back(), '\\');

  char executable[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, executable, sizeof executable);
  const std::string folder = system.ExecutableFolder();
  // ExecutableFolder keeps its trailing backslash, so the test binary's name joins it directly.
  EXPECT_EQ(folder + "win32_tests.exe", std::string(executable, length));
}

TEST(Win32ClockTest, LocalTimeIsTheCLibrarysLocalTime) {
  Win32Clock clock;
  const std::time_t now = std::time(nullptr);
  SystemTime time = clock.GetLocalTime();
  std::tm local{};
  localtime_s(&local, &now);
  EXPECT_EQ(time.wYear, local.tm_year + 1900);
  EXPECT_EQ(time.wMonth, local.tm_mon + 1);
  EXPECT_EQ(time.wDayOfWeek, local.tm_wday);
  EXPECT_EQ(time.wDay, local.tm_mday);
  EXPECT_EQ(time.wHour, local.tm_hour);

  // Unix time 0 in file time, moved by the zone's offset from UTC.
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
  std::uint64_t shifted = 0;
  // 200 days after the Unix epoch, in 100-nanosecond ticks: 86400 seconds a day times 10^7 ticks a
  // second.
  ASSERT_TRUE(clock.FileTimeToLocalFileTime(kUnixEpoch + 86400ull * 10000000 * 200, &shifted));
  TIME_ZONE_INFORMATION zone;
  ::GetTimeZoneInformation(&zone);
  // A minute is 600000000 ticks, and Bias counts the minutes added to local time to reach UTC, so
  // the shift in minutes is its negation.
  EXPECT_EQ(
      static_cast<std::int64_t>(shifted - (kUnixEpoch + 86400ull * 10000000 * 200)) / 600000000,
      -static_cast<std::int64_t>(zone.Bias));
}

}  // namespace
}  // namespace platform
