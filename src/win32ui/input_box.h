#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32ui/windows_api.h"

namespace win32ui {

// A modal dialog that asks for one line of text under a prompt, with OK and Cancel; nullopt when
// cancelled. As wide as its caption needs, as high as its prompt.
std::optional<std::string> ShowInputBox(HWND owner, std::string_view caption,
                                        std::string_view prompt, std::string_view defaultText);

}  // namespace win32ui
