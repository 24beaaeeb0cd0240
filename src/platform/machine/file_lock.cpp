#include "platform/machine/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// A wait for a lock in the kernel's queue, which a helper thread does: flock has no time limit.
struct LockWait {
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  bool taken = false;
  int error = 0;
  // The caller stopped waiting; a lock that comes later is let go at once.
  bool abandoned = false;
};

void WaitInQueue(const std::shared_ptr<LockWait>& wait, const Descriptor& file) {
  int result = 0;
  do {
    result = ::flock(file.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  const int error = errno;
  std::lock_guard<std::mutex> guard(wait->mutex);
  if (wait->abandoned && result == 0) ::flock(file.get(), LOCK_UN);
  wait->finished = true;
  wait->taken = result == 0;
  wait->error = error;
  wait->changed.notify_all();
}

}  // namespace

bool TakeLock(int fd, std::chrono::milliseconds wait) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK && errno != EINTR) return false;
  if (wait.count() <= 0) {
    errno = EWOULDBLOCK;
    return false;
  }
  // Waiting in the queue rather than asking again now and then lets writers take turns: one
  // that saves again at once does not keep the lock from one that has waited.
  Descriptor sameOpen(::dup(fd));
  if (!sameOpen) return false;
  auto shared = std::make_shared<LockWait>();
  std::thread waiter([shared, file = std::move(sameOpen)] { WaitInQueue(shared, file); });
  std::unique_lock<std::mutex> guard(shared->mutex);
  if (!shared->changed.wait_for(guard, wait, [&] { return shared->finished; })) {
    // The thread ends by itself once flock returns, letting go of what it took.
    shared->abandoned = true;
    guard.unlock();
    waiter.detach();
    errno = EWOULDBLOCK;
    return false;
  }
  const bool taken = shared->taken;
  const int error = shared->error;
  guard.unlock();
  waiter.join();
  errno = error;
  return taken;
}

FileLock::FileLock(Descriptor opened, std::chrono::milliseconds wait) {
  if (opened && TakeLock(opened.get(), wait)) opened_ = std::move(opened);
}

FileLock LockForSaving(const std::string& path, std::chrono::milliseconds wait) {
  return FileLock(OpenUnixFolder(FolderOf(path)), wait);
}

}  // namespace platform
