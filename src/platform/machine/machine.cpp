#include "platform/machine/machine.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/machine/unix_file.h"
#include "platform/machine/unix_folder.h"
#include "platform/machine/windows_names.h"
#include "platform/text.h"

namespace platform {

namespace {

// lstat, so a link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` a typed name means (a mangled short name, or a name that differs only by
// case); the first found wins.
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name) {
  Descriptor opened = OpenUnixFolder(folder);
  // A folder that cannot be opened gives nullopt, which ToUnix takes as the point to stop looking
  // names up.
  if (!opened) return std::nullopt;
  std::optional<EntryName> found = FindNameIgnoringCase(opened.get(), name);
  if (!found) return std::nullopt;
  return std::move(found->unixName);
}

// Empty when the path or any link on the way cannot be resolved; callers then keep the unresolved
// path or skip the drive.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// Lexically tidies a Unix path: no "." or "..", no doubled or trailing slashes.
std::string TidyUnixPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Using <= takes the part after the last slash too. "/a/./b/../c/" yields "", "a", ".", "b",
  // "..", "c", "" and tidies to "/a/c". A ".." at the top pops nothing, and a relative path comes
  // out rooted.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string tidy;
  for (std::string_view part : parts) {
    tidy += '/';
    tidy += part;
  }
  return tidy.empty() ? "/" : tidy;
}

// The Windows form of a Unix path below the folder `top`: "\\" and each name as Windows shows
// it. Only a path holding a name Windows cannot spell needs its folders read.
std::string WindowsComponents(const std::string& top, std::string_view rest) {
  std::vector<std::string> names;
  // Empty names from doubled or trailing slashes are dropped.
  for (std::size_t start = 0; start < rest.size();) {
    std::size_t end = std::min(rest.find('/', start), rest.size());
    if (end > start) names.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  const bool plain = std::all_of(names.begin(), names.end(),
                                 [](const std::string& name) { return IsWindowsName(name); });
  // The top folder is opened only when some name fails IsWindowsName, so a plain path costs no
  // folder reads.
  Descriptor folder = plain ? Descriptor() : OpenUnixFolder(top);
  std::string windows;
  for (const std::string& name : names) {
    windows += '\\';
    windows += folder ? WindowsNameIn(folder.get(), name).value_or(name) : name;
    // Once a subfolder cannot be opened, the descriptor is empty and every later name is kept as
    // written.
    if (folder) folder = OpenSubfolder(folder.get(), name);
  }
  return windows;
}

}  // namespace

std::optional<WindowsPathParts> ParseWindowsPath(std::string_view path) {
  WindowsPathParts parts;
  constexpr std::string_view kUnix = "\\\\?\\unix";
  constexpr std::string_view kLong = "\\\\?\\";
  if (StartsWithNoCase(path, kUnix) &&
      (path.size() == kUnix.size() || path[kUnix.size()] == '\\' || path[kUnix.size()] == '/')) {
    parts.unmapped = true;
    path.remove_prefix(kUnix.size());
  } else {
    if (path.substr(0, kLong.size()) == kLong) path.remove_prefix(kLong.size());
    // UNC paths such as \\server\share have no letter and colon, so they give nullopt here.
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) {
      return std::nullopt;
    }
    parts.drive = ToLowerAscii(path[0]);
    path.remove_prefix(2);
  }
  std::size_t start = 0;
  // The same walk as TidyUnixPath with both separators: "C:\a\..\..\b" gives drive 'c' and
  // components ["b"].
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.components.empty()) parts.components.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.components.emplace_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// "/wine/" becomes "/wine", so dosdevices() is "/wine/dosdevices".
Machine::Machine(std::string prefix) : prefix_(std::move(prefix)) {
  while (prefix_.size() > 1 && prefix_.back() == '/') prefix_.pop_back();
}

