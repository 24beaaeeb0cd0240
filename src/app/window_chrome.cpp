/*
 * Click handlers for the main form's own window buttons, its tray icon and its popup menu, whose
 * items open help, the web site and mail through shell_open or show the About form.
 */
#include "app/about_form.h"
#include "app/main_form.h"
#include "app/shell_open.h"

namespace app {

void TForm1::ibMinimizeClick() {
  ctiTrayIcon.setMinimizeToTray(false);
  Form1.minimize();
}

void TForm1::ibMiniToTrayClick() {
  // Hiding both the window and its taskbar button leaves the tray icon, whose double-click gives
  // the button back and shows the window.
  Form1.hide();
  Form1.setTaskbarButton(false);
  ctiTrayIcon.setVisible(true);
}

void TForm1::ibCloseClick() {
  Form1.close();
}

void TForm1::ctiTrayIconDblClick() {
  Form1.setTaskbarButton(true);
  Form1.restore();
  Form1.show();
  Form1.bringToFront();
}

void TForm1::FlatButton1Click() {
  PopupMenu1.popupAtCursor();
}

void TForm1::Help1Click() {
  OpenHelp(services.shell, services.system.ExecutableFolder());
}

void TForm1::Website1Click() {
  OpenWebSite(services.shell);
}

void TForm1::Support1Click() {
  OpenMail(services.shell, kSupportAddress);
}

void TForm1::Feedback1Click() {
  OpenMail(services.shell, kFeedbackAddress);
}

void TForm1::lblWebSiteClick() {
  Website1Click();
}

void TForm1::About1Click() {
  if (Form3) Form3->Form3.show();
}

}  // namespace app
