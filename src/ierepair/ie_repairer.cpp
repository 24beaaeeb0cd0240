/*
 * Ties the IE Repairer section of the main form together. The constructor builds the four
 * subpages, fills the quick-start list and registers RepairIE on the form. It also wires the
 * section's buttons, each of which opens a subpage or goes back to the default page. The single
 * action button does its work according to the page now shown: on the quick-start page it runs the
 * marked fixes after a confirmation and records a summary, and on each subpage it calls that
 * page's save or delete method.
 */
#include "ierepair/ie_repairer.h"

#include "app/quick_start_run.h"
#include "app/summary.h"
#include "ierepair/ie_catalogue.h"
#include "ierepair/ie_fixes.h"

namespace ierepair {

using namespace ui::layout;

IERepairer::IERepairer(app::TForm1& form)
    : view(form), internetOptions(form), contextMenu(form), toolbar(form), form_(form) {
  // The list is filled from the same catalogue that RepairIE runs against, so item i of the list
  // and option i of the catalogue stay aligned.
  app::ShowCatalogue(form_.clbIEQuickStart, IEOptionCatalogue());
  DeclareQuickStartPage();
  // Registered on the form so that code holding only the form can run the IE fixes, with its own
  // status pane and its own choice of report.
  form_.quickStarts.RepairIE = [this](bool ShowReport, ui::StatusPane& pane) {
    return RepairIE(ShowReport, pane);
  };
  form_.lblIERepair.onClick = [this] { lblIERepairClick(); };
  form_.sgbIERepairQS.onClick = [this] { sgbIERepairQSClick(); };
  form_.sgbIERepairView.onClick = [this] { sgbIERepairViewClick(); };
  form_.sgbIERepairIEOptions.onClick = [this] { sgbIERepairIEOptionsClick(); };
  form_.sgbIERepairContextMenu.onClick = [this] { sgbIERepairContextMenuClick(); };
  form_.sgbIERepairToolbar.onClick = [this] { sgbIERepairToolbarClick(); };
  form_.sgbIERepairActionBack.onClick = [this] { sgbIERepairActionBackClick(); };
  form_.sgbIERepairActionRepair.onClick = [this] { sgbIERepairActionRepairClick(); };
  xpbIESelAll.onClick = [this] { xpbIESelAllClick(); };
  xpbIEUnselAll.onClick = [this] { xpbIEUnselAllClick(); };
}

void IERepairer::DeclareQuickStartPage() {
  ui::Page& page = form_.nbRight.page("snbIERepair");
  page.layout = column(
      {item(page.make<ui::Label>("lblIEQuickStartText",
                                 "You can repair Internet Explorer by one click.")),
       item(page.make<ui::Label>(
           "lblIEQuickStartHint",
           "Select options which you want to repair and press Repair button to execute.")),
       item(form_.clbIEQuickStart), row({item(xpbIESelAll), item(xpbIEUnselAll), stretch()})});
}

int IERepairer::RepairIE(bool ShowReport, ui::StatusPane& pane) {
  // A data-type error ends the run in its fix: no "Completed", no box.
  const app::QuickStartRun run =
      app::RunMarkedOptions(form_.clbIEQuickStart, IEOptionCatalogue(), pane,
                            [this](int index) { RunIEFix(form_.services.registry, index + 1); });
  // Set whether or not a report follows, once every marked fix has run.
  pane.setText("Completed");
  if (ShowReport) {
    app::ShowQuickStartReport(form_.application.dialogs(), "IE Repairer", run.ReportText);
  }
  return run.count;
}

void IERepairer::sgbIERepairActionRepairClick() {
  // Taken first on every page: the Summary records the moment of the click.
  const std::string time = form_.GetTimeStr();
  const std::string page = form_.nbRight.activeName();
  // Work goes by the page now shown; a page name not listed here makes the button do nothing.
  if (page == "snbIERepair") {
    QuickStartRepair(time);
  } else if (page == "snbIEView") {
    view.SaveView();
  } else if (page == "snbInternetOptions") {
    internetOptions.ApplyInternetOptions();
  } else if (page == "snbContextMenu") {
    contextMenu.DeleteEntries();
  } else if (page == "snbToolbar") {
    toolbar.DeleteButtons();
  }
}

void IERepairer::QuickStartRepair(const std::string& time) {
  if (form_.application.dialogs().MessageBox(
          "Are you sure you want to execute check marked option(s)?", "Warning",
          ui::kConfirmFlags) != ui::IDYES) {
    return;
  }
  // The confirmed run always shows its report and uses the main status pane.
  const int count = RepairIE(true, form_.spStatus1);
  // A run that counted nothing writes no Summary record.
  if (count > 0) {
    platform::PrivateProfile profile = form_.profile.Open();
    app::WriteSummary(profile, app::kIERepairerRecord, count, time);
  }
}

void IERepairer::lblIERepairClick() {
  // Unlike sgbIERepairQSClick, this also presses the QS button, so the group's pressed button
  // matches the page shown.
  form_.ShowPages("snbIERepair", "snbIERepair");
  form_.sgbIERepairActionRepair.setCaption("&Repair");
  form_.bgIERepair.press(form_.sgbIERepairQS);
}

void IERepairer::sgbIERepairQSClick() {
  form_.ShowPages("snbIERepair", "snbIERepair");
  form_.sgbIERepairActionRepair.setCaption("&Repair");
}

void IERepairer::sgbIERepairViewClick() {
  view.Open();
}

void IERepairer::sgbIERepairIEOptionsClick() {
  internetOptions.Open();
}

void IERepairer::sgbIERepairContextMenuClick() {
  contextMenu.Open();
}

void IERepairer::sgbIERepairToolbarClick() {
  toolbar.Open();
}

void IERepairer::sgbIERepairActionBackClick() {
  form_.ShowPages("snbDefault", "snbDefault");
}

void IERepairer::xpbIESelAllClick() {
  ui::CheckAll(form_.clbIEQuickStart);
}

void IERepairer::xpbIEUnselAllClick() {
  ui::UncheckAll(form_.clbIEQuickStart);
}

}  // namespace ierepair
