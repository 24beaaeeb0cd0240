#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine_list.h"

namespace platform {

// Machines a test lays out: their sizes, how long counting each takes, and the restarts asked.
class MemoryMachineList : public MachineList {
 public:
  std::vector<KnownMachine> machines;  // the one in use marked
  std::optional<std::string> environment;
  std::map<std::string, std::uint64_t> sizes;        // by folder; a missing one takes nothing
  int foldersEach = 3;                               // how often a count asks to go on
  std::function<void(const KnownMachine&)> onCount;  // runs as a count starts
  bool refuseRestart = false;
  int listings = 0;
  int counts = 0;
  int restarts = 0;

  KnownMachine InUse() override {
    for (const KnownMachine& machine : machines) {
      if (machine.inUse) return machine;
    }
    return {};
  }
  std::optional<std::string> ChosenByEnvironment() override { return environment; }
  std::vector<KnownMachine> Machines() override {
    ++listings;
    return machines;
  }
  std::optional<std::uint64_t> SizeOnDisk(const KnownMachine& machine,
                                          const std::function<bool()>& goOn) override {
    ++counts;
    if (onCount) onCount(machine);
    for (int i = 0; i < foldersEach; ++i) {
      if (!goOn()) return std::nullopt;
    }
    auto size = sizes.find(machine.folder);
    return size == sizes.end() ? 0 : size->second;
  }
  bool Restart() override {
    ++restarts;
    return !refuseRestart;
  }
};

}  // namespace platform
