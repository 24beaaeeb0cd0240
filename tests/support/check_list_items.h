#pragma once

#include <string>
#include <vector>

#include "ui/check_list.h"

namespace testing_support {

// A check list's item texts, first to last.
inline std::vector<std::string> Texts(const ui::CheckList& list) {
  std::vector<std::string> texts;
  for (const ui::CheckList::Item& item : list.items()) texts.push_back(item.text);
  return texts;
}

inline bool NoneMarked(const ui::CheckList& list) {
  for (const ui::CheckList::Item& item : list.items()) {
    if (item.checked) return false;
  }
  return true;
}

}  // namespace testing_support
