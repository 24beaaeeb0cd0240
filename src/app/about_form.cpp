#include "app/about_form.h"

#include "app/main_form.h"
#include "app/shell_open.h"

namespace app {

using namespace ui::layout;

TForm3::TForm3(platform::Shell& shell) : shell_(shell) {
  Form3.setPlacement(ui::WindowPlacement::OwnerCenter);
  lblWeb.onClick = [this] { lblWebClick(); };
  lblSupport.onClick = [this] { lblSupportClick(); };
  xpbAboutOk.onClick = [this] { xpbAboutOkClick(); };
  Form3.escapeButton = &xpbAboutOk;
  Form3.content =
      column({item(imgHeader), item(lblAppName), item(lblVersion), item(lblCopyright),
              item(imgSeparator1), item(lblWeb), item(lblSupport), item(imgSeparator2),
              item(lblWarning), stretch(), row({stretch(), item(xpbAboutOk)}), spacing(3)});
  FormCreate();
}

void TForm3::FormCreate() {
  Form3.setCaption("About Sparvane Utilities 2006");
  lblAppName.setCaption(kProductName);
  lblAppName.setBold(true);
  lblVersion.setCaption("(version: 2.2.0.0625)");
  lblCopyright.setCaption("Copyright (C) 2006 Sparvane Software. All rights reserved.");
  lblWeb.setCaption(kWebAddress);
  lblWeb.setUnderline(true);
  lblSupport.setCaption(kSupportAddress);
  lblSupport.setUnderline(true);
  lblWarning.setCaption(
      "Warning: this computer program is protected by copyright law and\r"
      "international treaties. Unauthorized reproduction or distribution of\r"
      "it may result in severe civil and criminal penalties.");
}

void TForm3::xpbAboutOkClick() {
  Form3.hide();
}

void TForm3::lblWebClick() {
  OpenWebSite(shell_);
}

void TForm3::lblSupportClick() {
  OpenMail(shell_, kSupportAddress);
}

}  // namespace app
