/*
 * Edits the policy values that hide Internet Options tabs for the current user. A box mirrors
 * NoBrowserOptions under the restrictions key, and a check list mirrors one control-panel value
 * per tab in kTabs order. Open reads these values in that order and records its progress in
 * boxLoaded_ and tabsLoaded_. EnableLoaded enables only the controls whose values were read, and
 * ApplyInternetOptions writes only those values. A read that stops partway therefore leaves the
 * unread values in the registry as they were.
 */
#include "ierepair/internet_options_page.h"

#include <string>

#include "ierepair/ie_keys.h"
#include "platform/registry.h"

namespace ierepair {

namespace {

using platform::RegistryRoot;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr char kNoBrowserOptions[] = "NoBrowserOptions";

// The items of clbIEOption and the tab each one hides.
constexpr struct {
  const char* item;
  const char* value;
} kTabs[] = {
    {"Disable General", "GeneralTab"},   {"Disable Security", "SecurityTab"},
    {"Disable Content", "ContentTab"},   {"Disable Connections", "ConnectionsTab"},
    {"Disable Programs", "ProgramsTab"}, {"Disable Advanced", "AdvancedTab"},
};

bool IsSet(platform::RegistryService& registry, const char* key, const char* name) {
  // Only a value that reads exactly "1" counts as set; 0, 2 or any other text counts as not set.
  return platform::RegReadValue(registry, platform::vkInteger, HKCU, key, name) == "1";
}

void WritePolicy(platform::RegistryService& registry, const char* key, const char* name,
                 bool hidden) {
  platform::RegWriteValue(registry, platform::vkInteger, HKCU, key, name, hidden ? "1" : "0");
}

}  // namespace

InternetOptionsPage::InternetOptionsPage(app::TForm1& form) : form_(form) {
  // Ties the tab count to kTabs at compile time; item i of clbIEOption must stay paired with
  // kTabs[i].
  static_assert(std::size(kTabs) == static_cast<std::size_t>(kTabCount));
  std::vector<std::string> items;
  for (const auto& tab : kTabs) items.emplace_back(tab.item);
  clbIEOption.setItems(items);
  Declare();
  spcbDiableIEOptions.onClick = [this] { spcbDiableIEOptionsClick(); };
  xpbInternetOptionsSelAll.onClick = [this] { xpbInternetOptionsSelAllClick(); };
  xpbInternetOptionsUnselAll.onClick = [this] { xpbInternetOptionsUnselAllClick(); };
}

void InternetOptionsPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbInternetOptions");
  page.layout =
      column({item(page.make<ui::Label>(
                  "lblInternetOptionsText",
                  "You can define the Internet Options in the Internet Explorer here")),
              item(spcbDiableIEOptions), item(clbIEOption),
              row({item(xpbInternetOptionsSelAll), item(xpbInternetOptionsUnselAll), stretch()})});
}

void InternetOptionsPage::Open() {
  form_.ShowPages("snbIERepair", "snbInternetOptions");
  // The action button applies the options here, whichever page was shown before.
  form_.sgbIERepairActionRepair.setCaption("&Save");
  // Every mark counts as unread until its value is read; a value of the wrong type stops here.
  boxLoaded_ = false;
  tabsLoaded_ = 0;
  EnableLoaded();
  platform::RegistryService& registry = form_.services.registry;
  if (IsSet(registry, kRestrictionsKey, kNoBrowserOptions)) {
    // loading_ keeps the box's click handler from ticking every tab mark while the saved state is
    // only being shown.
    loading_ = true;
    spcbDiableIEOptions.setChecked(true);
    loading_ = false;
  }
  boxLoaded_ = true;
  EnableLoaded();
  for (const auto& tab : kTabs) {
    // tabsLoaded_ serves as both the item index and the progress count, so a read that fails at
    // the fourth tab leaves it at 3.
    if (IsSet(registry, kControlPanelKey, tab.value)) clbIEOption.setChecked(tabsLoaded_, true);
    ++tabsLoaded_;
  }
  EnableLoaded();
}

void InternetOptionsPage::EnableLoaded() {
  spcbDiableIEOptions.setEnabled(boxLoaded_);
  // The list and its buttons are enabled only when all six tabs were read; after a partial read
  // they stay disabled.
  const bool allTabs = tabsLoaded_ == kTabCount;
  clbIEOption.setEnabled(allTabs);
  xpbInternetOptionsSelAll.setEnabled(allTabs);
  xpbInternetOptionsUnselAll.setEnabled(allTabs);
}

// A value whose mark was not loaded keeps what the registry holds.
void InternetOptionsPage::ApplyInternetOptions() {
  platform::RegistryService& registry = form_.services.registry;
  const bool hideAll = spcbDiableIEOptions.checked();
  if (boxLoaded_) WritePolicy(registry, kRestrictionsKey, kNoBrowserOptions, hideAll);
  // Only tabs that were read are written; with tabsLoaded_ at 3, only GeneralTab, SecurityTab and
  // ContentTab change.
  for (int i = 0; i < tabsLoaded_; ++i) {
    WritePolicy(registry, kControlPanelKey, kTabs[i].value, hideAll);
  }
  // With the box ticked, every tab that was read stays hidden whatever its mark. Otherwise each
  // tab is written again from its own mark: with only Security ticked, SecurityTab gets 1 and the
  // others 0.
  if (hideAll) return;
  for (int i = 0; i < tabsLoaded_; ++i) {
    WritePolicy(registry, kControlPanelKey, kTabs[i].value, clbIEOption.checked(i));
  }
}

void InternetOptionsPage::spcbDiableIEOptionsClick() {
  if (loading_) return;
  if (spcbDiableIEOptions.checked()) {
    ui::CheckAll(clbIEOption);
  } else {
    ui::UncheckAll(clbIEOption);
  }
}

void InternetOptionsPage::xpbInternetOptionsSelAllClick() {
  ui::CheckAll(clbIEOption);
}

void InternetOptionsPage::xpbInternetOptionsUnselAllClick() {
  ui::UncheckAll(clbIEOption);
}

}  // namespace ierepair
