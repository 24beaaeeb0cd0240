#include "history/typed_urls_page.h"

#include "history/deletion_report.h"
#include "history/history_keys.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace history {

namespace {

constexpr platform::RegistryRoot HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;

}  // namespace

TypedUrlsPage::TypedUrlsPage(app::TForm1& form) : form_(form) {
  Declare();
  xpbTypedUrlSelAll.onClick = [this] { xpbTypedUrlSelAllClick(); };
  xpbTypedUrlUnselAll.onClick = [this] { xpbTypedUrlUnselAllClick(); };
}

void TypedUrlsPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbTypedUrls");
  page.layout = column(
      {item(page.make<ui::Label>(
           "lblTypedUrlsText",
           "Define which URL entries should be displayed in the Internet Explorer")),
       item(page.make<ui::Label>("lblTypedUrlsText2", "address bar here")), item(clbTypedUrls),
       row({item(xpbTypedUrlSelAll), item(xpbTypedUrlUnselAll), stretch()})});
}

void TypedUrlsPage::sgbHistoryCleanTypedUrlsClick() {
  form_.ShowPages("snbClean", "snbTypedUrls");
  form_.sgbHistoryCleanActionClean.setCaption("&Delete");
  FillList();
}

void TypedUrlsPage::FillList() {
  // Emptied first: a value that is not text stops the reading and leaves the list empty.
  clbTypedUrls.clear();
  valueNames_.clear();
  platform::TextList addresses;
  platform::TextList names;
  platform::RegReadValueList(form_.services.registry, HKCU, kTypedUrlsKey, &addresses, &names);
  clbTypedUrls.setItems(addresses);
  valueNames_ = std::move(names);
}

void TypedUrlsPage::DeleteTypedUrls() {
  // Read afresh, whole, before anything goes: a value that is not text stops the deletion here.
  platform::RegistryService& registry = form_.services.registry;
  platform::TextList addresses;
  platform::TextList names;
  platform::RegReadValueList(registry, HKCU, kTypedUrlsKey, &addresses, &names);
  // An item goes only while the value it was read from still holds its address: the browser
  // renumbers its values as addresses come and go, and another address may stand there now.
  auto stillHolds = [&](const std::string& name, const std::string& address) {
    for (std::size_t i = 0; i < names.size() && i < addresses.size(); ++i) {
      if (platform::EqualsNoCase(names[i], name)) return addresses[i] == address;
    }
    return false;
  };
  DeletionReport report(form_);
  for (int i = 0; i < clbTypedUrls.count(); ++i) {
    const std::string& address = clbTypedUrls.text(i);
    const std::string& name = valueNames_[static_cast<std::size_t>(i)];
    // One passed over is not reported: the box lists what this deletion removed.
    if (!clbTypedUrls.checked(i) || !stillHolds(name, address)) continue;
    report.Deleting(address);
    platform::RegRemoveValue(registry, HKCU, kTypedUrlsKey, name);
  }
  FillList();
  report.Show();
}

void TypedUrlsPage::xpbTypedUrlSelAllClick() {
  ui::CheckAll(clbTypedUrls);
}

void TypedUrlsPage::xpbTypedUrlUnselAllClick() {
  ui::UncheckAll(clbTypedUrls);
}

}  // namespace history
