#pragma once

#include <string_view>
#include <utility>

#include "platform/machine/machine.h"
#include "platform/machine/trash.h"
#include "platform/machine/unix_file.h"
#include "platform/registry_service.h"
#include "platform/shell_file_operations.h"
#include "platform/system_info.h"

namespace platform {

// The shell's deletions on the machine. The Recycle Bin is the desktop's trash, so what the
// program recycles the file manager can restore, and emptying the bin empties what it shows.
// Nothing is ever asked or shown: the flags for that are implied. A path to delete names its
// entries exactly as the file system spells them, below the drive's folder and never through a
// link: the program deletes what it listed, and a name that differs only by case is another
// entry.
class MachineFileOperations : public ShellFileOperations {
 public:
  // The registry and the system's folders tell where the user's recent documents are.
  MachineFileOperations(const Machine& machine, TrashPlace trash, RegistryService& registry,
                        SystemInfo& system)
      : machine_(machine), trash_(std::move(trash)), registry_(registry), system_(system) {}

  // FO_DELETE of each path in pFrom (NUL-separated): permanently, or into the trash with
  // FOF_ALLOWUNDO. 0 when every path went; 2 when a path names nothing; 5 when something stayed
  // (nothing is deleted when the trash cannot take it); 0x7C for a drive root or a path no
  // drive shows; 1 for any other operation.
  int SHFileOperationA(const ShellFileOperation& operation) override;
  // Empties every trash folder of the user, or with a drive's root those on the drive's file
  // system. 0 when all are empty, E_FAIL when something stayed, E_INVALIDARG for a root no
  // drive shows.
  int SHEmptyRecycleBinA(std::string_view rootPath, unsigned flags) override;
  // The same empty tree made in the trash, then the folder removed from the bottom up
  // (RecycleEmptyTree).
  int RecycleEmptyFolder(std::string_view path) override;
  // With no path: deletes the files and links of the user's Recent folder (the shell folder
  // "Recent") and every value and subkey of the RecentDocs key. The program never adds a
  // document, and adding one records nothing here.
  void SHAddToRecentDocs(unsigned flags, std::optional<std::string_view> path) override;

 private:
  // The folder that holds the entry a path spells, and the entry's own name; `error` is the
  // code to answer with when there is none.
  struct Located {
    Descriptor folder;
    std::string name;
    int error = 0;
  };
  Located Locate(std::string_view windowsPath) const;
  int DeleteOne(std::string_view windowsPath, bool toTrash);

  const Machine& machine_;
  TrashPlace trash_;
  RegistryService& registry_;
  SystemInfo& system_;
};

}  // namespace platform
