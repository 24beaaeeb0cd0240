#pragma once

#include <string>
#include <vector>

#include "app/main_form.h"
#include "ui/button.h"
#include "ui/check_list.h"

namespace history {

// The Typed URLs page "snbTypedUrls": the addresses typed into the browser's address bar, and the
// deletion of the ticked ones.
class TypedUrlsPage {
 public:
  explicit TypedUrlsPage(app::TForm1& form);
  TypedUrlsPage(const TypedUrlsPage&) = delete;
  TypedUrlsPage& operator=(const TypedUrlsPage&) = delete;

  ui::CheckList clbTypedUrls{"clbTypedUrls"};
  ui::Button xpbTypedUrlSelAll{"xpbTypedUrlSelAll", "Select &All", "Select all the options"};
  ui::Button xpbTypedUrlUnselAll{"xpbTypedUrlUnselAll", "&Unselect All",
                                 "Unselect all the options"};

  // Shows the page with the typed addresses, none ticked.
  void sgbHistoryCleanTypedUrlsClick();
  // The action button on this page, once the user agreed: deletes the ticked addresses that are
  // still where the list found them, and reports those.
  void DeleteTypedUrls();

  void xpbTypedUrlSelAllClick();
  void xpbTypedUrlUnselAllClick();

 private:
  void Declare();
  void FillList();

  app::TForm1& form_;
  // The name of the value each item was read from, item by item.
  std::vector<std::string> valueNames_;
};

}  // namespace history
