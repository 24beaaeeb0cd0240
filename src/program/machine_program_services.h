#pragma once

#include "app/services.h"
#include "platform/machine/machine_services.h"
#include "ui/image.h"

namespace program {

// The program's services on a Linux machine; pictures come from whoever can read them.
inline app::Services ServicesOf(platform::MachineServices& machine, ui::Pictures& pictures) {
  return {machine.registry, machine.files, machine.fileSystem, machine.fileOperations,
          machine.drives,   machine.clock, machine.shell,      machine.system,
          machine.dde,      pictures};
}

}  // namespace program
