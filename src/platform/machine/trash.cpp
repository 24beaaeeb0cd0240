#include "platform/machine/trash.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include "platform/machine/machine_setup.h"
#include "platform/machine/mount_identity.h"
#include "platform/machine/mounts.h"
#include "platform/machine/unix_file.h"

namespace platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr int kMostNameTries = 10000;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// A Unix path's folder and last name; trailing slashes do not count.
std::pair<std::string, std::string> SplitPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != "..";
}

// A folder by path, opened from the root (or the working folder) name by name, never through a
// link.
Descriptor OpenFolderWithoutLinks(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return OpenFolderBelow(path.starts_with('/') ? "/" : ".", names);
}

// The path of an open folder, as the system resolved it.
std::optional<std::string> PathOf(int folder) {
  char path[PATH_MAX];
  ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), path, sizeof path - 1);
  if (length <= 0 || path[0] != '/') return std::nullopt;
  return std::string(path, static_cast<std::size_t>(length));
}

std::optional<std::string> RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

// Whether a canonical path is the folder or lies below it.
bool Contains(const std::string& folder, const std::string& path) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string WithError(const std::string& text) {
  return text + ": " + std::strerror(errno);
}

std::optional<std::vector<std::string>> ListNames(int folder) {
  std::vector<std::string> names;
  const bool read = ReadFolderEntriesAfresh(folder, [&](std::string_view name, unsigned char) {
    names.emplace_back(name);
    return true;
  });
  if (!read) return std::nullopt;
  return names;
}

// chmod of the folder an O_PATH descriptor holds, which fchmod refuses.
bool ChangeMode(int pathFd, mode_t mode) {
  return ::chmod(("/proc/self/fd/" + std::to_string(pathFd)).c_str(), mode) == 0;
}

