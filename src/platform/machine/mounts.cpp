/*
 * Parses the kernel's mountinfo table into mount point, type and source, finds the mount holding a
 * path, and asks sysfs and the by-label links whether a device is removable and what its label is.
 * Points and sources are unescaped from the kernel's octal form, labels from udev's hex form.
 * DeviceFolders lets the sysfs and /dev folders be redirected.
 */
#include "platform/machine/mounts.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

namespace {

// Mount points escape blanks and backslashes as octal: "\040".
std::string Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash followed by exactly three octal digits becomes one byte, so "a\040b" gives "a
    // b"; any other backslash is kept as it is.
    if (text[i] == '\\') {
      int value = 0;
      bool octal = true;
      for (std::size_t j = 1; j <= 3; ++j) {
        if (i + j >= text.size() || text[i + j] < '0' || text[i + j] > '7') {
          octal = false;
          break;
        }
        value = value * 8 + (text[i + j] - '0');
      }
      if (octal) {
        result += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

std::string ReadFirstLine(const std::string& path) {
  // Empty when the file cannot be opened or is empty.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  // Resolves every link and dot component; nullopt when any part of the path is missing.
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// udev writes bytes that are unsafe in a file name as "\x20".
std::string UnescapeLabel(std::string_view name) {
  std::string label;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // "My\x20Disk" gives "My Disk"; the bounds check needs both hex digits present, otherwise the
    // backslash is kept.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      label += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      label += name[i];
    }
  }
  return label;
}

}  // namespace

std::vector<Mount> ParseMountInfo(std::string_view text) {
  std::vector<Mount> mounts;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    // Fields split on whitespace; blanks inside a field are octal-escaped, so each field stays one
    // word.
    for (std::string word; fields >> word;) words.push_back(word);
    // id parent major:minor root point options [optional...] - type source options
    std::size_t dash = 6;
    while (dash < words.size() && words[dash] != "-") ++dash;
    // The separator is searched from the seventh word, as optional fields follow the sixth; a line
    // with too few words or nothing after the separator is skipped. "36 35 98:0 /mnt1 /mnt/a rw
    // master:1 - ext3 /dev/root rw" gives point /mnt/a, type ext3, source /dev/root.
    if (words.size() < 5 || dash + 2 >= words.size()) continue;
    mounts.push_back({Unescape(words[4]), words[dash + 1], Unescape(words[dash + 2])});
  }
  return mounts;
}

std::vector<Mount> ReadMounts() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  // An unreadable table gives empty text and so no mounts.
  text << in.rdbuf();
  return ParseMountInfo(text.str());
}

std::optional<Mount> MountOf(const std::vector<Mount>& mounts, const std::string& path) {
  std::optional<Mount> best;
  for (const Mount& mount : mounts) {
    const std::string& point = mount.point;
    // "/" holds every path; otherwise the path must equal the point or continue it at a slash, so
    // /mnt/ab is not inside /mnt/a.
    bool inside = point == "/" || path == point ||
                  (path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
                   path[point.size()] == '/');
    // Later mounts on the same point hide earlier ones.
    if (inside && (!best || point.size() >= best->point.size())) best = mount;
  }
  return best;
}

bool IsRemovableDevice(const std::string& source, const DeviceFolders& folders) {
  // Only /dev/ paths qualify; the last name, "sdb1" for /dev/sdb1, is looked up in the block
  // folder and resolved to the device's real sysfs folder.
  if (source.rfind("/dev/", 0) != 0) return false;
  std::string name = source.substr(source.rfind('/') + 1);
  std::optional<std::string> resolved = RealPath(folders.block + "/" + name);
  if (!resolved) return false;
  std::string device = *resolved;
  // A partition's flag is its disk's.
  if (std::ifstream(device + "/partition")) device = device.substr(0, device.rfind('/'));
  // A missing flag file reads as empty, which gives false.
  return ReadFirstLine(device + "/removable") == "1";
}

std::string DeviceLabel(const std::string& source, const DeviceFolders& folders) {
  // Only absolute sources can be resolved; a label matches when its link resolves to the same real
  // path as the source.
  if (source.empty() || source.front() != '/') return {};
  std::optional<std::string> device = RealPath(source);
  if (!device) return {};
  const std::string& labels = folders.byLabel;
  // The folder is closed on every return by the unique_ptr's deleter.
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(labels.c_str()), ::closedir);
  if (!folder) return {};
  while (const dirent* entry = ::readdir(folder.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (RealPath(labels + "/" + name) == device) return UnescapeLabel(name);
  }
  return {};
}

}  // namespace platform
