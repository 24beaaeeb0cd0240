#include "qt/termination_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>

#include "qt_app.h"

namespace {

// Runs Qt's events until `done` holds or two seconds have gone.
template <typename Condition>
bool RunEventsUntil(Condition done) {
  QDeadlineTimer deadline(2000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

void (*HandlerOf(int number))(int) {
  struct sigaction action {};
  ::sigaction(number, nullptr, &action);
  return action.sa_handler;
}

class TerminationSignalsTest : public qt_testing::QtTest {};

TEST_F(TerminationSignalsTest, EachSignalBecomesARequestOnTheEventLoop) {
  // As the program starts when nothing ignores them.
  for (int number : qtui::TerminationSignals::kSignals) std::signal(number, SIG_DFL);
  {
    qtui::TerminationSignals signals;
    int requests = 0;
    signals.setHandler([&requests] { ++requests; });
    for (int number : qtui::TerminationSignals::kSignals) {
      SCOPED_TRACE(number);
      const int before = requests;
      ASSERT_EQ(::raise(number), 0);
      EXPECT_EQ(requests, before);  // nothing runs inside the signal handler
      EXPECT_TRUE(RunEventsUntil([&] { return requests == before + 1; }));
    }
  }
  // Gone, the signals end the program again as they did before.
  for (int number : qtui::TerminationSignals::kSignals) EXPECT_EQ(HandlerOf(number), SIG_DFL);
}

TEST_F(TerminationSignalsTest, ARequestBeforeTheHandlerWaitsForIt) {
  qtui::TerminationSignals signals;
  ASSERT_EQ(::raise(SIGTERM), 0);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  int requests = 0;
  signals.setHandler([&requests] { ++requests; });
  EXPECT_EQ(requests, 0);  // from the event loop, not from inside setHandler
  EXPECT_TRUE(RunEventsUntil([&] { return requests == 1; }));
}

// nohup and a shell's background jobs start a program with some signals ignored.
TEST_F(TerminationSignalsTest, ASignalIgnoredAtTheStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  {
    qtui::TerminationSignals signals;
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
