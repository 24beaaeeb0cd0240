#include "qt/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QTimer>
#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace qtui {

namespace {

// The pipe's write end, for the signal handler: an atomic that needs no lock is safe there.
std::atomic<int> requestPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteRequest(int) {
  const int saved = errno;
  const int fd = requestPipe.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 0;
    // A full pipe already holds a request that has not been heard yet.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (requestPipe.load() >= 0) throw std::logic_error("the termination signals are heard twice");
  int ends[2];
  // Without a pipe the signals keep their default: they end the program as before.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = platform::Descriptor(ends[0]);
  writeEnd_ = platform::Descriptor(ends[1]);
  notifier_.emplace(readEnd_.get(), QSocketNotifier::Read);
  QObject::connect(&*notifier_, &QSocketNotifier::activated, this, [this] { readRequests(); });
  requestPipe.store(writeEnd_.get());
  for (int number : kSignals) {
    struct sigaction current {};
    if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(number, &action, nullptr) == 0) previous_.emplace_back(number, current);
  }
}

TerminationSignals::~TerminationSignals() {
  for (const auto& [number, action] : previous_) ::sigaction(number, &action, nullptr);
  requestPipe.store(-1);
}

void TerminationSignals::setHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
  if (!waiting_ || !handler_) return;
  waiting_ = false;
  // From the event loop, as a signal's request would come.
  QTimer::singleShot(0, this, [this] {
    if (handler_) handler_();
  });
}

void TerminationSignals::readRequests() {
  char bytes[64];
  while (::read(readEnd_.get(), bytes, sizeof bytes) > 0) {
  }
  if (handler_) {
    handler_();
  } else {
    waiting_ = true;
  }
}

}  // namespace qtui
