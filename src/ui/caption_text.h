#pragma once

#include <string>
#include <string_view>

namespace ui {

// A caption without its mnemonic marks, as assistive tools read it: "&Save" is "Save", "&&"
// is "&".
std::string WithoutMnemonics(std::string_view caption);

}  // namespace ui
