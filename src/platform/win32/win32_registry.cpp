/*
 * Maps the portable registry interface onto the Win32 registry calls and hands out small numeric
 * handles in place of system keys. Open is the only way into keys_: it opens or creates a path
 * under a root or under a key that is already open. It stores the system key with a closer, which
 * runs when the entry is erased or the service is destroyed, and returns the next number. Every
 * other call turns a handle back into its system key through Entry or Key. Paths are rebuilt with
 * single backslashes before they reach the system.
 */
#include "platform/win32/win32_registry.h"

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/win32/windows_api.h"

namespace platform {

namespace {

// A root outside the switch yields null, which Open reports as Missing.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::HKEY_CLASSES_ROOT:
      return win32::kClassesRoot;
    case RegistryRoot::HKEY_CURRENT_USER:
      return win32::kCurrentUser;
    case RegistryRoot::HKEY_LOCAL_MACHINE:
      return win32::kLocalMachine;
    case RegistryRoot::HKEY_USERS:
      return win32::kUsers;
    case RegistryRoot::HKEY_CURRENT_CONFIG:
      return win32::kCurrentConfig;
  }
  return nullptr;
}

// The path as the system's functions take it: names joined by single backslashes.
std::string PlainPath(std::string_view path) {
  // Names are joined with one backslash between them, so a and b give a\b. No names give an empty
  // path, which makes the call work on the parent key itself.
  std::string plain;
  for (std::string_view name : SplitPath(path)) {
    if (!plain.empty()) plain += '\\';
    plain += name;
  }
  return plain;
}

// Calls `enumerate` with a name buffer, made larger while the name does not fit.
template <typename Enumerate>
std::optional<std::string> EnumName(DWORD firstRoom, Enumerate enumerate) {
  // Names are at most 16,383 characters, three bytes each at most in UTF-8.
  constexpr DWORD kLargest = 16384 * 3;
  // Room grows 256, 1024, 4096, 16384, 65536; a name still too long at 65536, past kLargest, gives
  // nullopt.
  for (DWORD room = firstRoom;; room *= 4) {
    std::vector<char> name(room);
    // length goes in as the room and comes back as the name's length, without its terminator.
    DWORD length = room;
    LONG result = enumerate(name.data(), &length);
    if (result == ERROR_SUCCESS) return std::string(name.data(), length);
    // Any other error, such as having no more items at the end of an enumeration, gives nullopt at
    // once.
    if (result != ERROR_MORE_DATA || room >= kLargest) return std::nullopt;
  }
}

}  // namespace

// Runs when an entry leaves keys_, through CloseKey or at the end of the service.
void Win32Registry::KeyCloser::operator()(void* key) const {
  ::RegCloseKey(static_cast<HKEY>(key));
}

Win32Registry::Win32Registry() = default;
Win32Registry::~Win32Registry() = default;

OpenedKey Win32Registry::Open(void* parent, bool parentIsRoot, std::string_view path, bool create) {
  if (!parent) return {OpenStatus::Missing, 0};
  const std::string plain = PlainPath(path);
  HKEY opened = nullptr;
  // Every key is asked for with full access. Create also opens a key that already exists.
  LONG result =
      create
          ? ::RegCreateKeyExA(static_cast<HKEY>(parent), plain.c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened, nullptr)
          : ::RegOpenKeyExA(static_cast<HKEY>(parent), plain.c_str(), 0, KEY_ALL_ACCESS, &opened);
  // Only denied access is told apart; every other failure reports Missing with handle 0.
  if (result == win32::kErrorAccessDenied) return {OpenStatus::AccessDenied, 0};
  if (result != ERROR_SUCCESS) return {OpenStatus::Missing, 0};
  // Handles count up from 1, so 0 never names an open key and a closed handle is not handed out
  // again.
  const KeyHandle handle = nextHandle_++;
  keys_.emplace(handle, OpenKeyEntry{std::unique_ptr<void, KeyCloser>(opened),
                                     parentIsRoot && plain.empty()});
  return {OpenStatus::Opened, handle};
}

