#include "oneclick/one_click_form.h"

namespace oneclick {

void TForm2::ConnectLinks() {
  for (ui::Label* link : {&lblIERepairSettings, &lblSysRepairSettings, &lblHistorySettings,
                          &lblDiskCleanerSettings, &lblOneClickSettings}) {
    link->setBold(true);
    link->onMouseMove = [this, link] { main_.lblIERepairMouseMove(*link); };
    link->onMouseLeave = [this, link] { main_.lblIERepairMouseLeave(*link); };
  }
  lblIERepairSettings.onClick = [this] { lblIERepairSettingsClick(); };
  lblSysRepairSettings.onClick = [this] { lblSysRepairSettingsClick(); };
  lblHistorySettings.onClick = [this] { lblHistorySettingsClick(); };
  lblDiskCleanerSettings.onClick = [this] { lblDiskCleanerSettingsClick(); };
  lblOneClickSettings.onClick = [this] { lblOneClickSettingsClick(); };
}

void TForm2::MarkReturnToOneClick() {
  main_.ReturnPages = {"OneClick", "OneClick"};
}

void TForm2::ShowMainWindow() {
  // Brought back from wherever the user put it: the task bar or the tray.
  main_.ctiTrayIconDblClick();
}

// The tool's page opens as the main window's own link opens it, so the buttons and the action
// panel on the left belong to the quick-start page shown on the right (the System Repairer's
// Save there is the one that stores the marks and comes back here).
void TForm2::OpenQuickStartSettings(ui::Label& toolLink) {
  MarkReturnToOneClick();
  ShowMainWindow();
  toolLink.click();
  Form2.hide();
}

void TForm2::lblIERepairSettingsClick() {
  OpenQuickStartSettings(main_.lblIERepair);
}

void TForm2::lblSysRepairSettingsClick() {
  OpenQuickStartSettings(main_.lblSysRepair);
}

void TForm2::lblHistorySettingsClick() {
  OpenQuickStartSettings(main_.lblHistory);
}

// The settings pages open on the general settings; this window stays open beside them.
void TForm2::lblDiskCleanerSettingsClick() {
  ShowMainWindow();
  MarkReturnToOneClick();
  main_.ShowPages("snbSettings", "snbSettings");
}

void TForm2::lblOneClickSettingsClick() {
  Form2.hide();
  MarkReturnToOneClick();
  main_.ShowPages("snbSettings", "snbSettings");
  ShowMainWindow();
}

}  // namespace oneclick
