#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Who made a machine the program can work on.
enum class MachineKind {
  Embedded,  // the program's own machine beside its executable
  Wine,      // a Wine prefix of the user's own (~/.wine, the wineprefixes folder, $WINEPREFIX)
  Bottles,   // a bottle of Bottles
  Lutris,    // a game prefix of Lutris
  Proton,    // the prefix Steam's Proton keeps for a game
};

// A Windows machine on this computer.
struct KnownMachine {
  std::string name;  // as its manager names it, else its folder's own name
  MachineKind kind = MachineKind::Wine;
  bool flatpak = false;      // its manager runs as a Flatpak
  std::string folder;        // where it lives; the choice stored in the profile
  bool wineRunning = false;  // Wine runs programs of it now, so its registry cannot be changed
  bool inUse = false;        // the program works on it now
};

// The machines on this computer the program can be started on. Computers without a choice of
// machines offer none, and the program then has no page for it.
class MachineList {
 public:
  virtual ~MachineList() = default;

  // The machine the program works on now.
  virtual KnownMachine InUse() = 0;
  // The machine the environment names, which wins over the choice in the profile; nullopt when
  // it names none.
  virtual std::optional<std::string> ChosenByEnvironment() = 0;
  // Every machine found, the one in use among them, each once: the program's own machine
  // first. Quick: how much room each takes is asked apart.
  virtual std::vector<KnownMachine> Machines() = 0;
  // How many bytes a machine takes on disk. `goOn` is asked once per folder; when it answers
  // false the count stops and nothing is returned.
  virtual std::optional<std::uint64_t> SizeOnDisk(const KnownMachine& machine,
                                                  const std::function<bool()>& goOn) = 0;
  // Ends the program as its close does and starts it again on the machine the profile names.
  // False when the close was refused and the program goes on.
  virtual bool Restart() = 0;
};

}  // namespace platform
