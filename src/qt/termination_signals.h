#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/machine/unix_file.h"

namespace qtui {

// SIGTERM, SIGINT and SIGHUP as requests to end the program, heard on the user-interface
// thread: the signal handler only writes a byte into a pipe, which a socket notifier reads when
// the event loop runs. A signal the program was started with ignored (nohup, a shell's
// background job) stays ignored. One exists at a time; the signals' former handling comes back
// when it goes.
class TerminationSignals : public QObject {
 public:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // What a request does, run from the event loop once for the signals that came since it last
  // ran. Signals that came before there was one wait for it.
  void setHandler(std::function<void()> handler);

 private:
  void readRequests();

  platform::Descriptor readEnd_;
  platform::Descriptor writeEnd_;
  std::optional<QSocketNotifier> notifier_;
  std::vector<std::pair<int, struct sigaction>> previous_;
  std::function<void()> handler_;
  bool waiting_ = false;
};

}  // namespace qtui
