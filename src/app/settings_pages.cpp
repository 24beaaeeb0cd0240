/*
 * Builds the settings tree and the General and 1-Click pages, routes tree clicks to right pages,
 * and saves the settings. The Disk Cleaner's pages are reached through the settings hooks when
 * they are set, and otherwise by page name. Saving writes the profile and the log-in start
 * entries, and writes the machine choice last.
 */
#include "app/main_form.h"
#include "platform/registry.h"

namespace app {

using namespace ui::layout;

namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

void TForm1::DeclareSettingsPages() {
  // Nodes are numbered in the order they are added, with children right after their parent, which
  // is what the SettingsNode values count on; Duplicate Files and Scanner get 5 and 6 and have no
  // page.
  tvSettings.addNode("General");
  tvSettings.addNode("1-Click");
  int junk = tvSettings.addNode("Junk Files");
  tvSettings.addNode("Drives", junk);
  tvSettings.addNode("Type of Files", junk);
  int duplicates = tvSettings.addNode("Duplicate Files");
  tvSettings.addNode("Scanner", duplicates);
  if (services.machines) DeclareMachinePage();

  // Minimize to tray starts disabled; chkAutoLoadClick enables it only while Load automatically is
  // checked.
  chkMinimize.setEnabled(false);
  ui::Page& page = nbRight.page("snbSettings");
  page.layout = column(
      {item(page.make<ui::Label>("lblSettingsText", "Specify general settings here")),
       group("grpStartup", "Startup",
             {item(page.make<ui::Label>("lblStartupText",
                                        "Specify whether Sparvane Utilities should be loaded "
                                        "automatically on Windows startup.")),
              item(chkAutoLoad), item(chkMinimize)}),
       group("grpSchedule", "Schedule",
             {item(page.make<ui::Label>("lblScheduleText",
                                        "Use options here to set up automatic cleans and repairs "
                                        "which marked at 1-Click \r\npage(exclude Disk Cleaner).")),
              item(chkExeOnStart), item(chkExeOnWCShut)}),
       stretch()});

  clbOneClick.setItems({"Execute marked Internet Explorer Repairer options",
                        "Execute marked System Repairer options",
                        "Execute marked History Cleaner options",
                        "Execute marked Disk Cleaner options"});
  ui::Page& oneClick = nbRight.page("snbOneClick");
  oneClick.layout = column(
      {item(oneClick.make<ui::Label>(
           "lblOneClickText", "Define which item will be executed when using 1-Click function")),
       item(clbOneClick), row({item(xpbCheckOneClick), item(xpbUncheckOneClick), stretch()})});
}

void TForm1::tvSettingsClick() {
  switch (tvSettings.selectedIndex()) {
    case kGeneralNode:
      nbRight.setActivePage("snbSettings");
      break;
    case kOneClickNode:
      nbRight.setActivePage("snbOneClick");
      break;
    // Clicking Junk Files opens the same Drives page as its Drives child.
    case kJunkFilesNode:
    case kDrivesNode:
      if (settings.ShowDrives) {
        settings.ShowDrives();
      } else {
        nbRight.setActivePage("snbSelectDisk");
      }
      break;
    case kTypeOfFilesNode:
      if (settings.ShowFileTypes) {
        settings.ShowFileTypes();
      } else {
        nbRight.setActivePage("snbTypeOfFiles");
      }
      break;
    case kMachineNode:
      ShowMachines();
      break;
    default:
      break;
  }
}

void TForm1::chkAutoLoadClick() {
  // Unchecking Load automatically also clears Minimize, so a save made after this does not keep
  // Minimize on while Load automatically is off.
  if (chkAutoLoad.checked()) {
    chkMinimize.setEnabled(true);
  } else {
    chkMinimize.setEnabled(false);
    chkMinimize.setChecked(false);
  }
}

void TForm1::xpbSettingsOkClick() {
  // The Disk Cleaner's lists are saved first and the machine choice last, since SaveMachineChoice
  // may end the program and everything before it must already be written.
  if (settings.SaveMaskLists) settings.SaveMaskLists();
  platform::PrivateProfile file = profile.Open();
  const ui::CheckBox* boxes[] = {&chkAutoLoad, &chkMinimize, &chkExeOnStart, &chkExeOnWCShut};
  // The box order fixes the keys: chkExeOnStart is General[2] and is written as Item3.
  for (std::size_t i = 0; i < 4; ++i) ProfileFlags.General[i] = boxes[i]->checked();
  for (std::size_t i = 0; i < 4; ++i) {
    file.WriteBool(kGeneralSection, ItemKey(static_cast<int>(i) + 1), ProfileFlags.General[i]);
  }
  // Neither result is looked at: the profile is saved all the same.
  if (ProfileFlags.General[0]) {
    // The Run value holds the executable folder joined with the program file name.
    platform::RegWriteValue(services.registry, platform::vkString,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey, kProductName,
                            services.system.ExecutableFolder() + "Sparvane.exe");
    services.autostart.Register();
  } else {
    platform::RegRemoveValue(services.registry, platform::RegistryRoot::HKEY_LOCAL_MACHINE, kRunKey,
                             kProductName);
    services.autostart.Unregister();
  }
  // The items map the same way: the Disk Cleaner option, item 3, is written as Item4.
  for (std::size_t i = 0; i < 4; ++i)
    ProfileFlags.OneClick[i] = clbOneClick.checked(static_cast<int>(i));
  for (std::size_t i = 0; i < 4; ++i) {
    file.WriteBool(kOneClickSection, ItemKey(static_cast<int>(i) + 1), ProfileFlags.OneClick[i]);
  }
  // Returns to the 1-Click window only when Settings was opened from it; otherwise the settings
  // page stays shown.
  if (SaveMachineChoice()) return;
  if (ReturnPages.first == "OneClick") ReturnToOneClick();
}

void TForm1::xpbCheckOneClickClick() {
  ui::CheckAll(clbOneClick);
}

void TForm1::xpbUncheckOneClickClick() {
  ui::UncheckAll(clbOneClick);
}

}  // namespace app
