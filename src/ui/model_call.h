#pragma once

#include <functional>

namespace ui {

// Runs model code on behalf of a renderer's event. The model shows its handlers' errors itself;
// anything that still escapes (a renderer's call outside any handler) is shown here, so no
// exception ever reaches a toolkit's event loop or the system's code.
void CallModel(const std::function<void()>& action) noexcept;

}  // namespace ui
