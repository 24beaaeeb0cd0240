#pragma once

#include "app/main_form.h"
#include "history/ie_cache.h"
#include "ui/button.h"
#include "ui/check_list.h"
#include "ui/label.h"

namespace history {

// The Cookies page "snbCookies": the cookies of the URL cache, one's details, and the deletion
// of the ticked ones.
class CookiesPage {
 public:
  CookiesPage(app::TForm1& form, TIECache& IECache1);
  CookiesPage(const CookiesPage&) = delete;
  CookiesPage& operator=(const CookiesPage&) = delete;

  ui::CheckList clbCookies{"clbCookies"};
  ui::Button xpbCookieSelAll{"xpbCookieSelAll", "Select &All", "Select all the options"};
  ui::Button xpbCookieUnselAll{"xpbCookieUnselAll", "&Unselect All", "Unselect all the options"};
  ui::Label lblVisitRateContent{"lblVisitRateContent"};
  ui::Label lblExpireContent{"lblExpireContent"};
  ui::Label lblLastAccessContent{"lblLastAccessContent"};
  ui::Label lblLastModifiedContent{"lblLastModifiedContent"};

  // Shows the page with the cache's cookies, none ticked.
  void sgbHistoryCleanCookiesClick();
  // The action button on this page, once the user agreed: deletes the ticked cookies and
  // reports them.
  void DeleteCookies();

  void IECache1Entry(TIECache& Sender, bool& Cancel);
  void clbCookiesClick();
  void xpbCookieSelAllClick();
  void xpbCookieUnselAllClick();

 private:
  void Declare();

  app::TForm1& form_;
  TIECache& IECache1_;
};

}  // namespace history
