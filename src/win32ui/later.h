#pragma once

#include <functional>

namespace win32ui {

// Runs `call` once the message now being handled, and the handler it runs, are done: a menu's
// chosen item then runs as a handler of its own, as a click does.
void RunLater(std::function<void()> call);

}  // namespace win32ui
