#include "platform/machine/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kMark = ".sparvane-";
constexpr std::size_t kRandomLength = 6;
// A cleaner may take a file between its making and its locking; another is made then.
constexpr int kAttempts = 8;

bool IsRandomCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<std::string> TemporaryNamesIn(int folder) {
  std::vector<std::string> names;
  ReadFolderEntriesAfresh(folder, [&](std::string_view name, unsigned char) {
    if (IsTemporaryFileName(name)) names.emplace_back(name);
    return true;
  });
  return names;
}

// Whether the entry `name` of `folder` is a leftover: a regular file of the user's that no
// writer holds. `opened` then holds it open and locked.
bool IsLeftover(int folder, const std::string& name, Descriptor& opened) {
  struct stat entry {};
  if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) {
    return false;
  }
  opened = Descriptor(
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat held {};
  if (!opened || ::fstat(opened.get(), &held) != 0 || !SameFile(held, entry)) return false;
  if (::flock(opened.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Still the same file under that name, now that no writer can take it.
  struct stat again {};
  return ::fstatat(folder, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(again, held);
}

}  // namespace

Descriptor MakeTemporaryFileBeside(const std::string& target, std::string& path) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path = folder + "/." + name + std::string(kMark) + std::string(kRandomLength, 'X');
    Descriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (!file) return file;
    // Nobody but a cleaner locks a file this new, and a cleaner holds it only to remove it.
    // Where the file system has no locks, no cleaner can take the file either.
    while (::flock(file.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || info.st_nlink > 0) return file;
  }
  errno = EEXIST;
  return Descriptor();
}

bool IsTemporaryFileName(std::string_view name) {
  // "." + at least one character of the name + the mark + the random part.
  if (name.size() < 2 + kMark.size() + kRandomLength || name.front() != '.') return false;
  std::string_view random = name.substr(name.size() - kRandomLength);
  for (char c : random) {
    if (!IsRandomCharacter(c)) return false;
  }
  return name.substr(name.size() - kRandomLength - kMark.size(), kMark.size()) == kMark;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
  Descriptor opened = OpenUnixFolder(folder);
  if (!opened) return 0;
  int removed = 0;
  for (const std::string& name : TemporaryNamesIn(opened.get())) {
    Descriptor file;
    if (IsLeftover(opened.get(), name, file) && ::unlinkat(opened.get(), name.c_str(), 0) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace platform
