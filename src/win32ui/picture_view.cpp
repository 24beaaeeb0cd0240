/*
 * Draws a picture box according to its model role: a separator, a header banner with the running
 * application's title, or a framed image box. Sizes follow the role as well: the image box keeps
 * 180 by 120, while the separator and header take the width they are given. mirror only
 * invalidates, so a new role or image shows at the next paint.
 */
#include "win32ui/picture_view.h"

#include "ui/application.h"
#include "win32ui/drawn_art.h"

namespace win32ui {

namespace {

constexpr int kSeparatorHeight = 10;
constexpr int kHeaderHeight = 78;
constexpr SIZE kImageBoxSize{180, 120};

}  // namespace

PictureView::PictureView(ui::PictureBox& picture, HWND parent, const BuildOptions&)
    : View(&picture), picture_(picture) {
  attach(MakeViewWindow(parent, WS_VISIBLE));
  SetWindowTextA(hwnd(), picture_.name().c_str());
}

int PictureView::minimumWidth() const {
  // Separators and headers have no least width, so they can shrink to nothing.
  return picture_.role() == ui::PictureBox::Role::Image ? kImageBoxSize.cx : 0;
}

int PictureView::preferredWidth() const {
  return picture_.role() == ui::PictureBox::Role::Image ? kImageBoxSize.cx : 100;
}

int PictureView::heightFor(int) const {
  switch (picture_.role()) {
    case ui::PictureBox::Role::Separator:
      return kSeparatorHeight;
    case ui::PictureBox::Role::Header:
      return kHeaderHeight;
    case ui::PictureBox::Role::Image:
      break;
  }
  // Reached by Image, after its break, and by any role the switch does not name.
  return kImageBoxSize.cy;
}

Growth PictureView::growthAcross() const {
  return picture_.role() == ui::PictureBox::Role::Image ? Growth::Fixed : Growth::Allowed;
}

void PictureView::paint(HDC dc, const RECT& client) {
  PaintParentBackground(hwnd(), dc);
  switch (picture_.role()) {
    case ui::PictureBox::Role::Separator:
      PaintSeparator(dc, client);
      break;
    case ui::PictureBox::Role::Header: {
      // Without a current application the banner gets an empty title.
      ui::Application* app = ui::Application::current();
      PaintHeaderBanner(dc, client, app ? app->title() : std::string(),
                        "Repair \xC2\xB7 Clean \xC2\xB7 Maintain");
      break;
    }
    case ui::PictureBox::Role::Image: {
      const ui::Image& image = picture_.image();
      // An empty image is skipped, but the frame below is still drawn.
      if (!image.empty()) PaintImage(dc, client, image);
      // The box shows where a picture goes, also while it is empty.
      Brush frame = SolidBrush(GetSysColor(COLOR_BTNSHADOW));
      FrameRect(dc, &client, frame.get());
      break;
    }
  }
}

}  // namespace win32ui