// Lets the owner list, enter and delete in an open folder.
void OpenUp(int folder) {
  struct stat info {};
  if (::fstat(folder, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmod(folder, (info.st_mode & 07777) | S_IRWXU);
  }
}

// Removes one entry of an open folder: a folder bottom-up, anything else (a link too) as itself.
bool RemoveEntry(int parent, const std::string& name, const MountIdentity& mount) {
  Descriptor path(::openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!path) {
    if (errno == ENOENT) return true;
    if (errno != ENOTDIR && errno != ELOOP) return false;
    return ::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
  }
  // Something mounted here belongs to another file system, not to the tree.
  if (MountIdentityOf(path.get()) != mount) return false;
  struct stat info {};
  if (::fstat(path.get(), &info) != 0) return false;
  const mode_t mode = info.st_mode & 07777;
  const bool openedUp = (mode & S_IRWXU) != S_IRWXU && ChangeMode(path.get(), mode | S_IRWXU);

  Descriptor folder(::openat(path.get(), ".", kFolderFlags));
  if (!folder) {
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
    if (openedUp) ChangeMode(path.get(), mode);
    return false;
  }
  path.Reset();  // one descriptor a level, however deep the tree
  if (std::optional<std::vector<std::string>> names = ListNames(folder.get())) {
    for (const std::string& child : *names) RemoveEntry(folder.get(), child, mount);
  }
  if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
  if (openedUp) ::fchmod(folder.get(), mode);
  return false;
}

std::vector<Mount> ReadMountTable(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return ParseMountInfo(text.str());
}

// Kernel file systems where nobody keeps a trash; looking into autofs would even mount things.
bool HoldsNoTrash(std::string_view type) {
  static constexpr std::string_view kTypes[] = {
      "autofs", "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs",
      "devpts", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",
      "pstore", "rpc_pipefs",  "securityfs", "selinuxfs", "sysfs",   "tracefs"};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

std::optional<std::string> TopOf(const std::string& canonical, dev_t device,
                                 const std::vector<Mount>& mounts) {
  const std::string* best = nullptr;
  for (const Mount& mount : mounts) {
    if (mount.point.empty() || !Contains(mount.point, canonical)) continue;
    if (best && mount.point.size() <= best->size()) continue;
    struct stat info {};
    if (::stat(mount.point.c_str(), &info) != 0 || info.st_dev != device) continue;
    best = &mount.point;
  }
  if (!best) return std::nullopt;
  return *best;
}

// The path to compare mounts by: the folder resolved, the last name kept (a link is itself).
std::optional<std::string> CanonicalPath(const std::string& path) {
  auto [folder, name] = SplitPath(path);
  if (!IsPlainName(name)) return RealPath(path);
  std::optional<std::string> real = RealPath(folder);
  if (!real) return std::nullopt;
  return Join(*real, name);
}

std::string NearestExisting(std::string path) {
  struct stat info {};
  while (::stat(path.c_str(), &info) != 0 && path != "/" && path != ".") {
    path = SplitPath(path).first;
  }
  return path;
}

// A folder of the user's own: not a link, owned by the user; created when asked and possible.
Descriptor OpenOwnFolder(int parent, const std::string& name, uid_t uid, bool create) {
  const bool made = create && uid == ::geteuid() && ::mkdirat(parent, name.c_str(), 0700) == 0;
  Descriptor folder = OpenSubfolder(parent, name);
  struct stat info {};
  if (!folder || ::fstat(folder.get(), &info) != 0 || info.st_uid != uid) return {};
  if (made) ::fchmod(folder.get(), 0700);
  return folder;
}

// The administrator's shared .Trash of a volume counts only as a real folder with the sticky bit.
Descriptor OpenSharedTrash(int top) {
  Descriptor shared = OpenSubfolder(top, ".Trash");
  struct stat info {};
  if (!shared || ::fstat(shared.get(), &info) != 0 || (info.st_mode & S_ISVTX) == 0) return {};
  return shared;
}

struct OpenTrash {
  Descriptor folder;
  std::string path;
};

OpenTrash OpenVolumeTrash(const std::string& top, uid_t uid) {
  Descriptor topFolder = OpenUnixFolder(top);
  if (!topFolder) return {};
  const std::string id = std::to_string(uid);
  if (Descriptor shared = OpenSharedTrash(topFolder.get())) {
    if (Descriptor own = OpenOwnFolder(shared.get(), id, uid, true)) {
      return {std::move(own), Join(top, ".Trash/" + id)};
    }
  }
  const std::string own = ".Trash-" + id;
  if (Descriptor folder = OpenOwnFolder(topFolder.get(), own, uid, true)) {
    return {std::move(folder), Join(top, own)};
  }
  return {};
}

OpenTrash OpenHomeTrash(const TrashPlace& place) {
  const std::string path = place.homeTrash();
  if (path.empty()) return {};
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  auto [folder, name] = SplitPath(path);
  ::mkdir(path.c_str(), 0700);
  Descriptor parent = OpenUnixFolder(folder);
  if (!parent) return {};
  return {OpenSubfolder(parent.get(), name), path};
}

Descriptor OpenTrashPart(int trash, const char* name) {
  ::mkdirat(trash, name, 0700);
  return OpenSubfolder(trash, name);
}

std::string DeletionDate(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The name an item gets in the trash leaves room for a number and ".trashinfo" within one file
// name; the info's Path keeps the whole original name.
std::string TrashStem(const std::string& name) {
  constexpr std::size_t kLongest = NAME_MAX - (sizeof ".trashinfo" - 1) - 8;
  if (name.size() <= kLongest) return name;
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// The name an item gets in a trash that already holds `number - 1` items of that name.
std::string NumberedName(const std::string& stem, int number) {
  return number == 1 ? stem : stem + "." + std::to_string(number);
}

// The number to try first for a name: the first whose info file is free, where the numbers
// below it are taken. Trying every number from 1 would cost the square of their count when many
// items of one name (every "New Folder" a user removed) go to one trash, so it is found by
// doubling and halving. A gap, or a name taken meanwhile, is passed over by the claim after.
int FirstFreeNumber(int info, const std::string& stem) {
  auto taken = [&](int number) {
    struct stat entry {};
    const std::string infoName = NumberedName(stem, number) + ".trashinfo";
    return ::fstatat(info, infoName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
  };
  if (!taken(1)) return 1;
  int low = 1;  // taken
  int high = 2;
  while (taken(high)) {
    low = high;
    if (high > INT_MAX / 4) return high;
    high *= 2;
  }
  // low is taken, high is free: the first free number after low lies in between.
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (taken(middle) ? low : high) = middle;
  }
  return high;
}

bool MoveWithoutReplacing(int fromFolder, const std::string& from, int toFolder,
                          const std::string& to) {
  if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: the name was free a moment ago.
  return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0;
}

TrashOutcome Refused(std::string reason) {
  TrashOutcome outcome;
  outcome.reason = std::move(reason);
  return outcome;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// files/ or info/ of a trash being emptied; anything else of that name (a link) goes as itself.
Descriptor OpenPartToEmpty(int trash, const char* name, const MountIdentity& mount, bool& empty) {
  Descriptor part = OpenSubfolder(trash, name);
  if (!part) {
    if (errno == ENOTDIR || errno == ELOOP) {
      if (!RemoveEntry(trash, name, mount)) empty = false;
    } else if (errno != ENOENT) {
      empty = false;
    }
    return {};
  }
  if (MountIdentityOf(part.get()) != mount) {
    empty = false;
    return {};
  }
  OpenUp(part.get());
  return part;
}

}  // namespace

TrashPlace TrashPlaceFor(std::string_view home, std::string_view xdgDataHome, uid_t uid) {
  TrashPlace place;
  place.uid = uid;
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
    place.dataHome = xdgDataHome;
  } else if (!home.empty() && home.front() == '/') {
    place.dataHome = std::string(home) + "/.local/share";
  }
  while (place.dataHome.size() > 1 && place.dataHome.back() == '/') place.dataHome.pop_back();
  return place;
}

TrashPlace TrashPlaceFromEnvironment() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  return TrashPlaceFor(HomeFolder(), dataHome ? dataHome : "", ::getuid());
}

std::string EncodeTrashPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || std::strchr("-_.~/", byte) != nullptr;
    if (plain && byte != 0) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::optional<std::string> VolumeTopDirectory(const std::string& path,
                                              const std::string& mountTable) {
  std::optional<std::string> canonical = CanonicalPath(path);
  struct stat info {};
  if (!canonical || ::lstat(canonical->c_str(), &info) != 0) return std::nullopt;
  return TopOf(*canonical, info.st_dev, ReadMountTable(mountTable));
}

namespace {

// Puts an entry of an open folder into the trash of its file system: claims a name there with
// the info of the entry, then lets `put` place the entry under that name in files/. `put` gives
// false with errno set when it could not; EEXIST tries the next name.
using TrashPlacing = std::function<bool(int files, const std::string& candidate)>;
TrashOutcome IntoTrash(int folder, const std::string& name, const TrashPlace& place,
                       const TrashPlacing& put) {
  if (!IsPlainName(name)) return Refused("not a file or folder: " + name);
  std::optional<std::string> folderPath = PathOf(folder);
  if (!folderPath) return Refused(WithError("cannot tell where the folder of " + name + " is"));
  const std::string canonical = Join(*folderPath, name);
  struct stat item {};
  if (::fstatat(folder, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
    return Refused(WithError("cannot find " + canonical));
  }

  const std::vector<Mount> mounts = ReadMountTable(place.mountTable);
  const std::optional<std::string> top = TopOf(canonical, item.st_dev, mounts);
  if (top && *top == canonical) return Refused("a mount point stays where it is: " + canonical);

  // The home trash takes what is on its own mount; anything else goes to its volume's trash,
  // since only a rename keeps the trash a move and never a copy.
  bool toHomeTrash = false;
  if (!place.homeTrash().empty()) {
    std::optional<std::string> anchor = RealPath(NearestExisting(place.homeTrash()));
    struct stat home {};
    toHomeTrash = anchor && ::stat(anchor->c_str(), &home) == 0 && home.st_dev == item.st_dev &&
                  TopOf(*anchor, home.st_dev, mounts) == top;
  }
  OpenTrash trash;
  std::string original;  // what Path= records
  if (toHomeTrash) {
    trash = OpenHomeTrash(place);
    original = canonical;
  } else {
    if (!top) return Refused("no mount holds " + canonical);
    trash = OpenVolumeTrash(*top, place.uid);
    original = canonical.substr(*top == "/" ? 1 : top->size() + 1);
  }
  if (!trash.folder) return Refused("no trash of the user can take " + canonical);
  if (std::optional<std::string> realTrash = RealPath(trash.path);
      realTrash && Contains(*realTrash, canonical)) {
    return Refused(canonical + " is in the trash already");
  }
  Descriptor files = OpenTrashPart(trash.folder.get(), "files");
  Descriptor info = OpenTrashPart(trash.folder.get(), "info");
  if (!files || !info) return Refused(WithError("cannot use " + trash.path));

  const std::string text = "[Trash Info]\nPath=" + EncodeTrashPath(original) +
                           "\nDeletionDate=" + DeletionDate(std::time(nullptr)) + "\n";
  const std::string stem = TrashStem(name);
  for (int tries = 0, number = FirstFreeNumber(info.get(), stem); tries < kMostNameTries;
       ++tries, ++number) {
    const std::string candidate = NumberedName(stem, number);
    const std::string infoName = candidate + ".trashinfo";
    // The info file claims the name first, so two deletions never pick the same one.
    Descriptor infoFile(::openat(info.get(), infoName.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!infoFile) {
      if (errno == EEXIST) continue;
      return Refused(WithError("cannot write " + Join(trash.path, "info/" + infoName)));
    }
    auto withdraw = [&] { ::unlinkat(info.get(), infoName.c_str(), 0); };
    struct stat taken {};
    if (::fstatat(files.get(), candidate.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
      withdraw();  // an item left without its info keeps its name
      continue;
    }
    if (!WriteAll(infoFile.get(), text)) {
      std::string reason = WithError("cannot write " + Join(trash.path, "info/" + infoName));
      withdraw();
      return Refused(std::move(reason));
    }
    infoFile.Reset();
    if (put(files.get(), candidate)) {
      TrashOutcome outcome;
      outcome.moved = true;
      outcome.trashFolder = trash.path;
      outcome.name = candidate;
      return outcome;
    }
    const int error = errno;
    withdraw();
    if (error == EEXIST) continue;
    errno = error;
    return Refused(WithError("cannot put " + canonical + " into " + trash.path));
  }
  return Refused("no free name in " + trash.path);
}

}  // namespace

TrashOutcome MoveToTrash(int folder, const std::string& name, const TrashPlace& place) {
  return IntoTrash(folder, name, place, [&](int files, const std::string& candidate) {
    return MoveWithoutReplacing(folder, name, files, candidate);
  });
}

namespace {

// The folders of a tree that holds nothing else, with what makes each what it is.
struct EmptyTree {
  struct stat info {};
  std::vector<std::pair<std::string, std::string>> attributes;  // user.* extended attributes
  std::vector<std::pair<std::string, EmptyTree>> subfolders;
};

std::vector<std::pair<std::string, std::string>> UserAttributes(int fd) {
  std::vector<std::pair<std::string, std::string>> attributes;
  char names[4096];
  const ssize_t length = ::flistxattr(fd, names, sizeof names);
  for (ssize_t at = 0; at < length;) {
    const std::string name(names + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    if (!name.starts_with("user.")) continue;
    char value[4096];
    const ssize_t size = ::fgetxattr(fd, name.c_str(), value, sizeof value);
    if (size >= 0)
      attributes.emplace_back(name, std::string(value, static_cast<std::size_t>(size)));
  }
  return attributes;
}

// The tree of an open folder that holds nothing but readable folders on its own mount; nullopt
// when it holds anything else.
std::optional<EmptyTree> ReadEmptyTree(int folder, const MountIdentity& mount) {
  EmptyTree tree;
  if (::fstat(folder, &tree.info) != 0) return std::nullopt;
  tree.attributes = UserAttributes(folder);
  std::optional<std::vector<std::string>> names = ListNames(folder);
  if (!names) return std::nullopt;
  for (const std::string& name : *names) {
    Descriptor sub = OpenSubfolder(folder, name);
    if (!sub || MountIdentityOf(sub.get()) != mount) return std::nullopt;
    std::optional<EmptyTree> subTree = ReadEmptyTree(sub.get(), mount);
    if (!subTree) return std::nullopt;
    tree.subfolders.emplace_back(name, std::move(*subTree));
  }
  return tree;
}

// Makes the folder `name` of `parent` as the tree describes, its own things set once its
// subfolders are made; false, errno set, when a folder of it cannot be made.
bool MakeTree(int parent, const std::string& name, const EmptyTree& tree) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0) return false;
  Descriptor folder = OpenSubfolder(parent, name);
  if (!folder) return false;
  bool made = true;
  for (const auto& [subName, sub] : tree.subfolders) {
    made = made && MakeTree(folder.get(), subName, sub);
  }
  const int error = errno;
  for (const auto& [attribute, value] : tree.attributes) {
    ::fsetxattr(folder.get(), attribute.c_str(), value.data(), value.size(), 0);
  }
  ::fchmod(folder.get(), tree.info.st_mode & 07777);
  const timespec times[2] = {tree.info.st_atim, tree.info.st_mtim};
  ::futimens(folder.get(), times);
  errno = error;
  return made;
}

// Removes the folder `name` of `parent`, which held the tree, from the bottom up. The system
// refuses to remove a folder that holds anything, and one removed can no longer be written
// into, so whatever came in meanwhile stops the removal: the folders removed by then are made
// again, and the tree stays as it was with what came.
bool RemoveEmptyTree(int parent, const std::string& name, const EmptyTree& tree) {
  Descriptor folder = OpenSubfolder(parent, name);
  if (!folder) return false;
  std::size_t removed = 0;
  while (removed < tree.subfolders.size() &&
         RemoveEmptyTree(folder.get(), tree.subfolders[removed].first,
                         tree.subfolders[removed].second)) {
    ++removed;
  }
  if (removed == tree.subfolders.size() && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0) {
    return true;
  }
  for (std::size_t i = 0; i < removed; ++i) {
    MakeTree(folder.get(), tree.subfolders[i].first, tree.subfolders[i].second);
  }
  const timespec times[2] = {tree.info.st_atim, tree.info.st_mtim};
  ::futimens(folder.get(), times);
  return false;
}

}  // namespace

TrashOutcome RecycleEmptyTree(int folder, const std::string& name, const TrashPlace& place) {
  std::optional<EmptyTree> tree;
  {
    Descriptor top = IsPlainName(name) ? OpenSubfolder(folder, name) : Descriptor();
    std::optional<MountIdentity> mount = top ? MountIdentityOf(top.get()) : std::nullopt;
    if (!mount || mount != MountIdentityOf(folder)) {
      return Refused("not a folder of its parent's file system: " + name);
    }
    tree = ReadEmptyTree(top.get(), *mount);
  }
  if (!tree) {
    TrashOutcome outcome = Refused(name + " holds something");
    outcome.holdsSomething = true;
    return outcome;
  }
  bool stayed = false;
  TrashOutcome outcome =
      IntoTrash(folder, name, place, [&](int files, const std::string& candidate) {
        if (!MakeTree(files, candidate, *tree)) {
          const int error = errno;
          if (error != EEXIST) RemoveTree(files, candidate);
          errno = error;
          return false;
        }
        if (RemoveEmptyTree(folder, name, *tree)) return true;
        RemoveTree(files, candidate);
        stayed = true;
        errno = ENOTEMPTY;
        return false;
      });
  outcome.holdsSomething = stayed;
  return outcome;
}

TrashOutcome MoveToTrash(const std::string& path, const TrashPlace& place) {
  auto [folderPath, name] = SplitPath(path);
  if (!IsPlainName(name)) return Refused("not a file or folder: " + path);
  Descriptor folder = OpenFolderWithoutLinks(folderPath);
  if (!folder) return Refused(WithError("cannot open " + folderPath + " without following links"));
  return MoveToTrash(folder.get(), name, place);
}

std::vector<std::string> TrashFolders(const TrashPlace& place) {
  std::vector<std::string> folders;
  std::vector<std::pair<dev_t, ino_t>> seen;
  struct stat info {};
  if (!place.homeTrash().empty()) {
    folders.push_back(place.homeTrash());
    if (::stat(place.homeTrash().c_str(), &info) == 0) seen.emplace_back(info.st_dev, info.st_ino);
  }
  auto add = [&](const Descriptor& folder, std::string path) {
    if (!folder || ::fstat(folder.get(), &info) != 0) return;
    std::pair<dev_t, ino_t> key{info.st_dev, info.st_ino};
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    folders.push_back(std::move(path));
  };
  const std::string id = std::to_string(place.uid);
  for (const Mount& mount : ReadMountTable(place.mountTable)) {
    if (HoldsNoTrash(mount.type)) continue;
    Descriptor top = OpenUnixFolder(mount.point);
    if (!top) continue;
    if (Descriptor shared = OpenSharedTrash(top.get())) {
      add(OpenOwnFolder(shared.get(), id, place.uid, false), Join(mount.point, ".Trash/" + id));
    }
    add(OpenOwnFolder(top.get(), ".Trash-" + id, place.uid, false),
        Join(mount.point, ".Trash-" + id));
  }
  return folders;
}

bool EmptyTrash(const std::string& trashFolder) {
  auto [parentPath, name] = SplitPath(trashFolder);
  if (!IsPlainName(name)) return false;
  Descriptor parent = OpenUnixFolder(parentPath);
  if (!parent) return errno == ENOENT;
  Descriptor trash = OpenSubfolder(parent.get(), name);
  if (!trash) return errno == ENOENT;
  std::optional<MountIdentity> mount = MountIdentityOf(trash.get());
  if (!mount) return false;

  bool empty = true;
  Descriptor files = OpenPartToEmpty(trash.get(), "files", *mount, empty);
  Descriptor info = OpenPartToEmpty(trash.get(), "info", *mount, empty);
  if (files) {
    std::optional<std::vector<std::string>> names = ListNames(files.get());
    if (!names) empty = false;
    for (const std::string& item : names.value_or(std::vector<std::string>{})) {
      if (!RemoveEntry(files.get(), item, *mount)) {
        empty = false;
      } else if (info) {
        ::unlinkat(info.get(), (item + ".trashinfo").c_str(), 0);
      }
    }
  }
  if (info) {
    std::optional<std::vector<std::string>> names = ListNames(info.get());
    if (!names) empty = false;
    for (const std::string& entry : names.value_or(std::vector<std::string>{})) {
      constexpr std::string_view kSuffix = ".trashinfo";
      if (files && EndsWith(entry, kSuffix)) {
        const std::string item = entry.substr(0, entry.size() - kSuffix.size());
        struct stat kept {};
        if (::fstatat(files.get(), item.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0) {
          empty = false;  // its item is still there
          continue;
        }
      }
      if (!RemoveEntry(info.get(), entry, *mount)) empty = false;
    }
  }
  if (!RemoveEntry(trash.get(), "directorysizes", *mount)) empty = false;
  return empty;
}

bool RemoveTree(int folder, const std::string& name) {
  if (!IsPlainName(name)) return false;
  std::optional<MountIdentity> mount = MountIdentityOf(folder);
  return mount && RemoveEntry(folder, name, *mount);
}

}  // namespace platform
