/*
 * A group box drawn over a container. The container paints its background first, then an etched
 * frame begins half a title line down, and the caption is drawn on a patch of the surface's brush
 * that breaks the frame's top edge. The same caption, passed through DisplayText, is the window's
 * text. WM_GETDLGCODE answers as a static, so the dialog manager treats the group's mnemonic the
 * way it treats a label's.
 */
#include "win32ui/group_view.h"

#include "win32ui/display_text.h"
#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

constexpr int kSide = 8;
constexpr int kBottom = 7;
constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

}  // namespace

GroupView::GroupView(std::string name, std::string caption, HWND parent, COLORREF background)
    : ContainerView(nullptr, std::move(name), parent, background), caption_(std::move(caption)) {
  SetWindowTextA(hwnd(), DisplayText(caption_).c_str());
}

int GroupView::titleHeight() const {
  return LineHeight(ProgramFont());
}

// The top margin clears the whole title line and 3 pixels more: a 16-pixel line gives a 19-pixel
// top margin.
Margins GroupView::margins(int) const {
  // Close to the frame: the pages hold several groups and must fit without scrolling.
  return {kSide, titleHeight() + 3, kSide, kBottom};
}

bool GroupView::message(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  if (msg != WM_GETDLGCODE) return false;
  // As a group box: its mnemonic moves the focus on to the first control after it.
  result = DLGC_STATIC;
  return true;
}

void GroupView::paint(HDC dc, const RECT& client) {
  ContainerView::paint(dc, client);
  const int title = titleHeight();
  // The frame's top edge runs through the middle of the title line, so the caption sits across it.
  RECT frame{0, title / 2, client.right, client.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

  Selected font(dc, ProgramFont());
  const std::string shown = DisplayText(caption_);
  RECT text{kTitleIndent, 0, client.right - kTitleIndent, title};
  DrawProgramText(dc, shown, text, DT_CALCRECT | DT_SINGLELINE);
  // DT_CALCRECT moved the right edge to the text's end; the padding is added on both sides but
  // never reaches past the right indent.
  text.right = std::min<LONG>(text.right + 2 * kTitlePadding, client.right - kTitleIndent);
  FillRect(dc, &text, surface()->brush);
  text.left += kTitlePadding;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, palette::kInk);
  // Mnemonic underlines stay hidden while the window's UI state hides accelerators.
  const UINT keyboardCues =
      (SendMessageA(hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0 ? DT_HIDEPREFIX : 0;
  DrawProgramText(dc, shown, text, DT_SINGLELINE | DT_END_ELLIPSIS | keyboardCues);
}

}  // namespace win32ui
