/*
 * Runs the Cookies page: it lays out the list and a details group, fills the list from the URL
 * cache's cookie entries, shows the cache details of the clicked address, and deletes the ticked
 * ones. Filling goes through the shared cache: the page sets its search pattern to cookies, and
 * the OnEntry handler set in the constructor adds each entry's source URL to the list.
 * DeleteCookies reports each address before removing it, then fills the list anew before the
 * report box appears.
 */
#include "history/cookies_page.h"

#include <string>

#include "history/deletion_report.h"
#include "platform/date_time_text.h"
#include "platform/user_locale.h"

namespace history {

CookiesPage::CookiesPage(app::TForm1& form, TIECache& IECache1) : form_(form), IECache1_(IECache1) {
  Declare();
  // Assigning OnEntry replaces whatever handler the shared cache had, so every later scan of the
  // cache fills this list.
  IECache1_.OnEntry = [this](TIECache& Sender, bool& Cancel) { IECache1Entry(Sender, Cancel); };
  clbCookies.onClick = [this] { clbCookiesClick(); };
  xpbCookieSelAll.onClick = [this] { xpbCookieSelAllClick(); };
  xpbCookieUnselAll.onClick = [this] { xpbCookieUnselAllClick(); };
}

void CookiesPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbCookies");
  // Each detail row is a caption label made on the page, then the content label, then stretch.
  auto detail = [&page](const char* name, const char* caption, ui::Label& content) {
    return row({item(page.make<ui::Label>(name, caption)), item(content), stretch()});
  };
  page.layout =
      column({item(clbCookies), row({item(xpbCookieSelAll), item(xpbCookieUnselAll), stretch()}),
              group("grpCookieDetails", "Details",
                    {detail("lblVisitRate", "Visit Rate:", lblVisitRateContent),
                     detail("lblExpire", "Expire:", lblExpireContent),
                     detail("lblLastAccess", "Last Access:", lblLastAccessContent),
                     detail("lblLastModified", "Last Modified:", lblLastModifiedContent)})});
}

void CookiesPage::sgbHistoryCleanCookiesClick() {
  form_.ShowPages("snbClean", "snbCookies");
  form_.sgbHistoryCleanActionClean.setCaption("&Delete");
  // The list is emptied before the scan, since the entry handler only appends.
  clbCookies.clear();
  IECache1_.SearchPattern = spCookies;
  // Group 0 is passed to the scan as its group id.
  IECache1_.ScanEntries(0);
}

void CookiesPage::IECache1Entry(TIECache& Sender, bool&) {
  clbCookies.addItem(Sender.CurrentEntry().SourceUrl);
}

void CookiesPage::clbCookiesClick() {
  const int selected = clbCookies.selectedIndex();
  // Nothing is shown for an empty list or while no item is selected (a negative index).
  if (clbCookies.count() == 0 || selected < 0) return;
  // A cookie gone since the list was made keeps the details of the entry last loaded.
  IECache1_.LookUpEntry(clbCookies.text(selected));
  const TEntryInfo& entry = IECache1_.CurrentEntry();
  // The user's date and time formats are read from the registry on each click, so a changed
  // setting shows on the next click.
  const platform::DateTimeFormats formats = platform::UserDateTimeFormats(form_.services.registry);
  lblVisitRateContent.setCaption(std::to_string(entry.HitRate));
  lblLastAccessContent.setCaption(platform::DateTimeToText(entry.LastAccessed, formats));
  lblLastModifiedContent.setCaption(platform::DateTimeToText(entry.LastModified, formats));
  lblExpireContent.setCaption(platform::DateTimeToText(entry.Expires, formats));
}

void CookiesPage::DeleteCookies() {
  DeletionReport report(form_);
  for (const ui::CheckList::Item& cookie : clbCookies.items()) {
    if (!cookie.checked) continue;
    // A cookie gone meanwhile is reported all the same: the cache no longer holds it.
    report.Deleting(cookie.text);
    IECache1_.RemoveEntry(cookie.text);
  }
  // The list is rebuilt from the cache, so deleted cookies drop out and nothing stays ticked when
  // the box appears.
  sgbHistoryCleanCookiesClick();
  report.Show();
}

void CookiesPage::xpbCookieSelAllClick() {
  ui::CheckAll(clbCookies);
}

void CookiesPage::xpbCookieUnselAllClick() {
  ui::UncheckAll(clbCookies);
}

}  // namespace history
