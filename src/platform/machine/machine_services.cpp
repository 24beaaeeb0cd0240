/*
 * Builds every platform service of one machine from its prefix and the program's Unix folder, and
 * clears temporary files that interrupted saves left. Most services are handed the one shared
 * Machine, and the path callbacks of files and shell reach machine.ToUnix through this, so they
 * need the object alive whenever they are called.
 */
#include "platform/machine/machine_services.h"

#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/machine/machine_setup.h"
#include "platform/machine/temporary_files.h"
#include "platform/machine/trash.h"
#include "platform/text.h"

namespace platform {

// Members are constructed in the order the class declares them, not the order written here; the
// lambdas only capture this and reach machine when they are called.
MachineServices::MachineServices(const std::string& prefix, const std::string& executableFolder)
    : machine(prefix),
      registry(prefix),
      files([this](std::string_view path) { return machine.ToUnix(path); }),
      fileSystem(machine),
      fileOperations(machine, TrashPlaceFromEnvironment(), registry, system),
      drives(machine, registry),
      shell([this](std::string_view path) { return machine.ToUnix(path); }),
      system(AddTrailingBackslash(machine.ToWindows(executableFolder))),
      urlCache(machine, registry, system),
      urlHistory(urlCache),
      autostart(AutostartFolderFromEnvironment(), RunningExecutablePath(), prefix,
                IsEmbeddedMachine(prefix, executableFolder)),
      executableFolder_(executableFolder) {}

int MachineServices::RemoveLeftoverTemporaryFiles() {
  // Each folder is swept on its own and the counts are summed; the Windows system folder joins
  // only when its Windows path maps to a Unix one.
  std::vector<std::string> folders{machine.prefix(), executableFolder_};
  if (std::optional<std::string> systemFolder = machine.ToUnix(system.GetSystemDirectoryA())) {
    folders.push_back(*systemFolder);
  }
  // If ContainerFolders throws, none of its folders are added, but the sweep of the other folders
  // still runs.
  try {
    for (std::string& folder : urlCache.ContainerFolders()) folders.push_back(std::move(folder));
  } catch (const Error&) {
    // A registry that cannot be read names no containers; its error shows where it is used.
  }
  int removed = 0;
  for (const std::string& folder : folders)
    removed += platform::RemoveLeftoverTemporaryFiles(folder);
  return removed;
}

}  // namespace platform
