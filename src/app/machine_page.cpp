#include "app/machine_texts.h"
#include "app/main_form.h"
#include "platform/error.h"
#include "platform/user_locale.h"
#include "ui/scoped_value.h"

namespace app {

using namespace ui::layout;

namespace {

constexpr int kSizeColumn = 2;
constexpr char kCounting[] = "Counting...";

// The profile reads a value up to this length, on one line.
constexpr std::size_t kLongestStoredFolder = 2047;

// What the profile stores for a machine: its folder, nothing for the program's own.
std::string StoredFolder(const platform::KnownMachine& machine) {
  return machine.kind == platform::MachineKind::Embedded ? std::string() : machine.folder;
}

}  // namespace

void TForm1::DeclareMachinePage() {
  tvSettings.addNode("Machine");
  lvMachines.setColumns(
      {{"Name", 150, false}, {"Kind", 100, false}, {"Size", 70, true}, {"State", 100, false}});
  lvMachines.onSelect = [this] { lvMachinesSelect(); };
  ui::Page& page = nbRight.addPage("snbMachine", "Machine");
  page.layout = column(
      {item(page.make<ui::Label>("lblMachineText",
                                 "Choose the Windows machine the tools work on: the program's own "
                                 "machine or a Wine prefix found on this computer. Save starts "
                                 "the program again on the machine chosen.")),
       item(lblMachineEnvironment), item(lvMachines), item(lblMachineFolder)});
  if (std::optional<std::string> named = services.machines->ChosenByEnvironment()) {
    lblMachineEnvironment.setCaption(
        "WINEPREFIX is set to " + *named +
        ", so the program works on that prefix whatever is chosen here. A machine chosen here "
        "is used when the program starts without WINEPREFIX.");
  } else {
    lblMachineEnvironment.setVisible(false);
  }
}

void TForm1::ShowMachines() {
  if (!services.machines) return;
  nbRight.setActivePage("snbMachine");
  MachineSizesStopped = false;
  // Shown again while its count goes on: the count carries on, over the same rows.
  if (countingSizes_) return;
  ListMachines();
  CountMachineSizes();
}

void TForm1::ListMachines() {
  const int selected = lvMachines.selectedIndex();
  const std::string keep = selected >= 0 ? lvMachines.row(selected).data : std::string();
  machines_ = services.machines->Machines();
  const std::string separator = platform::ThousandSeparator(services.registry);
  int select = -1;
  lvMachines.beginUpdate();
  lvMachines.clear();
  for (const platform::KnownMachine& machine : machines_) {
    auto size = machineSizes_.find(machine.folder);
    ui::ListRow row;
    row.cells = {
        MachineName(machine), MachineKindText(machine),
        size == machineSizes_.end() ? std::string() : MachineSizeText(size->second, separator),
        MachineStateText(machine)};
    row.data = machine.folder;
    const int index = lvMachines.addRow(std::move(row));
    if (keep.empty() ? machine.inUse : machine.folder == keep) select = index;
  }
  lvMachines.endUpdate();
  lvMachines.setSelectedIndex(select);
  lvMachinesSelect();
}

void TForm1::CountMachineSizes() {
  ui::ScopedValue<bool> counting(countingSizes_, true);
  const std::string separator = platform::ThousandSeparator(services.registry);
  auto showSize = [this](std::size_t index, std::string text) {
    ui::ListRow row = lvMachines.row(static_cast<int>(index));
    row.cells[kSizeColumn] = std::move(text);
    lvMachines.setRow(static_cast<int>(index), std::move(row));
  };
  for (std::size_t i = 0; i < machines_.size() && !MachineSizesStopped; ++i) {
    const platform::KnownMachine& machine = machines_[i];
    if (machineSizes_.count(machine.folder)) continue;
    showSize(i, kCounting);
    spStatus1.setText("Counting the size of " + MachineName(machine) + "...");
    std::optional<std::uint64_t> size = services.machines->SizeOnDisk(machine, [this] {
      application.ProcessMessages();
      return !MachineSizesStopped;
    });
    if (!size) {
      showSize(i, "");
      break;
    }
    machineSizes_[machine.folder] = *size;
    showSize(i, MachineSizeText(*size, separator));
  }
  spStatus1.setText("");
}

void TForm1::lvMachinesSelect() {
  const int selected = lvMachines.selectedIndex();
  lblMachineFolder.setCaption(selected >= 0 ? "Folder: " + lvMachines.row(selected).data
                                            : std::string());
}

bool TForm1::SaveMachineChoice() {
  const int selected = lvMachines.selectedIndex();
  if (!services.machines || selected < 0 || static_cast<std::size_t>(selected) >= machines_.size())
    return false;
  const platform::KnownMachine chosen = machines_[static_cast<std::size_t>(selected)];
  const std::string folder = StoredFolder(chosen);
  // A folder the profile would cut short would lead to another folder at the next start.
  if (folder.find_first_of("\r\n") != std::string::npos || folder.size() > kLongestStoredFolder) {
    throw platform::Error("The folder of " + MachineName(chosen) +
                          " cannot be stored in the settings. Move or rename it, or choose "
                          "another machine.");
  }
  const bool fromEnvironment = services.machines->ChosenByEnvironment().has_value();
  const bool restart = !chosen.inUse && !fromEnvironment;
  if (restart &&
      application.dialogs().MessageBox("The program will close and start again on " +
                                           MachineInUseText(chosen) + ". Do you want to go on?",
                                       "Confirm", ui::kConfirmFlags) != ui::IDYES) {
    return false;
  }
  // Nothing stored is the program's own machine: the profile gains the section only once
  // another machine is chosen.
  platform::PrivateProfile file = profile.Open();
  if (file.ReadString(kMachineSection, kMachineFolderKey, "") != folder) {
    file.WriteString(kMachineSection, kMachineFolderKey, folder);
  }
  // A close that was refused keeps the program on this machine; the choice holds from the
  // next start.
  return restart && services.machines->Restart();
}

}  // namespace app
