#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// An open Unix file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }
  void Reset();
  // Closes now and tells whether the close succeeded: it reports late write errors.
  bool Close();

 private:
  int fd_ = -1;
};

// A folder by Unix path; links in the path are followed.
Descriptor OpenUnixFolder(const std::string& path);
// The subfolder of an open folder that has exactly this name, never through a link.
Descriptor OpenSubfolder(int parent, const std::string& name);
// The folder `top` (links in its path followed, as a drive's folder is reached through its
// link), then each of `names` below it in turn with OpenSubfolder. Invalid when a step fails;
// errno tells why.
Descriptor OpenFolderBelow(const std::string& top, std::span<const std::string> names);

// Reads the entries of an open folder but "." and "..", in the file system's order, with their
// types as the folder gives them (DT_DIR, DT_LNK, DT_UNKNOWN ...), until `each` returns false.
// The descriptor's own position is used, from the start, so nothing else may read through it
// meanwhile. False when the folder cannot be read. `rewind` false spares the seek on a
// descriptor nothing has read yet. Names end in a NUL just past their view.
using FolderEntryVisitor = std::function<bool(std::string_view name, unsigned char type)>;
bool ReadFolderEntries(int folder, const FolderEntryVisitor& each, bool rewind = true);
// The same through a reading of its own, which may go on while another reading of the folder is
// under way.
bool ReadFolderEntriesAfresh(int folder, const FolderEntryVisitor& each);

// The subfolder of an open folder that has exactly this name, never through a link and never
// into a file system mounted there. Invalid when that fails; errno tells why (EXDEV: a mount).
Descriptor OpenSubfolderOnSameMount(int parent, const std::string& name);

// Writes all the bytes, going on after interruptions.
bool WriteAll(int fd, std::string_view bytes);
// The folder part of a Unix path ("/a/b" -> "/a", "b" -> ".").
std::string FolderOf(const std::string& path);

}  // namespace platform
