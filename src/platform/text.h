#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the program's own words (keys, options, path prefixes), whose letters fold
// within ASCII. File names fold beyond ASCII, as Wine compares them (EqualsFolded in unicode.h).
namespace platform {

char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool ContainsNoCase(std::string_view text, std::string_view part);
// Orders names as a case-insensitive map would.
bool LessNoCase(std::string_view a, std::string_view b);

// The non-empty components of a backslash-separated path ("\\a\\\\b\\" -> "a", "b").
std::vector<std::string_view> SplitPath(std::string_view path);

// The text without leading and trailing blanks and control characters.
std::string Trim(std::string_view text);

// The text with "\" appended, unless it is empty or already ends with "\".
std::string AddTrailingBackslash(std::string_view text);

// A whole number's digits grouped in threes from the right: 1234567 -> "1,234,567".
std::string GroupThousands(std::uint64_t number, std::string_view separator);

}  // namespace platform
