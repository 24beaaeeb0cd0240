#include "platform/win32/win32_url_history.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// Wine's store does not clear (E_NOTIMPL), which the program is not told; making the store and
// asking is what may fail.
TEST(Win32UrlHistoryTest, TheStoreIsMadeThroughComAndAskedToClear) {
  Win32UrlHistory history;
  EXPECT_NO_THROW(history.ClearHistory());
  // Again, with COM already set up on the thread by someone else.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_NO_THROW(history.ClearHistory());
  ::CoUninitialize();
}

}  // namespace
}  // namespace platform
