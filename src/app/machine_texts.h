#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine_list.h"

namespace app {

// How the Machine page and the Welcome page show a machine.
std::string MachineName(const platform::KnownMachine& machine);
std::string MachineKindText(const platform::KnownMachine& machine);
// Whether the program works on it and whether Wine runs programs of it; empty when neither.
std::string MachineStateText(const platform::KnownMachine& machine);
// Bytes on disk as whole KB below a megabyte, else whole MB, grouped by `separator`.
std::string MachineSizeText(std::uint64_t bytes, std::string_view separator);
// The name and the folder, "Name (folder)".
std::string MachineInUseText(const platform::KnownMachine& machine);

}  // namespace app
