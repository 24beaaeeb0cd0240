/*
 * Hands callers the system's local time and its UTC-to-local file-time conversion as plain
 * numbers.
 */
#include "platform/win32/win32_clock.h"

#include "platform/win32/windows_api.h"

namespace platform {

SystemTime Win32Clock::GetLocalTime() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return {now.wYear, now.wMonth,  now.wDayOfWeek, now.wDay,
          now.wHour, now.wMinute, now.wSecond,    now.wMilliseconds};
}

bool Win32Clock::FileTimeToLocalFileTime(std::uint64_t utc, std::uint64_t* local) {
  // The 64-bit count splits into FILETIME's halves, low first: 0x100000002 gives low 2 and high 1;
  // the result is joined back the same way.
  FILETIME from{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)};
  FILETIME to;
  if (!::FileTimeToLocalFileTime(&from, &to)) return false;
  *local = (static_cast<std::uint64_t>(to.dwHighDateTime) << 32) | to.dwLowDateTime;
  return true;
}

}  // namespace platform
