#include "ui/pace.h"

#include <algorithm>

namespace ui {

namespace {

constexpr auto kInterval = std::chrono::milliseconds(15);
// The work between two turns is at least this many times what the last turn took.
constexpr int kWorkPerTurn = 6;
// A turn that ran a long handler of its own (a removal started during a scan, a box the user
// left open) says nothing of the next one: no wait is longer than this.
constexpr auto kLongestWait = std::chrono::milliseconds(100);

}  // namespace

bool Pace::Due() const {
  const Clock::duration since = Clock::now() - last_;
  return since >= kInterval && since >= kWorkPerTurn * took_;
}

void Pace::Done(Clock::time_point start) {
  last_ = Clock::now();
  took_ = std::min<Clock::duration>(last_ - start, kLongestWait / kWorkPerTurn);
}

Pace& ScreenPace() {
  static Pace pace;
  return pace;
}

}  // namespace ui
