#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/windows_names.h"
#include "platform/text.h"

namespace platform {
namespace {

TEST(WindowsNames, WhatWindowsCanSpell) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"report.tmp", true},
      {".hidden", true},
      {" leading blank", true},
      {"été.txt", true},
      {"\x7f", true},
      {"a\\b.tmp", false},
      {"a:b", false},
      {"*", false},
      {"what?", false},
      {"say \"hi\"", false},
      {"<tag>", false},
      {"a|b", false},
      {"tab\there", false},
      {std::string("nul\0here", 8), false},
      {"ends with dot.", false},
      {"ends with blank ", false},
      {"...", false},
      {"", false},
      {"latin1 \xe9t\xe9", false},   // not UTF-8
      {"cut \xc3", false},           // a sequence cut short
      {"overlong \xc0\xaf", false},  // "/" written long
      {"surrogate \xed\xa0\x80", false},
      {"beyond \xf4\x90\x80\x80", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(IsWindowsName(test.name), test.valid) << test.name;
  }
}

TEST(WindowsNames, MangledNamesAreEightDotThreeNamesWindowsCanSpell) {
  struct Case {
    const char* name;
    const char* stem;  // the characters before the hash
    const char* extension;
  };
  const Case cases[] = {
      {"a\\b.tmp", "A_B~~", ".TMP"}, {"long:name.html", "LONG~", ".HTM"},
      {"x\\y", "X_Y~~", ""},         {"été:x", "_T__~", ""},  // one "_" a character, not a byte
      {".a:b", "_A_B~", ""},                                  // a leading dot starts no extension
      {"end.", "END_~", ""},         {"a.b.c:", "A_B~~", ".C_"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string mangled = MangledShortName(test.name, 0);
    EXPECT_TRUE(IsWindowsName(mangled)) << mangled;
    EXPECT_EQ(mangled.substr(0, 5), test.stem);
    EXPECT_EQ(mangled.substr(8), test.extension);
    for (char c : mangled.substr(5, 3)) {
      EXPECT_NE(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").find(c), std::string::npos);
    }
    EXPECT_NE(MangledShortName(test.name, 1), mangled);
  }
}

// Many names that share their first characters, some of them clashing, in a folder that also
// holds real names equal to some of the choices: each gets its own short name, whatever the order
// of the listing, and each short name leads back to its entry.
TEST(WindowsNames, EveryNameOfAFolderGetsItsOwnShortName) {
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) names.push_back("same:" + std::to_string(i) + ".log");
  // Real names that are the first choice of two of them, one in other letters' case.
  names.push_back(MangledShortName(names[7], 0));
  names.push_back(ToLowerAscii(MangledShortName(names[8], 0)));
  names.push_back("plain.txt");

  MangledNames mangled(names);
  std::set<std::string> seen;
  for (const std::string& name : names) {
    const std::optional<std::string> shortName = mangled.ShortNameOf(name);
    if (IsWindowsName(name)) {
      EXPECT_EQ(shortName, std::nullopt) << name;
      seen.insert(ToLowerAscii(name));
      continue;
    }
    ASSERT_TRUE(shortName.has_value()) << name;
    EXPECT_TRUE(seen.insert(ToLowerAscii(*shortName)).second) << *shortName;
    EXPECT_EQ(mangled.UnixNameOf(ToLowerAscii(*shortName)), name);
  }
  EXPECT_NE(*mangled.ShortNameOf(names[7]), MangledShortName(names[7], 0));
  EXPECT_NE(*mangled.ShortNameOf(names[8]), MangledShortName(names[8], 0));
  EXPECT_EQ(mangled.UnixNameOf(names[3000]), std::nullopt);  // a real name, not a short one

  std::vector<std::string> shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  MangledNames again(shuffled);
  for (const std::string& name : names) {
    if (IsWindowsName(name)) continue;
    EXPECT_EQ(again.ShortNameOf(name), mangled.ShortNameOf(name)) << name;
  }
}

// When a new name wants the short name an entry is shown by, neither keeps it: a row that
// showed the entry leads to nothing rather than to the newcomer.
TEST(WindowsNames, ANewcomerDoesNotTakeOverAnEntrysShortName) {
  const std::string first = "clash:0";
  const std::string wanted = MangledShortName(first, 0);
  std::string second;
  for (int i = 1; second.empty(); ++i) {
    std::string candidate = "clash:" + std::to_string(i);
    if (MangledShortName(candidate, 0) == wanted) second = candidate;
  }

  EXPECT_EQ(MangledNames({first}).ShortNameOf(first), wanted);
  MangledNames both({first, second});
  EXPECT_EQ(both.UnixNameOf(wanted), std::nullopt);
  EXPECT_NE(both.ShortNameOf(first), both.ShortNameOf(second));
}

}  // namespace
}  // namespace platform
