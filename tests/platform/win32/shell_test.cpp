/*
 * Starts a hidden command through Win32Shell, expecting ShellExecuteA's success value above 32;
 * then opens a missing document, expecting 32 or less and LastError matching the system's
 * file-not-found message without its line break.
 */
#include "platform/win32/win32_shell.h"

#include <gtest/gtest.h>

#include "platform/win32/windows_api.h"
#include "win32_test_support.h"

namespace platform {
namespace {

TEST(Win32ShellTest, AProgramIsStartedAndAMissingFileToldInTheSystemsWords) {
  Win32Shell shell;
  EXPECT_GT(shell.ShellExecuteA("open", "cmd.exe", "/c exit 0", "", SW_HIDE), 32);
  EXPECT_LE(
      shell.ShellExecuteA("open", "C:\\no-such-document-of-sparvane.txt", "", "", SW_SHOWNORMAL),
      32);
  const std::string expected = win32_testing::SystemText(win32::kErrorFileNotFound);
  ASSERT_GT(expected.size(), 2u);
  EXPECT_EQ(shell.LastError() + "\r\n", expected);
}

}  // namespace
}  // namespace platform
