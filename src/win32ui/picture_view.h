#pragma once

#include "ui/picture_box.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A picture box: a separator or a header banner drawn here, or the model's image stretched to a
// box of its own size, whatever the image's (the box shows where a picture goes, also while it
// is empty).
class PictureView : public View {
 public:
  PictureView(ui::PictureBox& picture, HWND parent, const BuildOptions& options);

  void paint(HDC dc, const RECT& client) override;

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  Growth growthAcross() const override;
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override { InvalidateRect(hwnd(), nullptr, FALSE); }

 private:
  ui::PictureBox& picture_;
};

}  // namespace win32ui
