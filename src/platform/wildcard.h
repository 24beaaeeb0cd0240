#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file-name pattern with the rules of a Windows directory search: "*" is any run of characters,
// "?" exactly one character, a "*" before a dot stops at the name's last dot, and a dot before
// "*" or at the end also matches the end of a name without one; so "*.*" matches every name, "*."
// the names without a dot. Letters match without regard to case, as file names compare (FoldCase);
// a character is a code point of the UTF-8 name.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  bool Matches(std::string_view name) const;
  const std::string& text() const { return text_; }

 private:
  enum class Kind : unsigned char { Literal, Star, DosStar, Question, DosDot };
  struct Token {
    Kind kind;
    char32_t folded;  // Literal: the code point folded to lower case
  };

  // Names are matched byte by byte where that gives the same result, else as folded code points.
  template <typename Unit>
  bool MatchUnits(std::basic_string_view<Unit> name) const;
  // The pattern as a set of states stepped along the name, for patterns of fewer than 64 tokens.
  template <typename Unit>
  bool MatchStates(std::basic_string_view<Unit> name) const;
  template <typename Unit>
  bool MatchFrom(std::size_t token, std::size_t at, std::basic_string_view<Unit> name,
                 std::size_t lastDot, std::vector<signed char>& memo) const;

  std::string text_;
  std::vector<Token> tokens_;
  // Whether the pattern matches UTF-8 bytes as well as folded code points (see the constructor).
  bool bytewise_ = false;
  // A pattern of a star and a plain ASCII tail ("*.tmp") is matched as a suffix test.
  bool suffixOnly_ = false;
  std::string suffix_;
  bool matchesAll_ = false;
  // Literal characters a matching name starts and ends with (ASCII patterns only): most names
  // fail on these before any matching.
  std::string head_;
  std::string tail_;
  // The longest run of literal characters, which a matching name holds somewhere.
  std::string inner_;
};

}  // namespace platform
