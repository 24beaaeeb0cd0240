#pragma once

#include <string>

#include "ui/panel.h"
#include "win32ui/container_view.h"

namespace win32ui {

// A captioned panel of the left column: a caption bar over a body the caller fills. It is as
// high as the model says, or as its content when the model says 0.
class PanelView : public ContainerView {
 public:
  // `panel` may be null for a panel the layout names without a control.
  PanelView(ui::Panel* panel, std::string name, std::string caption, HWND parent);

  int heightFor(int width) const override;
  int minimumHeightFor(int width) const override;
  Growth growthDown() const override { return Growth::Fixed; }
  void paint(HDC dc, const RECT& client) override;

 protected:
  Margins margins(int width) const override;
  void mirror() override;

 private:
  int captionHeight(int width) const;
  const std::string& caption() const;

  ui::Panel* panel_;
  std::string caption_;
};

}  // namespace win32ui
