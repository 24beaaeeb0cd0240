#pragma once

#include <map>
#include <memory>

#include "platform/registry_service.h"

namespace platform {

// The system registry through its ANSI functions (RegOpenKeyExA and the rest). Every key is
// opened for full access, as the interface asks; the open keys are the service's own and are
// closed at the latest when it goes.
class Win32Registry : public RegistryService {
 public:
  Win32Registry();
  ~Win32Registry() override;
  Win32Registry(const Win32Registry&) = delete;
  Win32Registry& operator=(const Win32Registry&) = delete;

  OpenedKey OpenKey(RegistryRoot root, std::string_view path, bool create) override;
  OpenedKey OpenSubKey(KeyHandle parent, std::string_view path, bool create) override;
  void CloseKey(KeyHandle key) override;

  KeyInfo QueryInfoKey(KeyHandle key) override;
  std::optional<std::string> EnumKey(KeyHandle key, std::uint32_t index) override;
  std::optional<std::string> EnumValue(KeyHandle key, std::uint32_t index) override;

  QueriedValue QueryValue(KeyHandle key, std::string_view name) override;
  bool SetValue(KeyHandle key, std::string_view name, std::uint32_t type,
                std::string_view data) override;
  void DeleteValue(KeyHandle key, std::string_view name) override;
  bool DeleteKey(KeyHandle parent, std::string_view path) override;

 private:
  struct KeyCloser {
    void operator()(void* key) const;
  };
  struct OpenKeyEntry {
    std::unique_ptr<void, KeyCloser> key;
    bool root = false;  // a root key itself, which is never deleted
  };

  OpenedKey Open(void* parent, bool parentIsRoot, std::string_view path, bool create);
  // The open key of a handle; null for one that is not open.
  const OpenKeyEntry* Entry(KeyHandle handle) const;
  void* Key(KeyHandle handle) const;

  std::map<KeyHandle, OpenKeyEntry> keys_;
  KeyHandle nextHandle_ = 1;
};

}  // namespace platform
