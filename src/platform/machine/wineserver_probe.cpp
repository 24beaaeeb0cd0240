/*
 * Tells whether a wineserver serves a Wine prefix. It builds the server folder name from the
 * prefix folder's device and inode, then tries each candidate parent folder in turn. The
 * candidates are the per-user /tmp/.wine-<uid> folder and, when the prefix's "wineserver" file
 * names one, that folder: as it stands when absolute, else under $TMPDIR and under /tmp. A
 * candidate counts only when its "socket" entry is a Unix socket and a connect to it succeeds.
 */
#include "platform/machine/wineserver_probe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/machine/host_files.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

bool Connects(const std::string& path) {
  Descriptor sock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (sock.get() < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit together with its terminating NUL, which the memcpy below copies too; a path
  // of exactly sizeof sun_path bytes is already refused.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int result;
  do {
    result = ::connect(sock.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  // A full backlog still means someone is listening.
  return result == 0 || errno == EAGAIN;
}

bool SomeoneListens(const std::string& folder) {
  std::string socket = folder + "/socket";
  struct stat info {};
  // lstat does not follow links, so a symbolic link named "socket" never counts, even when it
  // points at a live socket.
  if (::lstat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
  // The same size test as in Connects: a socket path that fits is connected to by name directly.
  if (socket.size() < sizeof(sockaddr_un::sun_path)) return Connects(socket);
  // Too long for a socket address: reach the folder through a descriptor of it.
  Descriptor opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (opened.get() < 0) return false;
  // The descriptor stays open until Connects returns, since the /proc path names the folder only
  // while it is open.
  return Connects("/proc/self/fd/" + std::to_string(opened.get()) + "/socket");
}

std::string Trimmed(std::string text) {
  while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::strchr(" \t", text[start])) ++start;
  return text.substr(start);
}

}  // namespace

bool WineserverServes(const std::string& prefix) {
  struct stat info {};
  if (::stat(prefix.c_str(), &info) != 0) return false;
  char name[64];
  // For example, device 0x803 and inode 0x1a2b give "server-803-1a2b"; 64 bytes hold two 64-bit
  // hex numbers and the fixed text.
  std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));

  std::vector<std::string> folders{"/tmp/.wine-" + std::to_string(::getuid())};
  FileContent pointer = ReadUnixFile(prefix + "/wineserver");
  std::string named = pointer.status == ReadStatus::Ok ? Trimmed(pointer.bytes) : std::string();
  // Trimmed removes only outer blanks and breaks, so a file whose text still holds a line break
  // names no folder at all.
  if (!named.empty() && named.find('\n') == std::string::npos) {
    if (named.front() == '/') {
      folders.push_back(named);
    } else {
      // A relative name is tried under $TMPDIR first, when that is set and not empty, and under
      // /tmp as well.
      if (const char* temporary = std::getenv("TMPDIR"); temporary && *temporary) {
        folders.push_back(std::string(temporary) + "/" + named);
      }
      folders.push_back("/tmp/" + named);
    }
  }
  for (const std::string& folder : folders) {
    if (SomeoneListens(folder + "/" + name)) return true;
  }
  return false;
}

std::string WineserverBusyMessage(const std::string& prefix) {
  return "Wine is running programs of the machine in " + prefix +
         ", so its registry cannot be changed now. Close the Windows programs of that prefix "
         "and try again.";
}

}  // namespace platform
