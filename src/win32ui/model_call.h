#pragma once

#include <functional>

namespace win32ui {

// Calls into the model from a window procedure: an error that escapes the model's own handlers
// (a renderer's call outside any handler) is shown in the error box rather than crossing the
// system's code, which cannot carry it.
void CallModel(const std::function<void()>& action) noexcept;

}  // namespace win32ui
