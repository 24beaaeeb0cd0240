#include "platform/machine/windows_names.h"

#include <cstdint>
#include <unordered_set>

#include "platform/unicode.h"

namespace platform {

namespace {

// Past this many rounds a name that keeps clashing gets no short name: it is not shown at all
// rather than by a name that might lead elsewhere.
constexpr unsigned kRounds = 16;
constexpr char kHashCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `at`, 0 when it is not one (overlong forms, surrogates and
// code points beyond U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return 0;
    point = (point << 6) | (byte & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

bool IsForbiddenAscii(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 0x20;
  }
}

// What an 8.3 name holds of a character: letters in upper case, digits and a few marks as they
// are, anything else "_".
char ShortCharacter(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<char>(c);
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '-':
    case '@':
    case '^':
    case '_':
    case '`':
    case '{':
    case '}':
    case '~':
      return static_cast<char>(c);
    default:
      return '_';
  }
}

// Appends up to `most` characters of `text` as an 8.3 name holds them; a character beyond ASCII
// (or a byte that is not UTF-8) is one "_".
void AppendShortCharacters(std::string& out, std::string_view text, std::size_t most) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < most && at < text.size(); ++count) {
    const auto byte = static_cast<unsigned char>(text[at]);
    out += byte < 0x80 ? ShortCharacter(byte) : '_';
    const std::size_t length = SequenceLength(text, at);
    at += length == 0 ? 1 : length;
  }
}

std::uint32_t NameHash(std::string_view name, unsigned round) {
  std::uint32_t hash = 2166136261u ^ (round * 0x9E3779B9u);
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash ^ (hash >> 15) ^ (hash >> 30);
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool IsWindowsName(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x80) {
      if (IsForbiddenAscii(byte)) return false;
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(name, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string MangledShortName(std::string_view unixName, unsigned round) {
  // The extension follows the last dot that is neither the first nor the last character.
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 1; i + 1 < unixName.size(); ++i) {
    if (unixName[i] == '.') dot = i;
  }
  std::string name;
  AppendShortCharacters(name, unixName.substr(0, dot), 4);
  name.append(5 - name.size(), '~');
  const std::uint32_t hash = NameHash(unixName, round);
  name += kHashCharacters[(hash >> 10) & 31];
  name += kHashCharacters[(hash >> 5) & 31];
  name += kHashCharacters[hash & 31];
  if (dot != std::string_view::npos) {
    name += '.';
    AppendShortCharacters(name, unixName.substr(dot + 1), 3);
  }
  return name;
}

MangledNames::MangledNames(const std::vector<std::string>& unixNames) {
  std::unordered_set<std::string_view, FoldedHash, FoldedEqual> taken;
  std::vector<std::string_view> pending;
  for (const std::string& name : unixNames) {
    if (IsWindowsName(name)) {
      taken.insert(name);
    } else {
      pending.emplace_back(name);
    }
  }
  for (unsigned round = 0; round < kRounds && !pending.empty(); ++round) {
    std::vector<std::string> candidates;
    candidates.reserve(pending.size());
    std::unordered_map<std::string_view, int> claims;
    for (std::string_view name : pending) {
      candidates.push_back(MangledShortName(name, round));
    }
    for (const std::string& candidate : candidates) ++claims[candidate];
    std::vector<std::string_view> clashing;
    std::vector<std::size_t> granted;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      if (claims[candidates[i]] == 1 && !taken.contains(candidates[i])) {
        granted.push_back(i);
      } else {
        clashing.push_back(pending[i]);
      }
    }
    // Names given in this round are taken for the next only once the round is over, so the
    // outcome does not depend on the order of the names.
    for (std::size_t i : granted) {
      auto stored = unixByShort_.emplace(candidates[i], std::string(pending[i])).first;
      shortByUnix_.emplace(stored->second, stored->first);
      taken.insert(stored->first);
    }
    pending = std::move(clashing);
  }
}

std::optional<std::string> MangledNames::ShortNameOf(std::string_view unixName) const {
  auto found = shortByUnix_.find(std::string(unixName));
  if (found == shortByUnix_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> MangledNames::UnixNameOf(std::string_view shortName) const {
  auto found = unixByShort_.find(UpperAscii(shortName));
  if (found == unixByShort_.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
