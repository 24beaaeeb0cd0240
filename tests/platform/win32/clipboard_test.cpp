#include "platform/win32/win32_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

TEST(Win32ClipboardTest, TheClipboardOpensForOneAtATimeAndEmpties) {
  Win32Clipboard clipboard;
  // Some text on it first, as another program would leave it.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 6);
  ASSERT_TRUE(text);
  std::memcpy(::GlobalLock(text), "hello", 6);
  ::GlobalUnlock(text);
  ASSERT_TRUE(::SetClipboardData(CF_TEXT, text));
  ASSERT_TRUE(::CloseClipboard());
  ASSERT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));

  ASSERT_TRUE(clipboard.OpenClipboard());
  // Another thread stands for another program: the clipboard is taken meanwhile.
  EXPECT_FALSE(std::async(std::launch::async, [] {
                 Win32Clipboard other;
                 return other.OpenClipboard();
               }).get());
  EXPECT_TRUE(clipboard.EmptyClipboard());
  EXPECT_TRUE(clipboard.CloseClipboard());
  EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(clipboard.CloseClipboard());
}

}  // namespace
}  // namespace platform
