/*
 * Joins the History Cleaner to the main window: the constructor builds the cache, the Cookies and
 * Typed URLs pages and the quick-start page, and wires the window's buttons to the handlers here.
 * CleanHistory runs the ticked quick-start erasers through RunHistoryEraser. It is registered in
 * the form's quickStarts, so other callers can run it with their own status pane. The action
 * button first asks for confirmation, then dispatches on the active page's name: the quick-start
 * clean also writes the Summary, and the other two pages run their own deletion.
 */
#include "history/history_cleaner.h"

#include "app/quick_start_run.h"
#include "app/summary.h"
#include "history/history_catalogue.h"
#include "history/history_erasers.h"

namespace history {

using namespace ui::layout;

// Members are built in the header's order, so IECache1 exists before cookies binds a reference to
// it.
HistoryCleaner::HistoryCleaner(app::TForm1& form)
    : IECache1(form.services.urlCache, form.services.clock),
      cookies(form, IECache1),
      typedUrls(form),
      form_(form) {
  // Every search of the program takes these kinds, from the whole cache until a page narrows it.
  IECache1.SetFilterOptions(TIECache::kDefaultFilterOptions);
  IECache1.SearchPattern = spAll;
  // The quick-start list is filled from the history option catalogue, the same catalogue
  // CleanHistory runs against.
  app::ShowCatalogue(form_.clbHistoryCleanQS, HistoryOptionCatalogue());
  DeclareQuickStartPage();
  form_.quickStarts.CleanHistory = [this](bool ShowReport, ui::StatusPane& pane) {
    return CleanHistory(ShowReport, pane);
  };
  form_.lblHistory.onClick = [this] { lblHistoryClick(); };
  form_.sgbHistoryCleanQS.onClick = [this] { sgbHistoryCleanQSClick(); };
  form_.sgbHistoryCleanTypedUrls.onClick = [this] { sgbHistoryCleanTypedUrlsClick(); };
  form_.sgbHistoryCleanCookies.onClick = [this] { sgbHistoryCleanCookiesClick(); };
  form_.sgbHistoryCleanActionClean.onClick = [this] { sgbHistoryCleanActionCleanClick(); };
  xpbCleanSelAll.onClick = [this] { xpbCleanSelAllClick(); };
  xpbCleanUnselAll.onClick = [this] { xpbCleanUnselAllClick(); };
}

void HistoryCleaner::DeclareQuickStartPage() {
  ui::Page& page = form_.nbRight.page("snbCleanQuickStart");
  page.layout = column(
      {item(page.make<ui::Label>("lblCleanQuickStartText",
                                 "You can erase the traces of browsing and computer use by one "
                                 "click.")),
       item(page.make<ui::Label>(
           "lblCleanQuickStartHint",
           "Select options which you want to clean and press Clean button to execute.")),
       item(form_.clbHistoryCleanQS),
       row({item(xpbCleanSelAll), item(xpbCleanUnselAll), stretch()})});
}

int HistoryCleaner::CleanHistory(bool ShowReport, ui::StatusPane& pane) {
  // A platform error ends the run in its eraser: no "Completed!", no box, and no Summary.
  const app::QuickStartRun run = app::RunMarkedOptions(
      form_.clbHistoryCleanQS, HistoryOptionCatalogue(), pane,
      [this](int eraser) { RunHistoryEraser(form_.services, IECache1, eraser); });
  pane.setText("Completed!");
  if (ShowReport) {
    // The report box shows only the text the run gathered.
    app::ShowQuickStartReport(form_.application.dialogs(), "History Cleaner", run.ReportText);
  }
  // The count is what decides whether QuickStartClean writes a Summary.
  return run.count;
}

void HistoryCleaner::sgbHistoryCleanActionCleanClick() {
  // Taken before the question: the Summary records the moment of the click.
  const std::string time = form_.GetTimeStr();
  if (form_.application.dialogs().MessageBox(
          "Are you sure you want to execute the check marked option(s)?", "Warning",
          ui::kConfirmFlags) != ui::IDYES) {
    return;
  }
  // Any other active page leaves the confirmed click without effect.
  const std::string page = form_.nbRight.activeName();
  if (page == "snbCleanQuickStart") {
    QuickStartClean(time);
  } else if (page == "snbTypedUrls") {
    typedUrls.DeleteTypedUrls();
  } else if (page == "snbCookies") {
    cookies.DeleteCookies();
  }
}

void HistoryCleaner::QuickStartClean(const std::string& time) {
  // The quick start always runs with a report box and on the main status pane.
  const int count = CleanHistory(true, form_.spStatus1);
  // A run that ran no eraser writes nothing, and the profile is not even opened.
  if (count > 0) {
    platform::PrivateProfile profile = form_.profile.Open();
    app::WriteSummary(profile, app::kHistoryCleanerRecord, count, time);
  }
}

void HistoryCleaner::lblHistoryClick() {
  form_.ShowPages("snbClean", "snbCleanQuickStart");
  form_.bgHistoryClean.press(form_.sgbHistoryCleanQS);
  // The action button's caption follows the page: "&Clean" here, "&Delete" on the cookies page.
  form_.sgbHistoryCleanActionClean.setCaption("&Clean");
}

void HistoryCleaner::sgbHistoryCleanQSClick() {
  form_.ShowPages("snbClean", "snbCleanQuickStart");
  form_.sgbHistoryCleanActionClean.setCaption("&Clean");
  // Unsaved marks of the stored erasers are dropped.
  form_.HistoryCleanInit();
}

void HistoryCleaner::sgbHistoryCleanTypedUrlsClick() {
  typedUrls.sgbHistoryCleanTypedUrlsClick();
}

void HistoryCleaner::sgbHistoryCleanCookiesClick() {
  cookies.sgbHistoryCleanCookiesClick();
}

void HistoryCleaner::xpbCleanSelAllClick() {
  ui::CheckAll(form_.clbHistoryCleanQS);
}

void HistoryCleaner::xpbCleanUnselAllClick() {
  ui::UncheckAll(form_.clbHistoryCleanQS);
}

}  // namespace history
