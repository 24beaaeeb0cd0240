#pragma once

#include <string>

namespace testing_support {

// Lets a test mount file systems that nothing outside the test process sees: a mount namespace
// of its own (as root), or a user namespace holding one. False when the system allows neither;
// the test then skips. The namespace lasts as long as the process, one test case.
bool EnterPrivateMounts();

// A file system mounted for a test, unmounted when it goes out of scope.
class ScopedMount {
 public:
  // A fresh tmpfs at `at`.
  static ScopedMount Tmpfs(const std::string& at);
  // The folder `from` seen again at `at`.
  static ScopedMount Bind(const std::string& from, const std::string& at);

  ScopedMount(ScopedMount&& other) noexcept;
  ScopedMount& operator=(ScopedMount&&) = delete;
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  ~ScopedMount();

  bool mounted() const { return !at_.empty(); }

 private:
  explicit ScopedMount(std::string at) : at_(std::move(at)) {}
  std::string at_;  // empty when nothing is mounted
};

}  // namespace testing_support
