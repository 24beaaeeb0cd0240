#pragma once

#include <unistd.h>

#include <string>

#include "platform/machine/machine_file_operations.h"
#include "support/file_backends.h"
#include "support/test_machine.h"

namespace testing_support {

// The program on a machine's own file system: drive C: is a temporary folder, every other
// service is in memory, the shell's deletions too unless the machine's own are asked for (their
// Recycle Bin is then a trash in a temporary home).
class ProgramOnTheMachine {
 public:
  enum class Shell { Recorded, Machine };
  explicit ProgramOnTheMachine(Shell shell = Shell::Recorded)
      : services{memory.registry,
                 memory.files,
                 backend.files(),
                 shell == Shell::Machine ? static_cast<platform::ShellFileOperations&>(machineShell)
                                         : memory.fileOperations,
                 memory.drives,
                 memory.clock,
                 memory.shell,
                 memory.system,
                 memory.dde,
                 memory.pictures,
                 memory.urlCache,
                 memory.urlHistory,
                 memory.clipboard,
                 memory.autostart},
        program(memory.application, services),
        form(program.form1) {}
  ProgramOnTheMachine(const ProgramOnTheMachine&) = delete;
  ProgramOnTheMachine& operator=(const ProgramOnTheMachine&) = delete;

  std::string Unix(const std::string& path) { return *backend.machine().machine.ToUnix(path); }

  MachineBackend backend;
  TestMachine memory;
  TemporaryFolder home;
  platform::TrashPlace trash = platform::TrashPlaceFor(home.path(), "", ::getuid());
  platform::MachineFileOperations machineShell{backend.machine().machine, trash, memory.registry,
                                               memory.system};
  app::Services services;
  program::Program program;
  app::TForm1& form;
};

}  // namespace testing_support
