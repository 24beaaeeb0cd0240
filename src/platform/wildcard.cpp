#include "platform/wildcard.h"

#include <algorithm>
#include <cstdint>

#include "platform/text.h"
#include "platform/unicode.h"

namespace platform {

namespace {

char32_t Folded(char c) {
  return static_cast<unsigned char>(ToLowerAscii(c));
}

// Code points of a name that was folded before matching.
char32_t Folded(char32_t point) {
  return point;
}

// Where the character at `at` ends: one UTF-8 sequence is one character.
std::size_t NextCharacter(std::string_view name, std::size_t at) {
  if (static_cast<unsigned char>(name[at]) < 0x80) return at + 1;
  do {
    ++at;
  } while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80);
  return at;
}

std::size_t NextCharacter(std::u32string_view, std::size_t at) {
  return at + 1;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) : text_(pattern) {
  const std::u32string points = FoldedCodePoints(pattern);
  for (std::size_t i = 0; i < points.size(); ++i) {
    char32_t c = points[i];
    char32_t next = i + 1 < points.size() ? points[i + 1] : U'\0';
    if (c == U'*') {
      tokens_.push_back({next == U'.' ? Kind::DosStar : Kind::Star, 0});
    } else if (c == U'?') {
      tokens_.push_back({Kind::Question, 0});
    } else if (c == U'.' && (next == U'*' || next == U'\0')) {
      tokens_.push_back({Kind::DosDot, 0});
    } else {
      tokens_.push_back({Kind::Literal, c});
    }
  }
  // "*" and "*.*" match every name.
  matchesAll_ = (tokens_.size() == 1 && tokens_[0].kind == Kind::Star) ||
                (tokens_.size() == 3 && tokens_[0].kind == Kind::DosStar &&
                 tokens_[1].kind == Kind::DosDot && tokens_[2].kind == Kind::Star);
  // A pattern of ASCII characters matches the bytes of any UTF-8 name as they are: no other
  // letter folds to an ASCII one, so other characters only ever meet a star or a "?".
  bytewise_ = std::all_of(tokens_.begin(), tokens_.end(),
                          [](const Token& token) { return token.folded < 0x80; });
  if (bytewise_ && !tokens_.empty() &&
      (tokens_[0].kind == Kind::Star || tokens_[0].kind == Kind::DosStar)) {
    suffixOnly_ = tokens_.size() > 1;
    for (std::size_t i = 1; i < tokens_.size() && suffixOnly_; ++i) {
      if (tokens_[i].kind != Kind::Literal) suffixOnly_ = false;
      suffix_ += static_cast<char>(tokens_[i].folded);
    }
  }
  if (bytewise_) {
    std::size_t first = 0;
    while (first < tokens_.size() && tokens_[first].kind == Kind::Literal) {
      head_ += static_cast<char>(tokens_[first++].folded);
    }
    for (std::size_t last = tokens_.size(); last > first && tokens_[last - 1].kind == Kind::Literal;
         --last) {
      tail_.insert(tail_.begin(), static_cast<char>(tokens_[last - 1].folded));
    }
    std::string run;
    for (const Token& token : tokens_) {
      if (token.kind == Kind::Literal) {
        run += static_cast<char>(token.folded);
        if (run.size() > inner_.size()) inner_ = run;
      } else {
        run.clear();
      }
    }
  }
}

template <typename Unit>
bool WildcardPattern::MatchStates(std::basic_string_view<Unit> name) const {
  // Bit i set: the tokens from i on may match the rest of the name; bit `count` is the match.
  const std::size_t count = tokens_.size();
  const std::size_t lastDot = name.rfind(Unit('.'));
  const auto bit = [](std::size_t i) { return std::uint64_t{1} << i; };
  // Tokens that may match nothing let the next one start where they stand.
  const auto close = [&](std::uint64_t states, bool atEnd) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!(states & bit(i))) continue;
      const Kind kind = tokens_[i].kind;
      if (kind == Kind::Star || kind == Kind::DosStar || (atEnd && kind == Kind::DosDot)) {
        states |= bit(i + 1);
      }
    }
    return states;
  };
  std::uint64_t states = close(1, name.empty());
  for (std::size_t at = 0; at < name.size() && states != 0;) {
    const std::size_t next = NextCharacter(name, at);
    const char32_t c = Folded(name[at]);
    std::uint64_t moved = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!(states & bit(i))) continue;
      const Token& t = tokens_[i];
      switch (t.kind) {
        case Kind::Literal:
          if (c == t.folded) moved |= bit(i + 1);
          break;
        case Kind::Question:
          moved |= bit(i + 1);
          break;
        case Kind::Star:
          moved |= bit(i);
          break;
        case Kind::DosStar:
          // Never runs past the name's last dot.
          if (lastDot == std::basic_string_view<Unit>::npos || at < lastDot) moved |= bit(i);
          break;
        case Kind::DosDot:
          if (name[at] == Unit('.')) moved |= bit(i + 1);
          break;
      }
    }
    states = close(moved, next == name.size());
    at = next;
  }
  return (states & bit(count)) != 0;
}

