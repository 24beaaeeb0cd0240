#pragma once

#include "app/main_form.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list.h"

namespace ierepair {

// The Internet Options page "snbInternetOptions": the browser's policies that hide its whole
// Internet Options dialog, or some of its tabs.
class InternetOptionsPage {
 public:
  explicit InternetOptionsPage(app::TForm1& form);
  InternetOptionsPage(const InternetOptionsPage&) = delete;
  InternetOptionsPage& operator=(const InternetOptionsPage&) = delete;

  ui::CheckBox spcbDiableIEOptions{"spcbDiableIEOptions", "Disable Internet Options"};
  ui::CheckList clbIEOption{"clbIEOption"};
  ui::Button xpbInternetOptionsSelAll{"xpbInternetOptionsSelAll", "Select &All",
                                      "Select all the options"};
  ui::Button xpbInternetOptionsUnselAll{"xpbInternetOptionsUnselAll", "&Unselect All",
                                        "Unselect all the options"};

  // Shows the page and adds the marks of the policies that are set; none are removed. A value
  // that is not an integer stops the loading with the registry's error; the box or the items
  // not loaded then stay disabled, and Apply leaves their values alone.
  void Open();
  // The action button on this page.
  void ApplyInternetOptions();

  void spcbDiableIEOptionsClick();
  void xpbInternetOptionsSelAllClick();
  void xpbInternetOptionsUnselAllClick();

 private:
  static constexpr int kTabCount = 6;

  void Declare();
  // Lets the user change only what was loaded.
  void EnableLoaded();

  app::TForm1& form_;
  // Whether the box's value was read, and how many tab values were, in item order.
  bool boxLoaded_ = true;
  int tabsLoaded_ = kTabCount;
  // Set while the page marks the box from the registry: that is not the user's click.
  bool loading_ = false;
};

}  // namespace ierepair
