/*
 * A local-socket handshake between copies of the program. The listening copy's OneCopyChannel
 * answers a "show" line by running its callback and replying "shown", closing each connection
 * after one line. A later copy's AskRunningCopyToShow connects, sends the request and checks the
 * reply, all within one deadline.
 */
#include "qt/one_copy_channel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace qtui {

namespace {

constexpr char kShow[] = "show\n";
constexpr char kShown[] = "shown\n";
// A request is one short line; nothing longer is read.
constexpr qint64 kLongestLine = 64;

}  // namespace

OneCopyChannel::OneCopyChannel(const std::string& channel, std::function<void()> show,
                               QObject* parent)
    : QObject(parent), show_(std::move(show)) {
  const QString name = QString::fromStdString(channel);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // Clears a stale socket a crashed copy left; if listen still fails, no handler is connected and
  // listening() is false.
  QLocalServer::removeServer(name);
  if (!server_.listen(name)) return;
  QObject::connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      peer->setReadBufferSize(kLongestLine);
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] { answer(*peer); });
    }
  });
}

void OneCopyChannel::answer(QLocalSocket& peer) {
  // Waits for a whole line, or stops waiting once kLongestLine bytes are in without one.
  if (!peer.canReadLine() && peer.bytesAvailable() < kLongestLine) return;
  if (peer.readLine(kLongestLine) == kShow) {
    if (show_) show_();
    peer.write(kShown);
  }
  // Every request ends its connection, whether it matched or not.
  peer.disconnectFromServer();
}

bool AskRunningCopyToShow(const std::string& channel, std::chrono::milliseconds wait) {
  const QString name = QString::fromStdString(channel);
  QDeadlineTimer deadline(wait);
  QLocalSocket socket;
  // Retries every 100 ms at most until the deadline, since the other copy may not be listening
  // yet.
  for (;;) {
    socket.abort();
    socket.connectToServer(name);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(static_cast<unsigned long>(qMin<qint64>(100, deadline.remainingTime())));
  }
  socket.write(kShow);
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
  }
  return socket.readLine(kLongestLine) == kShown;
}

}  // namespace qtui