std::optional<std::string> Machine::DriveFolder(char letter) const {
  std::string link = dosdevices() + "/" + ToLowerAscii(letter) + ":";
  char target[PATH_MAX];
  // One byte is held back because readlink does not terminate; the returned length bounds the
  // text.
  ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  if (length < 0) return std::nullopt;
  std::string folder(target, static_cast<std::size_t>(length));
  if (folder.empty()) return std::nullopt;
  // A relative target is relative to dosdevices: "../drive_c" becomes
  // "<prefix>/dosdevices/../drive_c", then tidies to "<prefix>/drive_c".
  if (folder.front() != '/') folder = dosdevices() + "/" + folder;
  folder = TidyUnixPath(folder);
  struct stat info {};
  // stat follows the target, so a target that dangles or is not a folder gives nullopt.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return folder;
}

std::vector<DriveMapping> Machine::Drives() const {
  std::vector<DriveMapping> drives;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::string link = dosdevices() + "/" + letter + ":";
    struct stat info {};
    // Only symbolic links count as drives; a dangling one is still listed, with an empty target.
    if (::lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) continue;
    drives.push_back({letter, DriveFolder(letter).value_or("")});
  }
  return drives;
}

std::optional<std::string> Machine::ToUnix(std::string_view windowsPath) const {
  std::optional<WindowsPathParts> parts = ParseWindowsPath(windowsPath);
  if (!parts) return std::nullopt;
  std::string path;
  if (parts->unmapped) {
    path = "";
  } else {
    std::optional<std::string> root = DriveFolder(parts->drive);
    if (!root) return std::nullopt;
    // A drive on "/" starts empty, so joining with "/" never doubles the slash.
    path = *root == "/" ? "" : *root;
  }
  bool lookingUp = true;
  for (const std::string& component : parts->components) {
    // A name Windows cannot spell names nothing, whatever the Unix folder holds.
    if (!IsWindowsName(component)) return std::nullopt;
    std::string candidate = path + "/" + component;
    // An exact match is tried first; the case-insensitive search runs only when it fails.
    if (lookingUp && !Exists(candidate)) {
      if (std::optional<std::string> found = FindNoCase(path.empty() ? "/" : path, component)) {
        candidate = path + "/" + *found;
      } else {
        lookingUp = false;  // nothing below a missing folder can exist
      }
    }
    path = std::move(candidate);
  }
  // A path with no components names the root itself.
  return path.empty() ? "/" : path;
}

std::string Machine::ToWindows(std::string_view unixPath) const {
  std::string path = TidyUnixPath(unixPath);
  // The resolved path is preferred, so a path reached through links maps by where it really lies.
  if (std::string real = RealPath(path); !real.empty()) path = real;
  char bestLetter = 0;
  std::size_t bestLength = 0;
  std::string bestRoot = "/";  // unmapped paths hang below the Unix root
  for (const DriveMapping& drive : Drives()) {
    if (drive.target.empty()) continue;
    std::string root = RealPath(drive.target);
    if (root.empty()) continue;
    // The slash check keeps "/home/ab" from counting as inside "/home/a". A root of "/" holds
    // every path.
    bool inside = root == "/" || path == root ||
                  (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                   path[root.size()] == '/');
    std::size_t length = root == "/" ? 0 : root.size();
    // A root of "/" counts as length 0, so any deeper drive beats it. Because the comparison is
    // strict, the first letter wins a tie.
    if (inside && (bestLetter == 0 || length > bestLength)) {
      bestLetter = drive.letter;
      bestLength = length;
      bestRoot = std::move(root);
    }
  }
  const std::string rest = WindowsComponents(bestRoot, std::string_view(path).substr(bestLength));
  if (bestLetter == 0) return "\\\\?\\unix" + rest;
  std::string windows = std::string(1, static_cast<char>(std::toupper(bestLetter))) + ":";
  // The drive's own folder leaves rest empty and gives "C:\".
  return windows + (rest.empty() ? "\\" : rest);
}

}  // namespace platform
