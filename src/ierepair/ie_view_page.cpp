#include "ierepair/ie_view_page.h"

#include "ierepair/ie_keys.h"
#include "ierepair/ie_window_info.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace ierepair {

namespace {

using platform::RegistryRoot;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr char kBackBitmap[] = "BackBitmap";

// One text in its three places.
void WriteToMainKeys(platform::RegistryService& registry, const char* name,
                     const std::string& text) {
  for (const KeyLocation& location : kMainKeys) {
    platform::RegWriteValue(registry, platform::vkString, location.root, location.key, name, text);
  }
}

// The field holds a value the page may save, and the user may edit it.
void MarkLoaded(ui::EditField& field, bool& loaded) {
  field.setReadOnly(false);
  loaded = true;
}

}  // namespace

IEViewPage::IEViewPage(app::TForm1& form) : form_(form) {
  Declare();
  xpbCurrentPage.onClick = [this] { xpbCurrentPageClick(); };
  xpbLoad.onClick = [this] { xpbLoadClick(); };
  xpbIEViewRestore.onClick = [this] { xpbIEViewRestoreClick(); };
  // The box changes state at start-up too, when the profile marks it; the rule holds then as well.
  form_.spcbToolBarBgImage.onClick = [this] { spcbToolBarBgImageClick(); };
  spcbToolBarBgImageClick();
}

void IEViewPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbIEView");
  auto text = [&page](const char* name, const char* caption) {
    return item(page.make<ui::Label>(name, caption));
  };
  page.layout = column(
      {text("lblIEViewText",
            "You can define the Internet Explorer title, homepage, toolbar background here."),
       group("grpTitleBar", "Title Bar",
             {text("lblTitleBarText",
                   "Specify the Internet Explorer title next to the website title in the "
                   "Internet Explorer title bar"),
              item(edtTitleBar)}),
       group("grpHomepage", "Homepage",
             {text("lblHomepageText",
                   "Specify the Internet Explorer homepage which you want to show when the "
                   "Internet\r\nExplorer start"),
              row({item(edtHomepage), item(xpbCurrentPage)})}),
       group("grpToolBarBgImage", "Toolbar Background Image",
             {text("lblToolBarBgImageText",
                   "Specify the toolbar background image which you want to show in the "
                   "Internet\r\nExplorer menu bar and toolbar"),
              item(form_.spcbToolBarBgImage), row({item(form_.edtImage), item(xpbLoad)})}),
       row({stretch(), item(xpbIEViewRestore)}), stretch()});
}

void IEViewPage::Open() {
  form_.ShowPages("snbIERepair", "snbIEView");
  form_.sgbIERepairActionRepair.setCaption("&Save");
  // Both fields count as unread until their values are in them.
  titleLoaded_ = homepageLoaded_ = false;
  edtTitleBar.setReadOnly(true);
  edtHomepage.setReadOnly(true);
  platform::RegistryService& registry = form_.services.registry;
  // A value of the wrong type stops here, with the page already shown.
  edtTitleBar.setText(
      platform::RegReadValue(registry, platform::vkString, HKCU, kMainKey, "Window Title"));
  MarkLoaded(edtTitleBar, titleLoaded_);
  edtHomepage.setText(
      platform::RegReadValue(registry, platform::vkString, HKCU, kMainKey, "Start Page"));
  MarkLoaded(edtHomepage, homepageLoaded_);
}

void IEViewPage::SaveView() {
  platform::RegistryService& registry = form_.services.registry;
  // All titles first, then the start pages; a text the page could not load is not written.
  if (titleLoaded_) WriteToMainKeys(registry, "Window Title", platform::Trim(edtTitleBar.text()));
  if (homepageLoaded_) {
    WriteToMainKeys(registry, "Start Page", platform::Trim(edtHomepage.text()));
  }
  // The path is remembered even while the picture is switched off.
  const bool withPicture = form_.spcbToolBarBgImage.checked();
  const std::string imagePath = platform::Trim(form_.edtImage.text());
  platform::PrivateProfile profile = form_.profile.Open();
  profile.WriteBool(app::kIEViewSection, "BgPic", withPicture);
  profile.WriteString(app::kIEViewSection, "ImgPath", imagePath);
  platform::RegWriteValue(registry, platform::vkString, HKCU, kToolbarKey, kBackBitmap,
                          withPicture ? imagePath : std::string());
}

void IEViewPage::xpbCurrentPageClick() {
  std::string answer =
      GetIEWindowInfo(form_.services.dde, form_.application.dialogs(), form_.application.title());
  edtHomepage.setText(AddressOfWindowInfo(answer));
  // The address the user asked for replaces whatever the page could not load.
  MarkLoaded(edtHomepage, homepageLoaded_);
}

void IEViewPage::xpbLoadClick() {
  if (auto path = form_.application.dialogs().OpenPicture("Open")) form_.edtImage.setText(*path);
}

void IEViewPage::spcbToolBarBgImageClick() {
  const bool withPicture = form_.spcbToolBarBgImage.checked();
  form_.edtImage.setEnabled(withPicture);
  xpbLoad.setEnabled(withPicture);
}

void IEViewPage::xpbIEViewRestoreClick() {
  edtTitleBar.setText(kDefaultTitle);
  edtHomepage.setText(kDefaultStartPage);
  // Written below: the fields and the registry agree again.
  MarkLoaded(edtTitleBar, titleLoaded_);
  MarkLoaded(edtHomepage, homepageLoaded_);
  form_.edtImage.setText("");
  form_.spcbToolBarBgImage.setChecked(false);
  spcbToolBarBgImageClick();
  // The profile keeps the last saved picture choice until the next Save.
  platform::RegistryService& registry = form_.services.registry;
  WriteToMainKeys(registry, "Window Title", kDefaultTitle);
  WriteToMainKeys(registry, "Start Page", kDefaultStartPage);
  platform::RegWriteValue(registry, platform::vkString, HKCU, kToolbarKey, kBackBitmap, "");
}

}  // namespace ierepair
