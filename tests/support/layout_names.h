#pragma once

#include <string>
#include <vector>

#include "ui/notebook.h"

namespace testing_support {

// The names of every control a layout tree shows, nested notebooks' pages too, and of the group
// boxes around them: what a renderer must make a widget or window for.
inline void CollectNames(const ui::LayoutNode& node, std::vector<std::string>& names);

inline void CollectNames(const ui::Notebook& notebook, std::vector<std::string>& names) {
  for (const auto& page : notebook.pages()) CollectNames(page->layout, names);
}

inline void CollectNames(const ui::LayoutNode& node, std::vector<std::string>& names) {
  if (node.control) names.push_back(node.control->name());
  if (node.kind == ui::LayoutNode::Kind::Group) names.push_back(node.name);
  if (auto* inner = dynamic_cast<const ui::Notebook*>(node.control)) CollectNames(*inner, names);
  for (const ui::LayoutNode& child : node.children) CollectNames(child, names);
}

}  // namespace testing_support
