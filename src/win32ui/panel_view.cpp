/*
 * Draws a rounded panel with a gradient caption bar over a body that ContainerView lays out. The
 * caption comes from the model panel when there is one, else from the text given at construction.
 * captionHeight is the one measure shared by layout and paint: margins reserves it above the body,
 * and paint sizes the bar and wraps the text with it. mirror copies the caption into the window
 * text, repaints and lays out again, since a new caption can change the bar's height.
 */
#include "win32ui/panel_view.h"

#include <algorithm>

#include "win32ui/display_text.h"
#include "win32ui/drawn_art.h"
#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

constexpr int kCaptionPadding = 4;
constexpr int kCaptionIndent = 8;
// Gap kept between the one-pixel border and the body's content, on every side.
constexpr int kBody = 6;
constexpr int kCornerRadius = 6;

HFONT CaptionFont() {
  return ProgramFont({.bold = true});
}

}  // namespace

PanelView::PanelView(ui::Panel* panel, std::string name, std::string caption, HWND parent)
    : ContainerView(panel, std::move(name), parent, palette::kPanel),
      panel_(panel),
      caption_(std::move(caption)) {
  apply();
}

const std::string& PanelView::caption() const {
  // Without a model panel the caption never changes after construction.
  return panel_ ? panel_->caption() : caption_;
}

void PanelView::mirror() {
  SetWindowTextIfChanged(hwnd(), WithoutMnemonics(caption()));
  InvalidateRect(hwnd(), nullptr, FALSE);
  relayout();
}

int PanelView::captionHeight(int width) const {
  // A caption longer than the narrow column goes on two lines rather than losing its end.
  const int room = std::max(width - 2 * kCaptionIndent, 1);
  return MeasureText(CaptionFont(), DisplayText(caption()), true, room).height +
         2 * kCaptionPadding;
}

Margins PanelView::margins(int width) const {
  // Each side is the one-pixel border plus kBody; the top also holds the caption, so a 16-pixel
  // caption line gives 16 + 8 = 24 and a top margin of 1 + 24 + 6 = 31.
  return {1 + kBody, 1 + captionHeight(width) + kBody, 1 + kBody, 1 + kBody};
}

int PanelView::heightFor(int width) const {
  // A positive model height wins over the content's, for the preferred and the least height alike.
  if (panel_ && panel_->height() > 0) return panel_->height();
  return ContainerView::heightFor(width);
}

int PanelView::minimumHeightFor(int width) const {
  if (panel_ && panel_->height() > 0) return panel_->height();
  return ContainerView::minimumHeightFor(width);
}

void PanelView::paint(HDC dc, const RECT& client) {
  PaintParentBackground(hwnd(), dc);
  // The client rectangle starts at 0, so its right edge is its width.
  const int barHeight = captionHeight(client.right);
  const int saved = SaveDC(dc);
  // The fill and gradient are clipped to the rounded shape; RestoreDC drops the clip before the
  // border is drawn.
  ClipToRoundRect(dc, client, kCornerRadius);
  FillRect(dc, &client, surface()->brush);
  const RECT bar{0, 0, client.right, barHeight + 1};
  PaintVerticalGradient(dc, bar, palette::kCaptionTop, palette::kCaptionBottom);
  RestoreDC(dc, saved);
  Brush border = SolidBrush(palette::kPanelBorder);
  // CreateRoundRectRgn takes the corners' ellipse size, hence twice the radius.
  Region edge(
      CreateRoundRectRgn(0, 0, client.right, client.bottom, 2 * kCornerRadius, 2 * kCornerRadius));
  FrameRgn(dc, edge.get(), border.get(), 1, 1);

  Selected font(dc, CaptionFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, palette::kWhite);
  RECT text{kCaptionIndent, kCaptionPadding, client.right - kCaptionIndent, barHeight};
  const std::string shown = DisplayText(caption());
  // The text rectangle is as wide as the room captionHeight measured, so the word breaks here
  // match the height it reserved.
  DrawProgramText(dc, shown, text, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
}

}  // namespace win32ui
