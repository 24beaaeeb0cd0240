/*
 * Presents a Unix folder the way Windows expects to see it. A name Windows cannot spell is shown
 * by a short name from MangledNames and mapped back when it is looked up. Attribute bits come from
 * the mode, a leading dot and the user.DOSATTRIB extended attribute. UnixFolder holds an open
 * descriptor and resolves each given name against it: first as written, then through the mangled
 * names, and when finding, ignoring case. Each listed entry runs fstatat at most once, and only
 * when asked.
 */
#include "platform/machine/unix_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/machine/windows_names.h"
#include "platform/unicode.h"

namespace platform {

namespace {

constexpr char kDosAttrib[] = "user.DOSATTRIB";
// Only these three bits are ever kept in the attribute; directory, read-only and reparse point
// always come from the mode.
constexpr std::uint32_t kStoredBits =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool IsDotName(std::string_view name) {
  // "." and ".." are not dot names; ".profile" is, and always shows hidden.
  return name.size() > 1 && name.front() == '.' && name != "..";
}

// The stored bits an entry shows without the extended attribute: a file is an archive, as Wine
// shows it.
std::uint32_t UnstoredBits(unsigned mode) {
  return S_ISDIR(mode) ? 0 : FILE_ATTRIBUTE_ARCHIVE;
}

// Extended attributes are reached by name through the folder's descriptor without following a
// link: /proc/self/fd/N/name with the l* calls.
std::string ProcPath(int fd, const std::string& name) {
  // For example, descriptor 7 and "a.txt" give /proc/self/fd/7/a.txt.
  return "/proc/self/fd/" + std::to_string(fd) + "/" + name;
}

std::optional<std::uint32_t> ReadDosAttrib(int fd, const std::string& name) {
  char value[256];
  ssize_t length = ::lgetxattr(ProcPath(fd, name).c_str(), kDosAttrib, value, sizeof value);
  // A missing attribute, a file system without them, an empty value or a value too long for the
  // buffer all read as nothing stored.
  if (length <= 0) return std::nullopt;
  return ParseDosAttrib(std::string_view(value, static_cast<std::size_t>(length)));
}

// Writes the stored bits only when they change what the entry shows, so that an entry keeps no
// attribute it never had; bits the entry shows without one remove it. A file system without
// extended attributes keeps none.
void StoreDosAttrib(int fd, const std::string& name, unsigned mode, std::uint32_t wanted) {
  const std::uint32_t implied = IsDotName(name) ? FILE_ATTRIBUTE_HIDDEN : 0;
  const std::optional<std::uint32_t> stored = ReadDosAttrib(fd, name);
  const std::uint32_t shown = stored ? *stored & kStoredBits : UnstoredBits(mode);
  // For a file "a.txt" with no attribute, wanting ARCHIVE (0x20) matches what it already shows, so
  // nothing is written. Wanting HIDDEN|ARCHIVE (0x22) differs and is written as "0x22".
  if ((shown | implied) == (wanted | implied)) return;
  const std::string path = ProcPath(fd, name);
  // The leading-dot hidden bit is added to both sides, so it is never the reason to keep or drop
  // an attribute.
  if ((wanted | implied) == (UnstoredBits(mode) | implied)) {
    ::lremovexattr(path.c_str(), kDosAttrib);
    return;
  }
  char value[16];
  // The "0x" form is the one ParseDosAttrib accepts when reading it back.
  int length = std::snprintf(value, sizeof value, "0x%x", wanted);
  ::lsetxattr(path.c_str(), kDosAttrib, value, static_cast<std::size_t>(length), 0);
}

std::uint32_t AttributesOf(int fd, const std::string& name, const struct stat& info) {
  return WindowsAttributes(info.st_mode, name, ReadDosAttrib(fd, name));
}

MangledNames MangledNamesIn(int fd) {
  std::vector<std::string> names;
  // A fresh reading, as List may be reading through this same descriptor; an unreadable folder
  // gives an empty name set.
  ReadFolderEntriesAfresh(fd, [&](std::string_view name, unsigned char) {
    names.emplace_back(name);
    return true;
  });
  return MangledNames(names);
}

bool Exists(int fd, const std::string& name) {
  struct stat info {};
  // Any error other than ENOENT, such as EACCES, counts as existing, so the name is used as
  // written.
  return ::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

class UnixEntry : public FolderEntry {
 public:
  // `name` ends in a NUL, as a folder listing gives it; `shown` is the short name of a name
  // Windows cannot spell, empty for any other. Both outlive the entry.
  UnixEntry(int fd, std::string_view name, unsigned char type, std::string_view shown)
      : fd_(fd), name_(name), shown_(shown), type_(type) {}

  std::string_view name() const override { return shown_.empty() ? name_ : shown_; }
  bool isFolder() const override {
    if (type_ == DT_DIR) return true;
    if (type_ != DT_UNKNOWN) return false;
    // Some file systems report DT_UNKNOWN, and then only the stat can tell.
    return Stat() && S_ISDIR(info_.st_mode);
  }
  std::uint32_t attributes() const override {
    if (!Stat()) return 0;
    return AttributesOf(fd_, std::string(name_), info_);
  }
  std::uint64_t size() const override {
    // A link holds nothing of its own, as a Windows link shows size 0.
    if (!Stat() || S_ISDIR(info_.st_mode) || S_ISLNK(info_.st_mode)) return 0;
    return static_cast<std::uint64_t>(info_.st_size);
  }

 private:
  // A failed stat is cached as well, so an entry costs at most one fstatat.
  bool Stat() const {
    if (!statted_) {
      statted_ = true;
      // name_.data() is passed as a C string; this relies on the NUL just past the view.
      statOk_ = ::fstatat(fd_, name_.data(), &info_, AT_SYMLINK_NOFOLLOW) == 0;
    }
    return statOk_;
  }

  int fd_;
  std::string_view name_;  // as the file system spells it
  std::string_view shown_;
  unsigned char type_;
  mutable bool statted_ = false;
  mutable bool statOk_ = false;
  mutable struct stat info_ {};
};

}  // namespace

std::optional<std::uint32_t> ParseDosAttrib(std::string_view value) {
  // A value stored with a trailing NUL parses the same as one without.
  value = value.substr(0, value.find('\0'));
  // "0x" with no digits after it is rejected, as is anything that does not start with it.
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) {
    return std::nullopt;
  }
  std::uint32_t bits = 0;
  for (char c : value.substr(2)) {
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0) return std::nullopt;
    bits = (bits << 4) | static_cast<std::uint32_t>(digit);
  }
  return bits;
}

