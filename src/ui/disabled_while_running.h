#pragma once

#include "ui/control.h"

namespace ui {

// Keeps a control disabled while a handler that lets messages through runs, so a click that
// arrives meanwhile cannot start a second run inside the first; then gives it back its state.
class DisabledWhileRunning {
 public:
  explicit DisabledWhileRunning(Control& control) : control_(control), was_(control.enabled()) {
    control_.setEnabled(false);
  }
  ~DisabledWhileRunning() { control_.setEnabled(was_); }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  Control& control_;
  bool was_;
};

}  // namespace ui
