#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text a YAML document holds under a path of mapping keys ({"game", "prefix"} for
// game: prefix: ...). nullopt when the document cannot be parsed, or holds no text (or an empty
// one) there.
std::optional<std::string> YamlText(const std::string& document,
                                    std::initializer_list<std::string_view> keys);

}  // namespace platform
