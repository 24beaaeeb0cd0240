/*
 * Holds one in-memory instance of each platform service together with scripted dialogs and a
 * counting pump, bundles them into app::Services and a ui::Application, and owns the program
 * started on them. Members are built in declaration order, so application and services come after
 * the objects they refer to. start() must run before program() or form(), since both dereference
 * program_.
 */
#pragma once

#include <memory>

#include "app/services.h"
#include "platform/memory/fixed_clock.h"
#include "platform/memory/memory_clipboard.h"
#include "platform/memory/memory_drives.h"
#include "platform/memory/memory_file_system.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system_info.h"
#include "platform/memory/memory_url_cache.h"
#include "platform/memory/memory_url_history.h"
#include "platform/memory/recorded_autostart.h"
#include "platform/memory/recorded_file_operations.h"
#include "platform/memory/scripted_dde.h"
#include "platform/memory/shell_recorder.h"
#include "program/program.h"
#include "support/counting_pump.h"
#include "support/memory_pictures.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"

namespace testing_support {

// A whole machine in memory, and the program started on it.
class TestMachine {
 public:
  TestMachine();
  ~TestMachine();

  platform::MemoryRegistry registry;
  platform::MemoryFiles files;
  platform::MemoryFileSystem fileSystem;
  platform::RecordedFileOperations fileOperations;
  platform::MemoryDrives drives;
  platform::FixedClock clock;
  platform::ShellRecorder shell;
  platform::MemorySystemInfo system;
  platform::ScriptedDde dde;
  MemoryPictures pictures;
  platform::MemoryUrlCache urlCache;
  platform::MemoryUrlHistory urlHistory;
  platform::MemoryClipboard clipboard;
  platform::RecordedAutostart autostart;
  ScriptedDialogs dialogs;
  CountingPump pump;
  // Declared after dialogs and pump, which it takes as arguments, so both exist when it is built.
  ui::Application application{dialogs, pump, "Sparvane Utilities 2006"};
  // The arguments follow the Services constructor's order, the same order ProgramOnTheMachine
  // passes.
  app::Services services{registry,  files,    fileSystem, fileOperations, drives,   clock,
                         shell,     system,   dde,        pictures,       urlCache, urlHistory,
                         clipboard, autostart};

  // Starts the program (again: a fresh start on the same machine).
  program::Program& start();
  // program_ is null until start() has run.
  program::Program& program() { return *program_; }
  app::TForm1& form() { return program_->form1; }

  // The profile file's path and its bytes.
  std::string profilePath() const { return system.executableFolder + "spvProfile.dat"; }
  std::string profileBytes() const;

 private:
  // Null before the first start().
  std::unique_ptr<program::Program> program_;
};

}  // namespace testing_support
