#pragma once

#include <optional>
#include <string>

namespace platform {

// The machine the program works on: the Wine prefix named by $WINEPREFIX when it is set; else
// the prefix chosen in the settings (`stored`, a Unix folder; empty for none) while it still
// holds a Wine prefix (IsWinePrefix); else the embedded machine "machine" in the executable's
// folder.
struct MachineChoice {
  std::string prefix;
  bool embedded = false;
  bool fromEnvironment = false;  // $WINEPREFIX named it
  std::string gone;              // the prefix chosen in the settings, when it is gone
};
MachineChoice ChooseMachine(const std::optional<std::string>& winePrefix,
                            const std::string& executableFolder, const std::string& stored = {});
// What the user is told at start when the prefix chosen in the settings is gone.
std::string GoneMachineMessage(const std::string& prefix);

// Whether a folder looks like a Wine prefix: its drive links or its registry files are there.
bool LooksLikePrefix(const std::string& folder);

// Makes what an embedded machine lacks: the drive link C: -> drive_c, the Windows and user
// folders, and (when the registry files are missing) a small default registry. Only C: is
// mapped. An existing machine is left as it is.
void PrepareEmbeddedMachine(const std::string& prefix, const std::string& userName);

// Whether `prefix` is the embedded machine of the program in `executableFolder`, however either
// path is spelled.
bool IsEmbeddedMachine(const std::string& prefix, const std::string& executableFolder);

// The name of the user the program runs as.
std::string CurrentUserName();
// That user's home folder: $HOME, else the one the user database names; empty when neither does.
std::string HomeFolder();

}  // namespace platform
