/*
 * Runs Qt's pending events only when the screen pace is due, and reports when the round started so
 * the pace can time it.
 */
#include "qt/qt_pump.h"

#include <QCoreApplication>

namespace qtui {

void QtPump::ProcessMessages() {
  Pace& pace = ScreenPace();
  if (!pace.Due()) return;
  const Pace::Clock::time_point start = Pace::Clock::now();
  QCoreApplication::processEvents();
  pace.Done(start);
}

}  // namespace qtui
