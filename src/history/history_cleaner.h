#pragma once

#include <string>

#include "app/main_form.h"
#include "history/cookies_page.h"
#include "history/ie_cache.h"
#include "history/typed_urls_page.h"
#include "ui/button.h"
#include "ui/status_bar.h"

namespace history {

// The History Cleaner's pages and handlers on the main window, and the window's URL cache
// component.
class HistoryCleaner {
 public:
  explicit HistoryCleaner(app::TForm1& form);
  HistoryCleaner(const HistoryCleaner&) = delete;
  HistoryCleaner& operator=(const HistoryCleaner&) = delete;

  TIECache IECache1;

  ui::Button xpbCleanSelAll{"xpbCleanSelAll", "Select &All", "Select all the options"};
  ui::Button xpbCleanUnselAll{"xpbCleanUnselAll", "&Unselect All", "Unselect all the options"};

  CookiesPage cookies;
  TypedUrlsPage typedUrls;

  // Runs the erasers ticked in clbHistoryCleanQS at this moment, in catalogue order, with a line
  // before and after each on `pane`, then "Completed!"; with `ShowReport`, a box lists what ran.
  // Returns how many erasers ran. The callers record the Summary.
  int CleanHistory(bool ShowReport, ui::StatusPane& pane);

  void lblHistoryClick();
  void sgbHistoryCleanQSClick();
  void sgbHistoryCleanTypedUrlsClick();
  void sgbHistoryCleanCookiesClick();
  // The action button acts on the page shown on the right, once the user agreed.
  void sgbHistoryCleanActionCleanClick();
  void xpbCleanSelAllClick();
  void xpbCleanUnselAllClick();

 private:
  void DeclareQuickStartPage();
  void QuickStartClean(const std::string& time);

  app::TForm1& form_;
};

}  // namespace history