template <typename Unit>
bool WildcardPattern::MatchUnits(std::basic_string_view<Unit> name) const {
  if (tokens_.size() < 64) return MatchStates(name);
  std::size_t lastDot = name.rfind(Unit('.'));
  thread_local std::vector<signed char> memo;
  memo.assign((tokens_.size() + 1) * (name.size() + 1), -1);
  return MatchFrom(0, 0, name, lastDot, memo);
}

// Matches tokens from `token` on against the name from `at` on; each (token, position) pair is
// decided once, so no pattern can take exponential time.
template <typename Unit>
bool WildcardPattern::MatchFrom(std::size_t token, std::size_t at,
                                std::basic_string_view<Unit> name, std::size_t lastDot,
                                std::vector<signed char>& memo) const {
  signed char& known = memo[token * (name.size() + 1) + at];
  if (known >= 0) return known == 1;
  bool result = false;
  const bool atEnd = at == name.size();
  if (token == tokens_.size()) {
    result = atEnd;
  } else {
    const Token& t = tokens_[token];
    switch (t.kind) {
      case Kind::Literal:
        result = !atEnd && Folded(name[at]) == t.folded &&
                 MatchFrom(token + 1, at + 1, name, lastDot, memo);
        break;
      case Kind::Star:
        result = MatchFrom(token + 1, at, name, lastDot, memo) ||
                 (!atEnd && MatchFrom(token, at + 1, name, lastDot, memo));
        break;
      case Kind::DosStar:
        // Never runs past the name's last dot.
        result = MatchFrom(token + 1, at, name, lastDot, memo) ||
                 (!atEnd && (lastDot == std::basic_string_view<Unit>::npos || at < lastDot) &&
                  MatchFrom(token, at + 1, name, lastDot, memo));
        break;
      case Kind::Question:
        // Exactly one character: "*.bk?" must not take "x.bk".
        result = !atEnd && MatchFrom(token + 1, NextCharacter(name, at), name, lastDot, memo);
        break;
      case Kind::DosDot:
        result = atEnd ? MatchFrom(token + 1, at, name, lastDot, memo)
                       : name[at] == Unit('.') && MatchFrom(token + 1, at + 1, name, lastDot, memo);
        break;
    }
  }
  known = result ? 1 : 0;
  return result;
}

bool WildcardPattern::Matches(std::string_view name) const {
  if (matchesAll_) return true;
  if (suffixOnly_) return EndsWithNoCase(name, suffix_);
  if (bytewise_) {
    if (name.size() < head_.size() || name.size() < tail_.size() ||
        !EqualsNoCase(name.substr(0, head_.size()), head_) ||
        !EqualsNoCase(name.substr(name.size() - tail_.size()), tail_)) {
      return false;
    }
    if (!ContainsNoCase(name, inner_)) return false;
    return MatchUnits(name);
  }
  const std::u32string folded = FoldedCodePoints(name);
  return MatchUnits(std::u32string_view(folded));
}

}  // namespace platform
