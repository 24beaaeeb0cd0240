/*
 * Moves between page pairs of the two notebooks and keeps the left-side controls in step with the
 * right page shown. Settings remembers in ReturnPages where Back leads, and a first name of
 * "OneClick" sends the user back to the 1-Click window instead of to a page pair.
 */
#include "app/main_form.h"

namespace app {

void TForm1::ShowPages(std::string_view left, std::string_view right) {
  nbRight.setActivePage(right);
  nbLeft.setActivePage(left);
}

void TForm1::sgbMainWelcomeClick() {
  ShowPages("snbDefault", "snbWelcome");
  ReportRefresh();
}

void TForm1::sgbRepairClick() {
  ShowPages("snbDefault", "snbDefault");
}

void TForm1::sgbCleanClick() {
  ShowPages("snbDefault", "snbClean");
}

void TForm1::sgbSettingsClick() {
  ShowPages("snbSettings", "snbSettings");
  ReturnPages = {"snbDefault", "snbWelcome"};
}

void TForm1::xpbSettingsBackClick() {
  // The "OneClick" marker is not a page name; it routes Back to the 1-Click window.
  if (ReturnPages.first == "OneClick") {
    ReturnToOneClick();
    return;
  }
  ShowPages(ReturnPages.first, ReturnPages.second);
  // Pressing the Welcome button keeps the Start Pages highlight in step with the page shown.
  if (ReturnPages.second == "snbWelcome") bgMain.press(sgbMainWelcome);
}

void TForm1::ReturnToOneClick() {
  if (Form2) Form2->ShowWindow();
  ShowPages("snbDefault", "snbWelcome");
  bgMain.press(sgbMainWelcome);
}

void TForm1::sgbHistoryCleanActionBackClick() {
  ShowPages("snbDefault", "snbClean");
  bgMain.press(sgbClean);
}

void TForm1::nbRightPageChanged() {
  const std::string& page = nbRight.activeName();
  sgbIERepairActionSave.setVisible(page == "snbIERepair");
  // The panel grows to 153 only while its Save button is shown and drops to 120 otherwise; the
  // History Cleaner panel does likewise at 152.
  rpIERepairAction.setHeight(page == "snbIERepair" ? 153 : 120);
  sgbHistoryCleanActionSave.setVisible(page == "snbCleanQuickStart");
  rpHistoryCleanAction.setHeight(page == "snbCleanQuickStart" ? 152 : 120);
  spStatus2.setVisible(page == "snbDiskCleaner");
  spStatus3.setVisible(page == "snbDiskCleaner");
  // The machines' sizes are counted while their page is shown.
  if (page != "snbMachine") MachineSizesStopped = true;
}

void TForm1::aaStatusHintHint(const std::string& hint) {
  spStatus1.setText(hint);
}

void TForm1::lblIERepairMouseMove(ui::Label& label) {
  label.setBold(true);
  label.setUnderline(true);
}

void TForm1::lblIERepairMouseLeave(ui::Label& label) {
  label.setBold(true);
  label.setUnderline(false);
}

void TForm1::xpbOneClickClick() {
  if (Form2) Form2->ShowDefaultPage();
}

}  // namespace app
