#pragma once

#include <string>

#include "app/services.h"
#include "platform/machine/machine_services.h"
#include "platform/memory/memory_clipboard.h"
#include "program/machine_program_services.h"
#include "program/program.h"
#include "support/counting_pump.h"
#include "support/memory_pictures.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"

namespace testing_support {

// The whole program on a Wine prefix's own services, as it runs for a user; dialogs are answered
// by script and pictures come from memory.
class ProgramOnPrefix {
 public:
  ProgramOnPrefix(const std::string& prefix, const std::string& programFolder)
      : machine(prefix, programFolder), program(application, services) {}
  ProgramOnPrefix(const ProgramOnPrefix&) = delete;
  ProgramOnPrefix& operator=(const ProgramOnPrefix&) = delete;

  platform::MachineServices machine;
  MemoryPictures pictures;
  platform::MemoryClipboard clipboard;
  app::Services services = program::ServicesOf(machine, pictures, clipboard);
  ScriptedDialogs dialogs;
  CountingPump pump;
  ui::Application application{dialogs, pump, "Sparvane Utilities 2006"};
  program::Program program;
};

}  // namespace testing_support
