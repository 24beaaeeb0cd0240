#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One key of Valve's KeyValues text, the format of Steam's .vdf and .acf files: a key holds
// either a text or a block of further keys.
struct KeyValues {
  std::string key;
  std::string value;                // a text key's value
  std::vector<KeyValues> children;  // a block's keys, in file order
  bool block = false;

  // The first key of a block by this name, without regard to case as Steam compares them;
  // null when there is none.
  const KeyValues* Find(std::string_view name) const;
  // That key's text; empty when it is missing or a block.
  std::string Text(std::string_view name) const;
};

// The keys of a whole file, at its top level; nullopt when the text is not well formed.
std::optional<std::vector<KeyValues>> ParseKeyValues(std::string_view text);

}  // namespace platform
