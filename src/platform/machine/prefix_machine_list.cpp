/*
 * Lists the program's own machine first and then each discovered prefix, marking the one in use
 * and whether a wineserver serves each, and forwards size and restart requests. Folders are
 * matched by device and inode, so the embedded machine is never listed twice and the machine in
 * use is found however its path is spelled.
 */
#include "platform/machine/prefix_machine_list.h"

#include <sys/stat.h>

#include "platform/machine/prefix_description.h"
#include "platform/machine/prefix_discovery.h"
#include "platform/machine/prefix_size.h"
#include "platform/machine/wineserver_probe.h"

namespace platform {

namespace {

KnownMachine Known(const FoundPrefix& prefix) {
  // The inUse field starts false; Machines and InUse set it.
  return {ShownName(prefix),
          prefix.kind,
          prefix.flatpak,
          prefix.folder,
          WineserverServes(prefix.folder),
          false};
}

bool SameFolder(const FoundPrefix& prefix, const struct stat& info) {
  return prefix.device == info.st_dev && prefix.inode == info.st_ino;
}

}  // namespace

PrefixMachineList::PrefixMachineList(DiscoveryPlaces places, MachineChoice inUse,
                                     std::string embeddedFolder, std::function<bool()> restart)
    : places_(std::move(places)),
      inUse_(std::move(inUse)),
      embeddedFolder_(std::move(embeddedFolder)),
      restart_(std::move(restart)) {}

KnownMachine PrefixMachineList::Embedded() const {
  // Offered even before its folder exists; it is in use exactly when the choice is embedded.
  return {{},
          MachineKind::Embedded,
          false,
          embeddedFolder_,
          WineserverServes(embeddedFolder_),
          inUse_.embedded};
}

KnownMachine PrefixMachineList::InUse() {
  if (inUse_.embedded) return Embedded();
  // Built from the folder alone, so this works for a prefix that discovery would not find.
  KnownMachine machine = Known(DescribePrefix(places_, inUse_.prefix));
  machine.inUse = true;
  return machine;
}

std::optional<std::string> PrefixMachineList::ChosenByEnvironment() {
  if (!inUse_.fromEnvironment) return std::nullopt;
  return inUse_.prefix;
}

std::vector<KnownMachine> PrefixMachineList::Machines() {
  std::vector<KnownMachine> machines{Embedded()};
  struct stat embedded {};
  // A missing embedded folder cannot match any discovered prefix, so nothing is skipped then; the
  // same goes for a missing prefix in use.
  const bool embeddedMade = ::stat(embeddedFolder_.c_str(), &embedded) == 0;
  struct stat inUse {};
  const bool inUseFound = !inUse_.embedded && ::stat(inUse_.prefix.c_str(), &inUse) == 0;
  bool inUseListed = false;
  for (const FoundPrefix& prefix : DiscoverPrefixes(places_)) {
    if (embeddedMade && SameFolder(prefix, embedded)) continue;
    KnownMachine machine = Known(prefix);
    // One assignment sets both the entry's flag and inUseListed.
    if (inUseFound && SameFolder(prefix, inUse)) machine.inUse = inUseListed = true;
    machines.push_back(std::move(machine));
  }
  // A prefix of its own that $WINEPREFIX names is listed too, right after the program's own.
  if (!inUse_.embedded && !inUseListed) machines.insert(machines.begin() + 1, InUse());
  return machines;
}

std::optional<std::uint64_t> PrefixMachineList::SizeOnDisk(const KnownMachine& machine,
                                                           const std::function<bool()>& goOn) {
  return platform::SizeOnDisk(machine.folder, goOn);
}

bool PrefixMachineList::Restart() {
  // False when no restart function was given.
  return restart_ && restart_();
}

}  // namespace platform
