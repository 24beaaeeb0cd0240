#pragma once

#include "app/services.h"
#include "platform/machine/machine_services.h"
#include "ui/image.h"

namespace program {

// The program's services on a Linux machine; pictures and the clipboard come from the desktop.
inline app::Services ServicesOf(platform::MachineServices& machine, ui::Pictures& pictures,
                                platform::Clipboard& clipboard) {
  return {machine.registry, machine.files,    machine.fileSystem, machine.fileOperations,
          machine.drives,   machine.clock,    machine.shell,      machine.system,
          machine.dde,      pictures,         machine.urlCache,   machine.urlHistory,
          clipboard,        machine.autostart};
}

}  // namespace program
