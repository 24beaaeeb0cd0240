/*
 * Parses Valve's KeyValues text into a tree of keys. Reader splits the text into quoted or bare
 * text tokens and braces, skipping whitespace and `//` comments. ReadKeys pairs each key token
 * with either a text value or a braced block, read recursively up to a fixed depth, and skips any
 * condition after it. Any malformed input makes ParseKeyValues return nullopt rather than part of
 * a tree. Find and Text look up a key's children by name without regard to case.
 */
#include "platform/machine/valve_key_values.h"

#include "platform/text.h"

namespace platform {

namespace {

// Blocks deeper than this are not Steam's.
constexpr int kDeepest = 32;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  enum class Token { Text, Open, Close, End, Bad };

  // The next token; a text token's text goes to `text`.
  Token Next(std::string& text) {
    SkipSpaceAndComments();
    if (at_ >= text_.size()) return Token::End;
    const char c = text_[at_];
    if (c == '{') return ++at_, Token::Open;
    if (c == '}') return ++at_, Token::Close;
    text.clear();
    if (c == '"') return Quoted(text);
    // Bare text ends at whitespace, a brace or a quote, so `abc"d"` gives "abc" and then "d". A
    // `//` inside bare text is not a comment.
    while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
           text_[at_] != '"') {
      text += text_[at_++];
    }
    return Token::Text;
  }

  // A condition such as [$WIN32] after a value, which says on which systems it holds: passed
  // over, as the key holds on every system the program cares about.
  void SkipCondition() {
    SkipSpaceAndComments();
    if (at_ >= text_.size() || text_[at_] != '[') return;
    std::size_t close = text_.find(']', at_);
    // A condition with no `]` skips the rest of the text.
    at_ = close == std::string_view::npos ? text_.size() : close + 1;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void SkipSpaceAndComments() {
    for (;;) {
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      // A comment is recognised only where a token could start.
      if (text_.substr(at_).starts_with("//")) {
        std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        continue;
      }
      return;
    }
  }

  Token Quoted(std::string& text) {
    for (++at_; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (c == '"') return ++at_, Token::Text;
      // Only \\, \", \n and \t are escapes. Any other backslash is kept as written, so `\x` stays
      // `\x`.
      if (c == '\\' && at_ + 1 < text_.size()) {
        const char next = text_[at_ + 1];
        const char* escapes = "\\\"nt";
        const char* meant = "\\\"\n\t";
        if (const char* found = std::char_traits<char>::find(escapes, 4, next)) {
          text += meant[found - escapes];
          ++at_;
          continue;
        }
      }
      text += c;
    }
    // A quote that is never closed makes the text unreadable.
    return Token::Bad;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The keys up to the end of a block (`inBlock`) or of the text.
bool ReadKeys(Reader& reader, std::vector<KeyValues>& keys, bool inBlock, int depth) {
  // The top level is depth 0 and each block adds one, so 32 nested blocks are read and a 33rd
  // fails.
  if (depth > kDeepest) return false;
  for (;;) {
    std::string text;
    switch (reader.Next(text)) {
      case Reader::Token::End:
        // The end of the text is an error inside a block (it was never closed), and a `}` is an
        // error at the top level.
        return !inBlock;
      case Reader::Token::Close:
        return inBlock;
      case Reader::Token::Open:
      // A block with no key before it is an error.
      case Reader::Token::Bad:
        return false;
      case Reader::Token::Text:
        break;
    }
    KeyValues key;
    key.key = std::move(text);
    // After a key only a text value or `{` may follow; a `}` or the end of the text fails the
    // whole parse.
    switch (reader.Next(key.value)) {
      case Reader::Token::Text:
        break;
      case Reader::Token::Open:
        key.block = true;
        if (!ReadKeys(reader, key.children, true, depth + 1)) return false;
        break;
      default:
        return false;
    }
    reader.SkipCondition();
    keys.push_back(std::move(key));
  }
}

}  // namespace

const KeyValues* KeyValues::Find(std::string_view name) const {
  for (const KeyValues& child : children) {
    // The first match wins, so later duplicates of a key are never found.
    if (EqualsNoCase(child.key, name)) return &child;
  }
  return nullptr;
}

std::string KeyValues::Text(std::string_view name) const {
  const KeyValues* found = Find(name);
  // A block, like a missing key, gives an empty string.
  return found && !found->block ? found->value : std::string();
}

std::optional<std::vector<KeyValues>> ParseKeyValues(std::string_view text) {
  Reader reader(text);
  std::vector<KeyValues> keys;
  if (!ReadKeys(reader, keys, false, 0)) return std::nullopt;
  return keys;
}

}  // namespace platform
