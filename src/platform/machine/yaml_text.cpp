#include "platform/machine/yaml_text.h"

#include <yaml-cpp/yaml.h>

#include <utility>

namespace platform {

std::optional<std::string> YamlText(const std::string& document,
                                    std::initializer_list<std::string_view> keys) {
  try {
    YAML::Node at = YAML::Load(document);
    for (std::string_view key : keys) {
      if (!at.IsMap()) return std::nullopt;
      // A lookup through a const node never adds the key it asks for.
      const YAML::Node next = std::as_const(at)[std::string(key)];
      if (!next.IsDefined()) return std::nullopt;
      at.reset(next);
    }
    if (!at.IsScalar() || at.Scalar().empty()) return std::nullopt;
    return at.Scalar();
  } catch (const YAML::Exception&) {
    // A file its manager would not read either names nothing.
    return std::nullopt;
  }
}

}  // namespace platform
