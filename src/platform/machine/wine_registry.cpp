/*
 * Maps registry roots and paths onto the three hive files of a Wine prefix and hands out numbered
 * handles to their keys. OpenKey and OpenSubKey turn a root or a handle into a starting Place.
 * Locate then walks the path name by name, following links through FollowLink and Resolve and
 * creating keys when asked. Opened records the handle with its key's path and the file's
 * generation, and later calls reach the key through KeyOf. KeyOf finds the key again by that path
 * whenever the file has been read again. Each change goes to the in-memory hive and, as a
 * HiveChange, to the file's record, so that Save can write it.
 */
#include "platform/machine/wine_registry.h"

#include <stdexcept>
#include <utility>

#include "platform/error.h"
#include "platform/machine/wineserver_probe.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace platform {

namespace {

// Past this many links in one lookup the links are taken to loop.
constexpr int kMaxLinkDepth = 16;

// These are the only types whose data is converted between UTF-8 and Wine's UTF-16; every other
// type, REG_LINK included, passes as raw bytes.
bool IsStringType(std::uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Lays each UTF-16 unit out low byte first, so u'A' (0x0041) becomes the bytes 0x41, 0x00 and the
// result is twice as long as the input.
std::string Utf16Bytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Reverses Utf16Bytes. The unit count is the byte count halved and rounded down, so an odd last
// byte is dropped: 5 bytes give 2 units.
std::u16string Utf16Units(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return units;
}

// What the ANSI functions hand over and what Wine stores, both ways.
wine::HiveValue ToStored(std::uint32_t type, std::string_view data) {
  if (!IsStringType(type)) return {type, std::string(data)};
  return {type, Utf16Bytes(Utf8ToUtf16(data))};
}

// String types come back as UTF-8 converted from the stored UTF-16; other types return their
// stored bytes unchanged.
RegValue FromStored(const wine::HiveValue& value) {
  if (!IsStringType(value.type)) return {value.type, value.data};
  return {value.type, Utf16ToUtf8(Utf16Units(value.data))};
}

// A lone "/" is kept so a root prefix does not become empty; "/home/x//" becomes "/home/x", so the
// file names appended below get a single slash.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// files_ is ordered so that each index equals its Hive value (system 0, user 1, default 2), which
// File() relies on. kUsers has no file, and every caller tests for it before calling File().
WineRegistry::WineRegistry(std::string prefix, std::string userSid)
    : prefix_(WithoutTrailingSlashes(std::move(prefix))),
      givenSid_(std::move(userSid)),
      files_{WineHiveFile(prefix_ + "/system.reg", "REGISTRY\\Machine"),
             WineHiveFile(prefix_ + "/user.reg", "REGISTRY\\User\\" + givenSid_),
             WineHiveFile(prefix_ + "/userdef.reg", "REGISTRY\\User\\.Default")} {}

WineRegistry::~WineRegistry() = default;

// Refresh brings the file up to date. Only Access::Ready counts as ready; any other access state
// is treated as a refusal.
bool WineRegistry::Ready(int hive) {
  return File(hive).Refresh() == WineHiveFile::Access::Ready;
}

// Falls back to the given SID when user.reg is not ready, or when its path has no "User" part
// followed by another part. For example, "REGISTRY\User\S-1-5-21-1-2-3-1000" splits into three
// parts; "User" matches at i = 1, so the third part is returned. The comparison ignores case.
std::string WineRegistry::UserSid() {
  if (!Ready(kUser)) return givenSid_;
  // "REGISTRY\User\<SID>", or "\User\<SID>" in older files.
  std::vector<std::string_view> parts = SplitPath(File(kUser).Hive().RelativeTo());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (EqualsNoCase(parts[i], "User")) return std::string(parts[i + 1]);
  }
  return givenSid_;
}

// A running wineserver makes this throw instead of returning false, so each change call stops
// before the file's own write check is reached.
bool WineRegistry::MayChange(int hive) {
  if (WineserverServes(prefix_)) throw Error(WineserverBusyMessage(prefix_));
  return File(hive).MayWrite();
}

// Climbs parent links and collects names until it reaches the key that has no parent (the root),
// whose name is left out. It then joins the names in reverse order with backslashes, so Control
// under System gives "System\Control" and the root gives "".
std::string WineRegistry::PathOf(int hive, const WineHive::Key& key) {
  WineHive& tree = File(hive).Hive();
  std::vector<std::string_view> names;
  for (const WineHive::Key* at = &key; tree.Parent(*at); at = tree.Parent(*at)) {
    names.push_back(tree.Name(*at));
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '\\';
    path += *it;
  }
  return path;
}

// Accepts only Registry\Machine\… or Registry\User\<.Default or this user's SID>\…. Anything else,
// such as another user's SID or Registry\User alone, leaves hive at kUsers and yields nullopt.
// Callers turn nullopt into Missing.
std::optional<WineRegistry::Place> WineRegistry::Resolve(std::string_view absolute, int depth) {
  std::vector<std::string_view> parts = SplitPath(absolute);
  if (parts.size() < 2 || !EqualsNoCase(parts[0], "Registry")) return std::nullopt;
  int hive = kUsers;
  std::size_t first = 2;
  if (EqualsNoCase(parts[1], "Machine")) {
    hive = kSystem;
  } else if (EqualsNoCase(parts[1], "User") && parts.size() >= 3) {
    first = 3;
    if (EqualsNoCase(parts[2], ".Default")) {
      hive = kDefaultUser;
    } else if (EqualsNoCase(parts[2], UserSid())) {
      hive = kUser;
    }
  }
  if (hive == kUsers || !Ready(hive)) return std::nullopt;
  WineHive& tree = File(hive).Hive();
  Place place{hive, &tree.Root()};
  // Each link met on the way is followed with depth + 1, so a chain of links that leads back into
  // itself fails once kMaxLinkDepth is passed.
  for (std::size_t i = first; i < parts.size(); ++i) {
    // Looks the hive up again on every step, because a followed link may have moved place into
    // another hive.
    WineHive::Key* child = File(place.hive).Hive().SubKey(*place.key, parts[i]);
    if (!child) return std::nullopt;
    place.key = child;
    if (File(place.hive).Hive().IsLink(*child)) {
      std::optional<Place> target = FollowLink(place, depth + 1);
      if (!target) return std::nullopt;
      place = *target;
    }
  }
  return place;
}

// The link's SymbolicLinkValue must be present and of type REG_LINK. Its UTF-16 data is turned
// into UTF-8 and resolved as an absolute path at the same depth.
std::optional<WineRegistry::Place> WineRegistry::FollowLink(const Place& link, int depth) {
  if (depth > kMaxLinkDepth) return std::nullopt;
  std::optional<wine::HiveValue> target =
      File(link.hive).Hive().Value(*link.key, "SymbolicLinkValue");
  if (!target || target->type != REG_LINK) return std::nullopt;
  std::string path = Utf16ToUtf8(Utf16Units(target->data));
  while (!path.empty() && path.back() == '\0') path.pop_back();
  return Resolve(path, depth);
}

// Under HKEY_USERS, the first name picks the hive (.Default or the user's SID) and the walk goes
// on from that hive's root. Other names are looked up as subkeys. A link met at any step starts
// its own depth count at 0, and a link whose target cannot be resolved gives Missing even when
// create is set.
WineRegistry::Located WineRegistry::Locate(Place place, std::string_view path, bool create) {
  for (std::string_view name : SplitPath(path)) {
    if (place.hive == kUsers) {
      if (EqualsNoCase(name, ".Default")) {
        place.hive = kDefaultUser;
      } else if (EqualsNoCase(name, UserSid())) {
        place.hive = kUser;
      } else {
        // HKEY_USERS holds the loaded profiles only; nothing is created there.
        return {create ? OpenStatus::AccessDenied : OpenStatus::Missing, {}};
      }
      if (!Ready(place.hive)) return {OpenStatus::AccessDenied, {}};
      place.key = &File(place.hive).Hive().Root();
      continue;
    }
    WineHive& tree = File(place.hive).Hive();
    WineHive::Key* child = tree.SubKey(*place.key, name);
    if (!child) {
      if (!create) return {OpenStatus::Missing, {}};
      // Leave to change is asked only when a key really has to be created, so opening existing
      // keys with create set still works while a wineserver runs.
      if (!MayChange(place.hive)) return {OpenStatus::AccessDenied, {}};
      child = &tree.CreateSubKey(*place.key, name);
      // The path is taken after creation, so it includes the new key's name and Save can make the
      // same key again.
      File(place.hive).Record({HiveChange::Kind::CreateKey, PathOf(place.hive, *child), {}, {}});
    }
    place.key = child;
    if (tree.IsLink(*child)) {
      std::optional<Place> target = FollowLink(place, 0);
      if (!target) return {OpenStatus::Missing, {}};
      place = *target;
    }
  }
  return {OpenStatus::Opened, place};
}

// A handle on HKEY_USERS keeps only its hive. Any other handle stores the key's path, its pointer
// and the file's generation so that KeyOf can find the key again after a re-read. Ids count up
// from nextHandle_, which starts at 1, and 0 goes with failures.
OpenedKey WineRegistry::Opened(const Place& place) {
  Handle handle;
  handle.hive = place.hive;
  if (place.hive != kUsers) {
    handle.path = PathOf(place.hive, *place.key);
    handle.key = place.key;
    handle.generation = File(place.hive).Generation();
  }
  KeyHandle id = nextHandle_++;
  handles_.emplace(id, std::move(handle));
  return {OpenStatus::Opened, id};
}

// HKEY_CLASSES_ROOT and HKEY_CURRENT_CONFIG are subtrees of the system hive, reached by putting
// their path in front of the caller's: HKEY_CLASSES_ROOT with "CLSID" walks
// "Software\Classes\CLSID".
OpenedKey WineRegistry::OpenKey(RegistryRoot root, std::string_view path, bool create) {
  std::string full;
  int hive = kSystem;
  switch (root) {
    case RegistryRoot::HKEY_LOCAL_MACHINE:
      break;
    case RegistryRoot::HKEY_CLASSES_ROOT:
      full = "Software\\Classes\\";
      break;
    case RegistryRoot::HKEY_CURRENT_CONFIG:
      full = "System\\CurrentControlSet\\Hardware Profiles\\Current\\";
      break;
    case RegistryRoot::HKEY_CURRENT_USER:
      hive = kUser;
      break;
    case RegistryRoot::HKEY_USERS:
      hive = kUsers;
      break;
    // A root outside the five handled ones is treated as a programming error and throws, rather
    // than returning a status.
    default:
      throw std::logic_error("unknown registry root");
  }
  full += path;
  Place start{hive, nullptr};
  if (hive != kUsers) {
    if (!Ready(hive)) return {OpenStatus::AccessDenied, 0};
    start.key = &File(hive).Hive().Root();
  }
  Located located = Locate(start, full, create);
  if (located.status != OpenStatus::Opened) return {located.status, 0};
  return Opened(located.place);
}

// An unknown parent handle throws logic_error through HandleOf. A parent key deleted since it was
// opened gives Missing.
OpenedKey WineRegistry::OpenSubKey(KeyHandle parent, std::string_view path, bool create) {
  int hive = HandleOf(parent).hive;
  if (hive != kUsers && !Ready(hive)) return {OpenStatus::AccessDenied, 0};
  Handle& handle = HandleOf(parent);
  Place start{hive, nullptr};
  if (hive != kUsers) {
    start.key = KeyOf(handle);
    if (!start.key) return {OpenStatus::Missing, 0};
  }
  Located located = Locate(start, path, create);
  if (located.status != OpenStatus::Opened) return {located.status, 0};
  return Opened(located.place);
}

void WineRegistry::CloseKey(KeyHandle key) {
  // Looked up first so that closing an unknown handle throws, instead of erase silently doing
  // nothing.
  HandleOf(key);
  handles_.erase(key);
}

const WineRegistry::Handle& WineRegistry::HandleOf(KeyHandle key) const {
  auto found = handles_.find(key);
  if (found == handles_.end()) throw std::logic_error("registry key handle is not open");
  return found->second;
}

WineRegistry::Handle& WineRegistry::HandleOf(KeyHandle key) {
  auto found = handles_.find(key);
  if (found == handles_.end()) throw std::logic_error("registry key handle is not open");
  return found->second;
}

// The stored path runs from the hive's root with links already resolved, so Find needs no link
// following after a re-read. A key that is no longer found, or is flagged deleted, yields null.
WineHive::Key* WineRegistry::KeyOf(Handle& handle) {
  if (handle.hive == kUsers) return nullptr;
  WineHiveFile& file = File(handle.hive);
  WineHive& tree = file.Hive();
  if (handle.generation != file.Generation()) {
    // The file was read again: the key is found again by its path.
    handle.key = tree.Find(tree.Root(), handle.path);
    handle.generation = file.Generation();
  }
  if (!handle.key || tree.IsDeleted(*handle.key)) return nullptr;
  return handle.key;
}

// HKEY_USERS reports 2 subkeys and no values, matching what EnumKey lists. A key deleted meanwhile
// gives a zeroed KeyInfo.
KeyInfo WineRegistry::QueryInfoKey(KeyHandle key) {
  Handle& handle = HandleOf(key);
  if (handle.hive == kUsers) return {2, 0};
  WineHive::Key* opened = KeyOf(handle);
  if (!opened) return {};
  WineHive& tree = File(handle.hive).Hive();
  return {static_cast<std::uint32_t>(tree.SubKeyCount(*opened)),
          static_cast<std::uint32_t>(tree.ValueCount(*opened))};
}

// On HKEY_USERS, index 0 is .Default and index 1 the user's SID. Elsewhere, index counts subkeys
// in file order, and an index past the end gives nullopt.
std::optional<std::string> WineRegistry::EnumKey(KeyHandle key, std::uint32_t index) {
  Handle& handle = HandleOf(key);
  if (handle.hive == kUsers) {
    if (index == 0) return std::string(".Default");
    if (index == 1) return UserSid();
    return std::nullopt;
  }
  WineHive::Key* opened = KeyOf(handle);
  if (!opened) return std::nullopt;
  WineHive& tree = File(handle.hive).Hive();
  WineHive::Key* sub = tree.SubKeyAt(*opened, index);
  if (!sub) return std::nullopt;
  return std::string(tree.Name(*sub));
}

std::optional<std::string> WineRegistry::EnumValue(KeyHandle key, std::uint32_t index) {
  Handle& handle = HandleOf(key);
  WineHive::Key* opened = KeyOf(handle);
  if (!opened) return std::nullopt;
  const std::string* name = File(handle.hive).Hive().ValueNameAt(*opened, index);
  if (!name) return std::nullopt;
  return *name;
}

// String data comes back as UTF-8 through FromStored; an unknown key or value name gives Missing.
QueriedValue WineRegistry::QueryValue(KeyHandle key, std::string_view name) {
  Handle& handle = HandleOf(key);
  WineHive::Key* opened = KeyOf(handle);
  if (!opened) return {QueryStatus::Missing, {}};
  std::optional<wine::HiveValue> value = File(handle.hive).Hive().Value(*opened, name);
  if (!value) return {QueryStatus::Missing, {}};
  return {QueryStatus::Found, FromStored(*value)};
}

// Returns false for a deleted key or a hive that refuses changes, and a running wineserver throws.
// The value is set in the tree first and only then moved into the record. The handle's link-free
// path lets a re-read file receive the same change.
bool WineRegistry::SetValue(KeyHandle key, std::string_view name, std::uint32_t type,
                            std::string_view data) {
  Handle& handle = HandleOf(key);
  WineHive::Key* opened = KeyOf(handle);
  if (!opened || !MayChange(handle.hive)) return false;
  wine::HiveValue stored = ToStored(type, data);
  File(handle.hive).Hive().SetValue(*opened, name, stored);
  File(handle.hive)
      .Record({HiveChange::Kind::SetValue, handle.path, std::string(name), std::move(stored)});
  return true;
}

// A deleted key, or a value that is not there, returns quietly with no status.
void WineRegistry::DeleteValue(KeyHandle key, std::string_view name) {
  Handle& handle = HandleOf(key);
  WineHive::Key* opened = KeyOf(handle);
  if (!opened) return;
  WineHive& tree = File(handle.hive).Hive();
  // Removing what is not there changes nothing, so it needs no leave to change.
  if (!tree.Value(*opened, name) || !MayChange(handle.hive)) return;
  tree.DeleteValue(*opened, name);
  File(handle.hive).Record({HiveChange::Kind::DeleteValue, handle.path, std::string(name), {}});
}

bool WineRegistry::DeleteKey(KeyHandle parent, std::string_view path) {
  int hive = HandleOf(parent).hive;
  if (hive != kUsers && !Ready(hive)) return false;
  Handle& handle = HandleOf(parent);
  Place start{hive, nullptr};
  if (hive != kUsers) {
    start.key = KeyOf(handle);
    if (!start.key) return false;
  }
  Located located = Locate(start, path, false);
  if (located.status != OpenStatus::Opened || located.place.hive == kUsers) return false;
  WineHive& tree = File(located.place.hive).Hive();
  WineHive::Key& target = *located.place.key;
  if (!tree.Parent(target) || tree.SubKeyCount(target) > 0) return false;
  if (!MayChange(located.place.hive)) return false;
  // The path is taken before the key is deleted, so the record names it.
  std::string targetPath = PathOf(located.place.hive, target);
  if (!tree.DeleteKey(target)) return false;
  File(located.place.hive).Record({HiveChange::Kind::DeleteKey, targetPath, {}, {}});
  return true;
}

bool WineRegistry::HasUnsavedChanges() const {
  for (const WineHiveFile& file : files_) {
    if (file.HasChanges()) return true;
  }
  return false;
}

// The last error is cleared first, so it describes only this call. Without changes, Save succeeds
// even while a wineserver runs. Otherwise every file is tried even after one fails, and their
// errors are joined line by line.
bool WineRegistry::Save() {
  saveError_.clear();
  if (!HasUnsavedChanges()) return true;
  if (WineserverServes(prefix_)) {
    saveError_ = WineserverBusyMessage(prefix_);
    return false;
  }
  for (WineHiveFile& file : files_) {
    std::string error = file.Save(beforeReplace_, saveLockWait_);
    if (error.empty()) continue;
    if (!saveError_.empty()) saveError_ += '\n';
    saveError_ += error;
  }
  return saveError_.empty();
}

}  // namespace platform
