/*
 * Forwards each registry call to an inner service and keeps a map from every key opened through it
 * to its root and full path, which derived tests read through PlaceOf. A place is recorded when a
 * key opens, built from the parent's place when a subkey opens, and dropped when the key closes.
 */
#pragma once

#include <map>
#include <string>

#include "platform/registry_service.h"

namespace testing_support {

// A registry that hands every operation to another one and knows, for each key it opened, the root
// and path it stands for. Tests derive from it to watch or refuse some operations.
class RegistryWrapper : public platform::RegistryService {
 public:
  struct Place {
    platform::RegistryRoot root;
    std::string path;
  };

  explicit RegistryWrapper(platform::RegistryService& inner) : inner_(inner) {}

  platform::OpenedKey OpenKey(platform::RegistryRoot root, std::string_view path,
                              bool create) override {
    platform::OpenedKey opened = inner_.OpenKey(root, path, create);
    // Only successful opens are recorded; a failed open leaves the map as it was.
    if (opened.status == platform::OpenStatus::Opened) {
      places_[opened.key] = {root, std::string(path)};
    }
    return opened;
  }
  platform::OpenedKey OpenSubKey(platform::KeyHandle parent, std::string_view path,
                                 bool create) override {
    platform::OpenedKey opened = inner_.OpenSubKey(parent, path, create);
    if (opened.status == platform::OpenStatus::Opened) {
      // at() throws std::out_of_range when the parent was not opened through this wrapper.
      const Place& above = places_.at(parent);
      // Example: parent path Software with sub path Foo\Bar gives Software\Foo\Bar; an empty
      // parent path gives Foo\Bar with no leading backslash.
      places_[opened.key] = {above.root, above.path.empty()
                                             ? std::string(path)
                                             : above.path + "\\" + std::string(path)};
    }
    return opened;
  }
  void CloseKey(platform::KeyHandle key) override {
    // A handle closed a second time finds nothing to erase, and the call still reaches the inner
    // service.
    places_.erase(key);
    inner_.CloseKey(key);
  }
  platform::KeyInfo QueryInfoKey(platform::KeyHandle key) override {
    return inner_.QueryInfoKey(key);
  }
  std::optional<std::string> EnumKey(platform::KeyHandle key, std::uint32_t index) override {
    return inner_.EnumKey(key, index);
  }
  std::optional<std::string> EnumValue(platform::KeyHandle key, std::uint32_t index) override {
    return inner_.EnumValue(key, index);
  }
  platform::QueriedValue QueryValue(platform::KeyHandle key, std::string_view name) override {
    return inner_.QueryValue(key, name);
  }
  bool SetValue(platform::KeyHandle key, std::string_view name, std::uint32_t type,
                std::string_view data) override {
    return inner_.SetValue(key, name, type, data);
  }
  void DeleteValue(platform::KeyHandle key, std::string_view name) override {
    inner_.DeleteValue(key, name);
  }
  bool DeleteKey(platform::KeyHandle parent, std::string_view path) override {
    // Deleting a key leaves the places of its open handles in the map; they go only on CloseKey.
    return inner_.DeleteKey(parent, path);
  }

 protected:
  // Where an open key stands.
  const Place& PlaceOf(platform::KeyHandle key) const { return places_.at(key); }

 private:
  platform::RegistryService& inner_;
  // Keyed by handle; a handle returned again by the inner service overwrites its earlier place.
  std::map<platform::KeyHandle, Place> places_;
};

}  // namespace testing_support
