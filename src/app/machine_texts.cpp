#include "app/machine_texts.h"

#include "platform/text.h"

namespace app {

std::string MachineName(const platform::KnownMachine& machine) {
  if (machine.kind == platform::MachineKind::Embedded) return "The program's own machine";
  return machine.name;
}

std::string MachineKindText(const platform::KnownMachine& machine) {
  std::string kind;
  switch (machine.kind) {
    case platform::MachineKind::Embedded:
      kind = "Embedded";
      break;
    case platform::MachineKind::Wine:
      kind = "Wine";
      break;
    case platform::MachineKind::Bottles:
      kind = "Bottles";
      break;
    case platform::MachineKind::Lutris:
      kind = "Lutris";
      break;
    case platform::MachineKind::Proton:
      kind = "Steam Proton";
      break;
  }
  return machine.flatpak ? kind + " (Flatpak)" : kind;
}

std::string MachineStateText(const platform::KnownMachine& machine) {
  if (machine.inUse && machine.wineRunning) return "In use, Wine running";
  if (machine.inUse) return "In use";
  if (machine.wineRunning) return "Wine running";
  return {};
}

std::string MachineSizeText(std::uint64_t bytes, std::string_view separator) {
  constexpr std::uint64_t kKB = 1024;
  constexpr std::uint64_t kMB = kKB * kKB;
  if (bytes < kMB) return platform::GroupThousands((bytes + kKB - 1) / kKB, separator) + " KB";
  return platform::GroupThousands((bytes + kMB / 2) / kMB, separator) + " MB";
}

std::string MachineInUseText(const platform::KnownMachine& machine) {
  return MachineName(machine) + " (" + machine.folder + ")";
}

}  // namespace app
