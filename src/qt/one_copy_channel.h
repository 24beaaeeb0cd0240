#pragma once

#include <QLocalServer>
#include <QObject>
#include <chrono>
#include <functional>
#include <string>

namespace qtui {

// The channel between copies of the program on one machine: a local socket, for the user
// alone, named after the machine (platform::OneCopyLock::channel). The machine's copy listens
// on it; a copy started after it asks it to show its main window, then ends.
class OneCopyChannel : public QObject {
 public:
  // Listens on `channel`, running `show` for every request. A socket a crashed copy left
  // behind is taken over: the caller holds the machine's lock, so nobody else listens there.
  OneCopyChannel(const std::string& channel, std::function<void()> show, QObject* parent = nullptr);

  bool listening() const { return server_.isListening(); }

 private:
  void answer(QLocalSocket& peer);

  std::function<void()> show_;
  QLocalServer server_;
};

// Asks the copy listening on `channel` to show its main window, trying for at most `wait`
// (that copy may still be starting). Whether it answered that it did.
bool AskRunningCopyToShow(const std::string& channel, std::chrono::milliseconds wait);

}  // namespace qtui
