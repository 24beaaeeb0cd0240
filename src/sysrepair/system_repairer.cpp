/*
 * Wires the System Repairer into the main form. The constructor fills the quick-start check list
 * from the system option catalogue, lays out the quick-start page, registers RepairSystem as the
 * form's quick start for this tool and binds its buttons' clicks. The navigation handlers switch
 * the right notebook and the action notebook together, and the General and OEM pages are refilled
 * each time they are shown, so they show the system as it is at that moment. The Repair button
 * asks for confirmation, runs the marked fixes and records a summary only when at least one fix
 * ran.
 */
#include "sysrepair/system_repairer.h"

#include <string>

#include "app/quick_start_run.h"
#include "app/summary.h"
#include "sysrepair/sys_catalogue.h"
#include "sysrepair/sys_fixes.h"

namespace sysrepair {

using namespace ui::layout;

SystemRepairer::SystemRepairer(app::TForm1& form) : general(form), oem(form), form_(form) {
  // The list is filled from the same catalogue that RepairSystem later hands to RunMarkedOptions,
  // so a marked row and the option it runs correspond.
  app::ShowCatalogue(form_.clbSysRepairQS, SystemOptionCatalogue());
  DeclareQuickStartPage();
  // These callbacks capture this, so the repairer must stay alive for as long as the form can call
  // them.
  form_.quickStarts.RepairSystem = [this](bool ShowReport, ui::StatusPane& pane) {
    return RepairSystem(ShowReport, pane);
  };
  form_.lblSysRepair.onClick = [this] { lblSysRepairClick(); };
  form_.sgbSysRepairQS.onClick = [this] { sgbSysRepairQSClick(); };
  form_.sgbSysRepairGeneral.onClick = [this] { sgbSysRepairGeneralClick(); };
  form_.sgbSysRepairOEM.onClick = [this] { sgbSysRepairOEMClick(); };
  // Both Back buttons share one handler and lead to the default pages.
  for (ui::Button* back : {&form_.sgbSysRepairQSBack, &form_.sgbSysRepairActionBack}) {
    back->onClick = [this] { sgbSysRepairActionBackClick(); };
  }
  form_.sgbGeneralActionBack.onClick = [this] { sgbGeneralActionBackClick(); };
  form_.sgbSysRepairQSClean.onClick = [this] { sgbSysRepairQSCleanClick(); };
  xpbSysSelAll.onClick = [this] { xpbSysSelAllClick(); };
  xpbSysUnselAll.onClick = [this] { xpbSysUnselAllClick(); };
}

void SystemRepairer::DeclareQuickStartPage() {
  ui::Page& page = form_.nbRight.page("snbSysRepair");
  // The hint texts come first, then the check list, then a row whose stretch keeps the two
  // selection buttons at its left.
  page.layout = column(
      {item(page.make<ui::Label>("lblSysQuickStartText",
                                 "You can repair the system settings changed by malicious code "
                                 "by one click.")),
       item(page.make<ui::Label>(
           "lblSysQuickStartHint",
           "Select options which you want to repair and press Repair button to execute.")),
       item(form_.clbSysRepairQS), row({item(xpbSysSelAll), item(xpbSysUnselAll), stretch()})});
}

// Each handler passes a matching pair, so the right notebook and nbSysRepairAction never show
// pages of different sections.
void SystemRepairer::ShowSystemPage(std::string_view right, std::string_view action) {
  form_.ShowPages("snbSysRepair", right);
  form_.nbSysRepairAction.setActivePage(action);
}

void SystemRepairer::lblSysRepairClick() {
  ShowSystemPage("snbSysRepair", "snbQuickStart");
  // Pressing the Quick Start button keeps the group's pressed button in step with the page now
  // shown.
  form_.bgSysRepair.press(form_.sgbSysRepairQS);
}

void SystemRepairer::sgbSysRepairQSClick() {
  ShowSystemPage("snbSysRepair", "snbQuickStart");
}

void SystemRepairer::sgbSysRepairGeneralClick() {
  ShowSystemPage("snbGeneral", "snbGeneral");
  // Fill runs after the page is shown and on every visit, so values changed elsewhere appear
  // again.
  general.Fill();
}

void SystemRepairer::sgbSysRepairOEMClick() {
  ShowSystemPage("snbOEM", "snbOEM");
  // Load may raise for an unreadable logo, but only after the page is shown and its information
  // boxes are filled.
  oem.Load();
}

void SystemRepairer::sgbSysRepairActionBackClick() {
  form_.ShowPages("snbDefault", "snbDefault");
}

// The General page's Back leads to the same place.
void SystemRepairer::sgbGeneralActionBackClick() {
  sgbSysRepairActionBackClick();
}

int SystemRepairer::RepairSystem(bool ShowReport, ui::StatusPane& pane) {
  // A refused integer write ends the run in its fix: no box, and the caller records nothing.
  const app::QuickStartRun run =
      app::RunMarkedOptions(form_.clbSysRepairQS, SystemOptionCatalogue(), pane,
                            [this](int option) { RunSystemFix(form_.services.registry, option); });
  // Status lines on `pane` appear in either case; only the box depends on ShowReport.
  if (ShowReport) {
    app::ShowQuickStartReport(form_.application.dialogs(), "System Repairer", run.ReportText);
  }
  // This call writes no Summary; the count is returned so that each caller can record it.
  return run.count;
}

void SystemRepairer::sgbSysRepairQSCleanClick() {
  // Any answer other than Yes, including closing the box, cancels without running anything.
  if (form_.application.dialogs().MessageBox(
          "Are you sure you want to execute check marked option(s)?", "Warning",
          ui::kConfirmFlags) != ui::IDYES) {
    return;
  }
  const int count = RepairSystem(true, form_.spStatus1);
  // A run with no marked option leaves the profile untouched.
  if (count > 0) {
    // This tool records the moment its run ended.
    const std::string time = form_.GetTimeStr();
    // The profile is opened only once there is something to write.
    platform::PrivateProfile profile = form_.profile.Open();
    app::WriteSummary(profile, app::kSysRepairerRecord, count, time);
  }
}

void SystemRepairer::xpbSysSelAllClick() {
  ui::CheckAll(form_.clbSysRepairQS);
}

void SystemRepairer::xpbSysUnselAllClick() {
  ui::UncheckAll(form_.clbSysRepairQS);
}

}  // namespace sysrepair