OpenedKey Win32Registry::OpenKey(RegistryRoot root, std::string_view path, bool create) {
  return Open(RootKey(root), true, path, create);
}

OpenedKey Win32Registry::OpenSubKey(KeyHandle parent, std::string_view path, bool create) {
  const OpenKeyEntry* entry = Entry(parent);
  // A handle that is not open passes null, which Open turns into Missing.
  return Open(entry ? entry->key.get() : nullptr, entry && entry->root, path, create);
}

// Erasing the entry closes the system key; a handle that is not open does nothing.
void Win32Registry::CloseKey(KeyHandle key) {
  keys_.erase(key);
}

const Win32Registry::OpenKeyEntry* Win32Registry::Entry(KeyHandle handle) const {
  auto found = keys_.find(handle);
  return found == keys_.end() ? nullptr : &found->second;
}

void* Win32Registry::Key(KeyHandle handle) const {
  const OpenKeyEntry* entry = Entry(handle);
  return entry ? entry->key.get() : nullptr;
}

KeyInfo Win32Registry::QueryInfoKey(KeyHandle key) {
  DWORD subKeys = 0;
  DWORD values = 0;
  if (::RegQueryInfoKeyA(static_cast<HKEY>(Key(key)), nullptr, nullptr, nullptr, &subKeys, nullptr,
                         nullptr, &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    // Any failure gives zero subkeys and zero values.
    return {};
  }
  return {subKeys, values};
}

std::optional<std::string> Win32Registry::EnumKey(KeyHandle key, std::uint32_t index) {
  HKEY opened = static_cast<HKEY>(Key(key));
  return EnumName(256, [&](char* name, DWORD* length) {
    return ::RegEnumKeyExA(opened, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::optional<std::string> Win32Registry::EnumValue(KeyHandle key, std::uint32_t index) {
  HKEY opened = static_cast<HKEY>(Key(key));
  return EnumName(256, [&](char* name, DWORD* length) {
    return ::RegEnumValueA(opened, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

QueriedValue Win32Registry::QueryValue(KeyHandle key, std::string_view name) {
  HKEY opened = static_cast<HKEY>(Key(key));
  const std::string valueName(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // This first call passes no buffer and only learns the value's type and size.
  LONG result = ::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type, nullptr, &size);
  // The value may grow between asking for its size and reading it.
  std::string data;
  // Each round reads with the last size it was given. A value that grew in the meantime returns
  // MORE_DATA with its new size, and the loop tries again. For example, 8 bytes are asked for but
  // 12 are found: the second round reads 12.
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    data.resize(size);
    result = ::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_SUCCESS) {
      // Trimmed to the bytes actually read, which may be fewer than the room.
      data.resize(size);
      return {QueryStatus::Found, {type, std::move(data)}};
    }
  }
  // Missing only when the value does not exist; any other error is Failed.
  if (result == win32::kErrorFileNotFound) return {QueryStatus::Missing, {}};
  return {QueryStatus::Failed, {}};
}

bool Win32Registry::SetValue(KeyHandle key, std::string_view name, std::uint32_t type,
                             std::string_view data) {
  const std::string valueName(name);
  // Any system error gives false.
  return ::RegSetValueExA(static_cast<HKEY>(Key(key)), valueName.c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// Errors, including a missing value, are ignored.
void Win32Registry::DeleteValue(KeyHandle key, std::string_view name) {
  const std::string valueName(name);
  ::RegDeleteValueA(static_cast<HKEY>(Key(key)), valueName.c_str());
}

bool Win32Registry::DeleteKey(KeyHandle parent, std::string_view path) {
  const OpenKeyEntry* entry = Entry(parent);
  const std::string plain = PlainPath(path);
  // An empty path names the key itself: never a whole root.
  if (!entry || (entry->root && plain.empty())) return false;
  // The system refuses a key that has subkeys.
  return ::RegDeleteKeyA(static_cast<HKEY>(entry->key.get()), plain.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
