/*
 * Checks WildcardPattern against a table of patterns and file names, following the rules of a
 * Windows directory search. Matching ignores case, also beyond ASCII; "*.*" and "name.*" match
 * names without a dot, "*." matches only names without a dot, and "?" takes exactly one character,
 * however many bytes it has. A second test matches many stars against a 250-character name.
 */
#include <gtest/gtest.h>

#include "platform/wildcard.h"

namespace {

TEST(WildcardPattern, FollowsTheRulesOfAWindowsDirectorySearch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // An extension pattern must reach the end of the name: "*.tmp" rejects "x.tmp.bak", and "*.bk?"
  // accepts only exactly one character after "bk".
  const Case kCases[] = {
      // every name, with or without a dot
      {"*.*", "readme", true},
      {"*.*", "a.b.c", true},
      {"*", ".hidden", true},
      // case
      {"*.tmp", "REPORT.TMP", true},
      {"*.TMP", "x.tmp", true},
      {"*.tmp", "x.tmp.bak", false},
      {"*.tmp", "tmp", false},
      {"*.tmp", ".tmp", true},
      {"*.temp", "a.b.temp", true},
      // masks the Disk Cleaner uses
      {"~*.*", "~report.tmp", true},
      {"~*.*", "~lock", true},
      {"~*.*", "a~b", false},
      {"*.~*", "file.~mp", true},
      {"*.~*", "file~.txt", false},
      {"*.*~", "notes.txt~", true},
      {"*.*~", "notes~", false},
      {"*.^*", "doc.^01", true},
      {"*.??$", "setup.ex$", true},
      {"*.??$", "setup.e$", false},
      {"*.??$", "setup.exe$", false},
      {"*.??$", "ab$", false},
      {"*.?~?", "a.b~c", true},
      {"*.??~", "a.do~", true},
      {"*.---", "x.---", true},
      {"file????._dd", "file0001._dd", true},
      {"file????._dd", "file._dd", false},
      {"file????._dd", "file12345._dd", false},
      {"mscreate.dir", "MSCREATE.DIR", true},
      {"chklist.*", "chklist.ms", true},
      {"chklist.*", "chklist", true},
      {"backup*.wbk", "Backup of thesis.wbk", true},
      {"backup*.wbk", "backup.wbk.old", false},
      {"*.bk?", "x.bk1", true},
      {"*.bk?", "x.bk", false},
      {"*.bk?", "x.bk12", false},
      {"*.$$$", "a.$$$", true},
      {"file????._dd", "FILE0001._DD", true},
      {"backup*.wbk", "BACKUP.WBK", true},
      // the letters a name starts and ends with may be the same ones
      {"a*a", "a", false},
      {"a*a", "aa", true},
      {"ab*ba", "aba", false},
      // "?" takes exactly one character, a dot included
      {"a?.txt", "ab.txt", true},
      {"a?.txt", "a.txt", false},
      {"a?.txt", "abc.txt", false},
      {"???", "ab", false},
      {"???", "abc", true},
      {"?", "", false},
      {"??", "abc", false},
      {"a?b", "a.b", true},
      {"*.??$", "a.b$", false},
      // "*." takes names without a dot
      {"*.", "readme", true},
      {"*.", "read.me", false},
      // letters beyond ASCII fold as file names do; "?" takes a character, not a byte
      {"*.É*", "x.é1", true},
      {"ÉTÉ.txt", "été.TXT", true},
      {"*.é", "X.É", true},
      {"*.é", "x.e", false},
      {"*.tmp", "Été.TMP", true},
      {"?.txt", "é.txt", true},
      {"??.txt", "é.txt", false},
      {"?", "éé", false},
      {"a?b", "a😀b", true},
      {"Ωμέγα*", "ΩΜΈΓΑ.doc", true},
      {"файл?.*", "ФАЙЛ1.TXT", true},
      {"файл?.*", "ФАЙЛ12.TXT", false},
  };
  for (const Case& c : kCases) {
    // On failure the message names both the pattern and the name of the failing case.
    EXPECT_EQ(platform::WildcardPattern(c.pattern).Matches(c.name), c.matches)
        << c.pattern << " ~ " << c.name;
  }
}

TEST(WildcardPattern, LongNamesAndManyStarsStayCheap) {
  // Without a "b" every placement of the stars fails; appending one "b" makes the same pattern
  // match.
  std::string name(250, 'a');
  platform::WildcardPattern pattern("*a*a*a*a*a*a*a*a*b");
  EXPECT_FALSE(pattern.Matches(name));
  EXPECT_TRUE(pattern.Matches(name + "b"));
}

}  // namespace
