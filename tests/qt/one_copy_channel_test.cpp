/*
 * Tests the channel through which a second copy asks a running copy to show its window.
 * OneCopyChannel listens on a named channel and calls its callback for each request.
 * AskRunningCopyToShow blocks while it waits, so the tests run it on another thread through
 * std::async. Meanwhile AnswerOf keeps the main thread processing Qt events so the listener can
 * answer. LeaveStaleSocket leaves a dead socket file at the channel's path.
 */
#include "qt/one_copy_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "qt/main_window_view.h"
#include "qt_app.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

// A channel name no other test program uses.
std::string TestChannel(const char* purpose) {
  // The process id keeps names apart across test programs that run at the same time, and the
  // purpose keeps them apart within one program.
  return "sparvane-test-" + std::to_string(::getpid()) + "-" + purpose;
}

// The socket file a copy that crashed while listening leaves behind: bound, then abandoned.
void LeaveStaleSocket(const std::string& channel) {
  const std::string path = (QDir::tempPath() + "/" + QString::fromStdString(channel)).toStdString();
  // The socket is bound, which creates the file, and then closed without listening, so any
  // connection to it fails. The zeroed address and the copy limit keep the path terminated.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Runs Qt's events until `asked` has its answer; the asking copy waits on its own thread.
bool AnswerOf(std::future<bool>& asked) {
  // There is no time limit here; the wait relies on the asking call ending within its own timeout.
  while (asked.wait_for(0ms) != std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return asked.get();
}

class OneCopyChannelTest : public qt_testing::QtTest {
 protected:
  OneCopyChannelTest() { machine.start(); }
  testing_support::TestMachine machine;
};

TEST_F(OneCopyChannelTest, ASecondCopyBringsTheWindowBackFromTheTray) {
  qtui::MainWindowView window(machine.form(), qtui::MainWindowOptions{{}, true});
  window.findChild<QAbstractButton*>("ibMiniToTray")->click();
  ASSERT_FALSE(window.isVisible());

  const std::string channel = TestChannel("tray");
  // The stale file is made first, so the listener has to take over the leftover path.
  LeaveStaleSocket(channel);
  qtui::OneCopyChannel requests(channel, [&window] { window.showOnRequest(); });
  ASSERT_TRUE(requests.listening());

  std::future<bool> asked =
      std::async(std::launch::async, [&] { return qtui::AskRunningCopyToShow(channel, 5s); });
  EXPECT_TRUE(AnswerOf(asked));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(machine.form().Form1.state(), ui::WindowState::Normal);
  EXPECT_TRUE(machine.form().Form1.taskbarButton());
}

TEST_F(OneCopyChannelTest, AMinimizedWindowIsRestoredAndOnlyTheRequestShowsIt) {
  qtui::MainWindowView window(machine.form(), qtui::MainWindowOptions{{}, true});
  machine.form().Form1.minimize();
  const std::string channel = TestChannel("minimized");
  qtui::OneCopyChannel requests(channel, [&window] { window.showOnRequest(); });

  // Something else on the channel is not a request.
  QLocalSocket stranger;
  stranger.connectToServer(QString::fromStdString(channel));
  ASSERT_TRUE(stranger.waitForConnected(1000));
  stranger.write("hello\n");
  stranger.flush();
  // The stranger gets up to 100 rounds of 10 ms to be disconnected by the channel.
  for (int i = 0; i < 100 && stranger.state() == QLocalSocket::ConnectedState; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_EQ(stranger.state(), QLocalSocket::UnconnectedState);  // sent away unanswered
  EXPECT_EQ(stranger.readAll(), "");
  // A message that is not a request does not restore the window.
  EXPECT_EQ(machine.form().Form1.state(), ui::WindowState::Minimized);

  std::future<bool> asked =
      std::async(std::launch::async, [&] { return qtui::AskRunningCopyToShow(channel, 5s); });
  EXPECT_TRUE(AnswerOf(asked));
  EXPECT_EQ(machine.form().Form1.state(), ui::WindowState::Normal);
  EXPECT_FALSE(window.isMinimized());
}

TEST_F(OneCopyChannelTest, NobodyListeningGoesUnheardWithinTheWait) {
  const std::string channel = TestChannel("nobody");
  LeaveStaleSocket(channel);
  const auto start = std::chrono::steady_clock::now();
  // With nobody listening, the ask returns false instead of waiting out the whole time limit.
  EXPECT_FALSE(qtui::AskRunningCopyToShow(channel, 300ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // The leftover socket file is removed so that it does not remain after the test.
  QLocalServer::removeServer(QString::fromStdString(channel));
}

}  // namespace
