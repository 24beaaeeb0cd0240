/*
 * A View window that owns one layout item, passes sizes and placement through to it, and adds the
 * margins a subclass returns. Each measure is the content's measure plus the margins, with zero
 * for no content. place moves the window, then places the content in the window's own coordinates
 * inside those margins. The view hands out its colour and brush as its surface, and paints that
 * colour, or its parent's picture when it is see-through.
 */
#include "win32ui/container_view.h"

#include <algorithm>

namespace win32ui {

ContainerView::ContainerView(ui::Control* control, std::string name, HWND parent,
                             COLORREF background, bool seeThrough)
    : View(control),
      name_(std::move(name)),
      seeThrough_(seeThrough),
      brush_(SolidBrush(background)) {
  // Set in the body, after brush_ exists, so the surface points at the brush this view owns.
  surface_ = {background, brush_.get()};
  // Tab goes on into the controls inside.
  attach(MakeViewWindow(parent, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT));
}

std::string_view ContainerView::name() const {
  return name_.empty() ? View::name() : std::string_view(name_);
}

int ContainerView::minimumWidth() const {
  const Margins m = margins(0);
  return (content_ ? content_->minimumWidth() : 0) + m.left + m.right;
}

int ContainerView::preferredWidth() const {
  const Margins m = margins(0);
  return (content_ ? content_->preferredWidth() : 0) + m.left + m.right;
}

int ContainerView::heightFor(int width) const {
  const Margins m = margins(width);
  // The content gets the width left after the margins, never negative.
  const int inner = std::max(width - m.left - m.right, 0);
  return (content_ ? content_->heightFor(inner) : 0) + m.top + m.bottom;
}

int ContainerView::minimumHeightFor(int width) const {
  const Margins m = margins(width);
  const int inner = std::max(width - m.left - m.right, 0);
  return (content_ ? content_->minimumHeightFor(inner) : 0) + m.top + m.bottom;
}

Growth ContainerView::growthAcross() const {
  // A container grows across at least as much as Allowed, and more if its content asks for more.
  return content_ ? std::max(content_->growthAcross(), Growth::Allowed) : Growth::Allowed;
}

Growth ContainerView::growthDown() const {
  return content_ ? content_->growthDown() : Growth::Fixed;
}

void ContainerView::place(const RECT& area) {
  MoveWindowTo(hwnd(), area);
  if (!content_) return;
  const Margins m = margins(area.right - area.left);
  // Coordinates start at the margins. Right and bottom never fall before the left and top margins,
  // so a window smaller than its margins gives the content an empty rectangle.
  const RECT inner{m.left, m.top, std::max<LONG>(area.right - area.left - m.right, m.left),
                   std::max<LONG>(area.bottom - area.top - m.bottom, m.top)};
  content_->place(inner);
}

void ContainerView::paint(HDC dc, const RECT& client) {
  if (seeThrough_) {
    PaintParentBackground(hwnd(), dc);
  } else {
    FillRect(dc, &client, surface_.brush);
  }
}

}  // namespace win32ui
