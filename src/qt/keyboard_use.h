#pragma once

#include <QWidget>

namespace qtui {

// Makes every control of a built window usable without a mouse: link labels and picture buttons
// take the focus with Tab and show it, and Space or Enter presses a focused button or link (a
// check box takes Space, as everywhere). The marked letters of captions work with Alt as Qt
// gives them. Call once the window's controls are made.
void AddKeyboardUse(QWidget& window);

}  // namespace qtui
