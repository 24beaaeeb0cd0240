#pragma once

#include <chrono>

namespace ui {

// Paces something the screen needs between stretches of a long handler's work (delivering
// events, painting a status line): at most every few milliseconds, and never sooner than a few
// times as long as it last took, so it never comes to take most of the time, however costly it
// grows (painting a long list costs more than painting a short one).
class Pace {
 public:
  using Clock = std::chrono::steady_clock;

  // Whether it is time to do it again.
  bool Due() const;
  // It was done, from `start` until now.
  void Done(Clock::time_point start);

 private:
  Clock::time_point last_{};
  Clock::duration took_{};
};

// The pace of the program's one screen while a handler runs: delivering events and painting a
// status line at once both paint whatever is waiting, so they keep to one pace.
Pace& ScreenPace();

}  // namespace ui
