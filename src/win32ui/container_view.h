#pragma once

#include <memory>
#include <string>

#include "win32ui/control_view.h"

namespace win32ui {

// A window that holds others and lays out its content in its own coordinates: a page, a
// panel, a group, a notebook. It paints its colour under its children.
class ContainerView : public View {
 public:
  // `control` may be null for a part the layout names without one; `name` names it then. A
  // see-through container shows what its parent shows under it.
  ContainerView(ui::Control* control, std::string name, HWND parent, COLORREF background,
                bool seeThrough = false);

  std::string_view name() const override;
  const Surface* surface() const override { return &surface_; }

  void setContent(std::unique_ptr<LayoutItem> content) { content_ = std::move(content); }
  LayoutItem* content() const { return content_.get(); }

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  int minimumHeightFor(int width) const override;
  Growth growthAcross() const override;
  Growth growthDown() const override;
  void place(const RECT& area) override;
  void paint(HDC dc, const RECT& client) override;

 protected:
  // Room around the content inside the window, at a width of the window.
  virtual Margins margins(int /*width*/) const { return {}; }

 private:
  std::string name_;
  bool seeThrough_;
  Brush brush_;
  Surface surface_;
  std::unique_ptr<LayoutItem> content_;
};

}  // namespace win32ui