std::uint32_t WindowsAttributes(unsigned mode, std::string_view name,
                                std::optional<std::uint32_t> dosAttributes) {
  std::uint32_t attributes = S_ISDIR(mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  // A stored attribute replaces the archive default entirely; for example, "0x0" on a file shows
  // no archive bit.
  attributes |= dosAttributes ? *dosAttributes & kStoredBits : UnstoredBits(mode);
  // A link is shown as a reparse point and never as read-only, whatever its mode says.
  if (S_ISLNK(mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  } else if ((mode & S_IWUSR) == 0) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  // Example: a regular file "notes" with mode 0444 and no attribute shows READONLY|ARCHIVE, 0x21.
  if (IsDotName(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

std::optional<std::string> UnixNameIn(int folder, std::string_view windowsName) {
  if (!IsWindowsName(windowsName)) return std::nullopt;
  std::string name(windowsName);
  // The exact name is tried first with one stat; only a name that may be mangled costs a full
  // listing.
  if (Exists(folder, name)) return name;
  if (!MayBeMangled(windowsName)) return std::nullopt;
  return MangledNamesIn(folder).UnixNameOf(windowsName);
}

std::optional<EntryName> FindNameIgnoringCase(int folder, std::string_view name) {
  if (std::optional<std::string> exact = UnixNameIn(folder, name)) {
    // An exact match also needs a Windows spelling, which becomes the name shown.
    std::optional<std::string> shown = WindowsNameIn(folder, *exact);
    if (shown) return EntryName{std::move(*exact), std::move(*shown)};
  }
  if (!IsWindowsName(name)) return std::nullopt;
  std::optional<EntryName> found;
  // Only entries Windows can spell are compared, and the scan stops at the first match, so when
  // two names fold alike the file system's order decides.
  ReadFolderEntriesAfresh(folder, [&](std::string_view entry, unsigned char) {
    if (IsWindowsName(entry) && EqualsFolded(entry, name)) {
      found = EntryName{std::string(entry), std::string(entry)};
    }
    return !found;
  });
  return found;
}

std::optional<std::string> WindowsNameIn(int folder, const std::string& unixName) {
  if (IsWindowsName(unixName)) return unixName;
  return MangledNamesIn(folder).ShortNameOf(unixName);
}

std::unique_ptr<UnixFolder> UnixFolder::Open(const std::string& path) {
  Descriptor folder = OpenUnixFolder(path);
  if (!folder) return nullptr;
  const std::size_t slash = path.find_last_of('/');
  // The folder's name is the path's last part; a path ending in "/" gives an empty name.
  return std::make_unique<UnixFolder>(OwnDescriptor{}, std::move(folder),
                                      slash == std::string::npos ? path : path.substr(slash + 1));
}

bool UnixFolder::List(const std::function<bool(const FolderEntry&)>& each) {
  std::optional<MangledNames> mangled;  // read only for a folder that needs it
  auto visit = [&](std::string_view name, unsigned char type) {
    if (IsWindowsName(name)) {
      UnixEntry found(folder_.get(), name, type, {});
      return each(found);
    }
    // The mangled names are read at most once per listing, and only when the first name Windows
    // cannot spell turns up.
    if (!mangled) mangled.emplace(MangledNamesIn(folder_.get()));
    const std::optional<std::string> shortName = mangled->ShortNameOf(name);
    if (!shortName) return true;  // nothing could ever reach it
    UnixEntry found(folder_.get(), name, type, *shortName);
    return each(found);
  };
  // The folder's own descriptor reads it, unless a listing of it is under way already.
  if (listing_) return ReadFolderEntriesAfresh(folder_.get(), visit);
  listing_ = true;
  // read_ is false only before the first listing, when the position is still at the start and the
  // seek can be spared.
  const bool read = ReadFolderEntries(folder_.get(), visit, read_);
  read_ = true;
  listing_ = false;
  return read;
}

std::optional<std::string> UnixFolder::FindName(std::string_view name) {
  std::optional<EntryName> found = FindNameIgnoringCase(folder_.get(), name);
  if (!found) return std::nullopt;
  return std::move(found->windowsName);
}

std::unique_ptr<Folder> UnixFolder::OpenFolder(std::string_view name) {
  if (!IsWindowsName(name)) return nullptr;
  // Something mounted here is another file system, not part of this one's tree.
  std::string entry(name);
  Descriptor folder = OpenSubfolderOnSameMount(folder_.get(), entry);
  // Only ENOENT tries the mangled name; a mount (EXDEV) or a link ends the attempt here.
  if (!folder && errno == ENOENT && MayBeMangled(name)) {
    if (std::optional<std::string> unixName = MangledNamesIn(folder_.get()).UnixNameOf(name)) {
      entry = std::move(*unixName);
      folder = OpenSubfolderOnSameMount(folder_.get(), entry);
    }
  }
  if (!folder) return nullptr;
  return std::make_unique<UnixFolder>(OwnDescriptor{}, std::move(folder), std::move(entry));
}

std::optional<std::uint32_t> UnixFolder::Attributes(std::string_view name) {
  std::optional<std::string> found = UnixNameIn(folder_.get(), name);
  if (!found) return std::nullopt;
  const std::string& entry = *found;
  struct stat info {};
  if (::fstatat(folder_.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return AttributesOf(folder_.get(), entry, info);
}

std::uint32_t UnixFolder::OwnAttributes() {
  struct stat info {};
  if (::fstat(folder_.get(), &info) != 0) return 0;
  char value[256];
  // The folder's own descriptor reaches its attribute directly, without the /proc path.
  const ssize_t length = ::fgetxattr(folder_.get(), kDosAttrib, value, sizeof value);
  const std::optional<std::uint32_t> stored =
      length > 0 ? ParseDosAttrib(std::string_view(value, static_cast<std::size_t>(length)))
                 : std::nullopt;
  // name_ decides the hidden bit for a dot folder.
  return WindowsAttributes(info.st_mode, name_, stored);
}

bool UnixFolder::SetAttributes(std::string_view name, std::uint32_t attributes) {
  std::optional<std::string> found = UnixNameIn(folder_.get(), name);
  if (!found) return false;
  const std::string& entry = *found;
  struct stat info {};
  if (::fstatat(folder_.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // Reported as success, with the link left unchanged.
  if (S_ISLNK(info.st_mode)) return true;  // a link has no attributes of its own
  // Keeps the special bits too (setuid, setgid, sticky), so the chmod below does not clear them.
  mode_t mode = info.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    // Read-only clears the write bit for owner, group and others alike.
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else if ((mode & S_IWUSR) == 0) {
    // umask has no query-only form, so it is set and put back at once; the value is process-wide
    // meanwhile.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // Write is granted where read is, within the umask. For example, 0444 with umask 022: 0200 |
    // (0044 >> 1 = 0022) gives 0222, and masking with ~022 leaves 0200, so the mode becomes 0644.
    mode |= static_cast<mode_t>((S_IWUSR | ((mode & (S_IRGRP | S_IROTH)) >> 1)) & ~mask);
  }
  // The chmod is skipped when nothing changes. Links returned above, so following links here
  // cannot reach another file.
  if (mode != (info.st_mode & 07777) && ::fchmodat(folder_.get(), entry.c_str(), mode, 0) != 0) {
    return false;
  }
  // The mode from before the chmod only tells a folder from a file, which the chmod does not
  // change.
  StoreDosAttrib(folder_.get(), entry, info.st_mode, attributes & kStoredBits);
  return true;
}

bool UnixFolder::DeleteFile(std::string_view name) {
  if (!IsWindowsName(name)) return false;
  // The name as written first, with one call: a removal goes through many files.
  std::string entry(name);
  struct stat info {};
  if (::fstatat(folder_.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    // Only a missing name is looked up again; other errors fail at once.
    if (errno != ENOENT) return false;
    std::optional<std::string> found = UnixNameIn(folder_.get(), name);
    if (!found) return false;
    entry = std::move(*found);
    if (::fstatat(folder_.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  }
  // Folders are removed only through RemoveFolder.
  if (S_ISDIR(info.st_mode)) return false;
  // Windows will not delete a read-only file.
  if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return false;
  return ::unlinkat(folder_.get(), entry.c_str(), 0) == 0;
}

bool UnixFolder::RemoveFolder(std::string_view name) {
  if (!IsWindowsName(name)) return false;
  // The name as written first, with one call: a removal goes through many folders.
  if (::unlinkat(folder_.get(), std::string(name).c_str(), AT_REMOVEDIR) == 0) return true;
  if (errno != ENOENT) return false;
  std::optional<std::string> entry = UnixNameIn(folder_.get(), name);
  return entry && ::unlinkat(folder_.get(), entry->c_str(), AT_REMOVEDIR) == 0;
}

bool UnixFolder::CreateFolder(std::string_view name) {
  // The mode 0777 is reduced by the umask. No mangled lookup is done, as a new name must be one
  // Windows can spell.
  return IsWindowsName(name) && ::mkdirat(folder_.get(), std::string(name).c_str(), 0777) == 0;
}

}  // namespace platform
