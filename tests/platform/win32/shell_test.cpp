#include "platform/win32/win32_shell.h"

#include <gtest/gtest.h>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

TEST(Win32ShellTest, AProgramIsStartedAndAMissingFileToldInTheSystemsWords) {
  Win32Shell shell;
  EXPECT_GT(shell.ShellExecuteA("open", "cmd.exe", "/c exit 0", "", SW_HIDE), 32);
  EXPECT_LE(
      shell.ShellExecuteA("open", "C:\\no-such-document-of-sparvane.txt", "", "", SW_SHOWNORMAL),
      32);
  char expected[512];
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       win32::kErrorFileNotFound, 0, expected, sizeof expected, nullptr);
  ASSERT_GT(length, 2u);
  EXPECT_EQ(shell.LastError() + "\r\n", std::string(expected, length));
}

}  // namespace
}  // namespace platform
