#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/discovery_places.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine_list.h"

namespace platform {

// The machines of this computer: the program's own machine and the user's Wine prefixes
// (DiscoverPrefixes), with whether Wine runs programs of each (WineserverServes).
class PrefixMachineList : public MachineList {
 public:
  // `inUse`: the machine the program works on; `embeddedFolder`: the program's own machine,
  // offered whether it has been made yet or not; `restart`: ends the program as its close does
  // and starts it again, false when the close was refused.
  PrefixMachineList(DiscoveryPlaces places, MachineChoice inUse, std::string embeddedFolder,
                    std::function<bool()> restart);

  KnownMachine InUse() override;
  std::optional<std::string> ChosenByEnvironment() override;
  std::vector<KnownMachine> Machines() override;
  std::optional<std::uint64_t> SizeOnDisk(const KnownMachine& machine,
                                          const std::function<bool()>& goOn) override;
  bool Restart() override;

 private:
  KnownMachine Embedded() const;

  DiscoveryPlaces places_;
  MachineChoice inUse_;
  std::string embeddedFolder_;
  std::function<bool()> restart_;
};

}  // namespace platform
