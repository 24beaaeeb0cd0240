#pragma once

#include <string>

#include "support/file_backends.h"
#include "support/test_machine.h"

namespace testing_support {

// The program on a machine's own file system: drive C: is a temporary folder, every other
// service is in memory.
class ProgramOnTheMachine {
 public:
  ProgramOnTheMachine() : program(memory.application, services), form(program.form1) {}
  ProgramOnTheMachine(const ProgramOnTheMachine&) = delete;
  ProgramOnTheMachine& operator=(const ProgramOnTheMachine&) = delete;

  std::string Unix(const std::string& path) { return *backend.machine().machine.ToUnix(path); }

  MachineBackend backend;
  TestMachine memory;
  app::Services services{memory.registry, memory.files,   backend.files(), memory.fileOperations,
                         memory.drives,   memory.clock,   memory.shell,    memory.system,
                         memory.dde,      memory.pictures};
  program::Program program;
  app::TForm1& form;
};

}  // namespace testing_support
