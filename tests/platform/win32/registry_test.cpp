/*
 * Tests Win32Registry and RegKey against the real registry, under a key in HKEY_CURRENT_USER that
 * TestKey provides. What the code writes is read back with the reg command through RegQuery and
 * RunCommand, or with the wide API, and what reg adds is read back through the code. Value data is
 * passed as raw bytes: strings include their closing NUL, multi-strings end in two, and DWORDs are
 * four little-endian bytes made by Dword.
 */
#include "platform/win32/win32_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/unicode.h"
#include "platform/win32/windows_api.h"
#include "win32_test_support.h"

namespace platform {
namespace {

using win32_testing::RegQuery;
using win32_testing::RunCommand;
using win32_testing::TestKey;

// The low byte goes first: Dword(0x2a) gives "\x2a\0\0\0", and Dword(7) gives "\x07\0\0\0".
std::string Dword(std::uint32_t number) {
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>(number >> (8 * i));
  return data;
}

class Win32RegistryTest : public ::testing::Test {
 protected:
  // Opens the test key, making it unless create is false.
  RegKey Open(bool create = true) {
    return RegKey::Open(registry, RegistryRoot::HKEY_CURRENT_USER, key.path(), create);
  }

  TestKey key;
  Win32Registry registry;
};

TEST_F(Win32RegistryTest, ValuesWrittenAreWhatRegQueryReads) {
  RegKey opened = Open();
  ASSERT_TRUE(opened);
  // The 12 bytes include the closing NUL that REG_SZ data carries.
  ASSERT_TRUE(registry.SetValue(opened.handle(), "Text", REG_SZ, std::string("about:blank\0", 12)));
  ASSERT_TRUE(registry.SetValue(opened.handle(), "Number", REG_DWORD, Dword(0x2a)));
  ASSERT_TRUE(
      registry.SetValue(opened.handle(), "Bytes", REG_BINARY, std::string("\x01\xab\0", 3)));
  ASSERT_TRUE(
      registry.SetValue(opened.handle(), "Lines", REG_MULTI_SZ, std::string("one\0two\0\0", 9)));
  // The empty name stands for the key's default value.
  ASSERT_TRUE(registry.SetValue(opened.handle(), "", REG_SZ, std::string("default\0", 8)));

  struct Expected {
    const char* name;
    const char* type;
    const char* data;
  };
  for (const Expected& expected :
       {Expected{"Text", "REG_SZ", "about:blank"}, Expected{"Number", "REG_DWORD", "0x2a"},
        Expected{"Bytes", "REG_BINARY", "01AB00"},
        Expected{"Lines", "REG_MULTI_SZ", "one\\0two"}}) {
    win32_testing::RegQueried queried = RegQuery(key.regPath(), expected.name);
    EXPECT_EQ(queried.type, expected.type) << expected.name;
    EXPECT_EQ(queried.data, expected.data) << expected.name;
  }
  // The default value reg shows by its own name.
  EXPECT_NE(RunCommand("reg query \"" + key.regPath() + "\" /ve").output.find("default"),
            std::string::npos);
}

TEST_F(Win32RegistryTest, WhatRegAddsIsReadEnumeratedAndCounted) {
  // Split for the same reason as any hex escape: "\x9Fe" would take the "e" into the escape.
  const std::string unicodeName =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC";
  for (const std::string& command :
       {"reg add \"" + key.regPath() + "\\Sub One\" /f",
        "reg add \"" + key.regPath() + "\\" + unicodeName + "\" /f",
        "reg add \"" + key.regPath() + "\" /v Start /t REG_SZ /d \"" + unicodeName + "\" /f",
        "reg add \"" + key.regPath() + "\" /v Count /t REG_DWORD /d 7 /f"}) {
    ASSERT_EQ(RunCommand(command).exitCode, 0u) << command;
  }
  RegKey opened = Open(false);
  ASSERT_TRUE(opened);
  KeyInfo info = registry.QueryInfoKey(opened.handle());
  // Two subkeys and two values, as the four reg commands made.
  EXPECT_EQ(info.subKeys, 2u);
  EXPECT_EQ(info.values, 2u);

  std::vector<std::string> subKeys;
  // The loop ends at the first index for which EnumKey gives nullopt; no order is assumed.
  for (std::uint32_t i = 0; auto name = registry.EnumKey(opened.handle(), i); ++i) {
    subKeys.push_back(*name);
  }
  EXPECT_THAT(subKeys, ::testing::UnorderedElementsAre("Sub One", unicodeName));
  std::vector<std::string> values;
  for (std::uint32_t i = 0; auto name = registry.EnumValue(opened.handle(), i); ++i) {
    values.push_back(*name);
  }
  EXPECT_THAT(values, ::testing::UnorderedElementsAre("Start", "Count"));

  // "start" finds "Start", since value names match without regard to case; the data keeps its
  // closing NUL.
  QueriedValue start = registry.QueryValue(opened.handle(), "start");
  ASSERT_EQ(start.status, QueryStatus::Found);
  EXPECT_EQ(start.value.type, REG_SZ);
  EXPECT_EQ(start.value.data, unicodeName + std::string(1, '\0'));
  QueriedValue count = registry.QueryValue(opened.handle(), "Count");
  EXPECT_EQ(count.value.data, Dword(7));
  // A missing value is told by its status, not by empty data.
  EXPECT_EQ(registry.QueryValue(opened.handle(), "Nothing").status, QueryStatus::Missing);
  // The UTF-8 name reaches the very key reg made.
  EXPECT_TRUE(opened.OpenSub(unicodeName, false));
}

TEST_F(Win32RegistryTest, TextsOutsideAsciiAreStoredAsTheirCharacters) {
  const std::string text = "C:\\Users\\J\xC3\xBCrgen\\\xE6\x96\x87\xE6\xA1\xA3";
  {
    RegKey opened = Open();
    ASSERT_TRUE(registry.SetValue(opened.handle(), "Folder", REG_SZ, text + '\0'));
  }
  // Read back through the wide function, as any Unicode program reads it.
  HKEY wide = nullptr;
  // The same path, converted to UTF-16, is opened with RegOpenKeyExW.
  ASSERT_EQ(::RegOpenKeyExW(win32::kCurrentUser,
                            reinterpret_cast<const wchar_t*>(Utf8ToUtf16(key.path()).c_str()), 0,
                            KEY_READ, &wide),
            0);
  // Zeroed, so the data read ends in a NUL and compares as a string below.
  wchar_t data[64] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(
      ::RegQueryValueExW(wide, L"Folder", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
      0);
  ::RegCloseKey(wide);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(data)), Utf8ToUtf16(text));
}

TEST_F(Win32RegistryTest, KeysAreMadeOpenedAndDeletedLeafFirst) {
  // Before any Open with create, the key does not exist.
  EXPECT_EQ(registry.OpenKey(RegistryRoot::HKEY_CURRENT_USER, key.path(), false).status,
            OpenStatus::Missing);
  // Creating A\B also makes A.
  RegKey deep =
      RegKey::Open(registry, RegistryRoot::HKEY_CURRENT_USER, key.path() + "\\A\\B", true);
  ASSERT_TRUE(deep);
  RegKey opened = Open(false);
  ASSERT_TRUE(opened);
  // A key with subkeys stays; its leaf goes, then the key.
  EXPECT_FALSE(registry.DeleteKey(opened.handle(), "A"));
  EXPECT_EQ(RunCommand("reg query \"" + key.regPath() + "\\A\\B\"").exitCode, 0u);
  // The subkey path is matched without regard to case, so "a\b" deletes B.
  EXPECT_TRUE(registry.DeleteKey(opened.handle(), "a\\b"));
  EXPECT_NE(RunCommand("reg query \"" + key.regPath() + "\\A\\B\"").exitCode, 0u);
  EXPECT_TRUE(registry.DeleteKey(opened.handle(), "A"));
  EXPECT_EQ(registry.QueryInfoKey(opened.handle()).subKeys, 0u);
  // A value that is not there is deleted without a fuss.
  registry.DeleteValue(opened.handle(), "Nothing");
}

TEST_F(Win32RegistryTest, TheProgramsRegistryFunctionsWorkOnTheSystemRegistry) {
  RegWriteValue(registry, vkString, RegistryRoot::HKEY_CURRENT_USER, key.path() + "\\Main",
                "Start Page", "http://www.example.com/");
  EXPECT_EQ(RegQuery(key.regPath() + "\\Main", "Start Page").data, "http://www.example.com/");
  // Moving Main to Moved leaves its value under Moved, and Main no longer exists.
  EXPECT_TRUE(
      RegMoveSubKey(registry, RegistryRoot::HKEY_CURRENT_USER, key.path(), "Main", "Moved"));
  EXPECT_EQ(RegQuery(key.regPath() + "\\Moved", "Start Page").data, "http://www.example.com/");
  EXPECT_NE(RunCommand("reg query \"" + key.regPath() + "\\Main\"").exitCode, 0u);
}

}  // namespace
}  // namespace platform
