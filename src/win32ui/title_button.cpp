/*
 * Draws a title-band button over the band as an owner-drawn BUTTON. The band shows through,
 * lightened with white, or with red for a close button under the mouse, and a pressed button is
 * darkened. A glyph button draws its white glyph, and a text button draws its window text, which
 * mirror sets from the caption or, for a caption-less button, the hint. Hover changes repaint, the
 * cursor is a hand, and BN_CLICKED reaches the model's click only while the view is live.
 */
#include "win32ui/title_button.h"

#include <algorithm>

#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/drawn_art.h"
#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

constexpr int kGlyphWidth = 26;
constexpr int kLeastTextWidth = 56;
constexpr int kTextPadding = 12;
constexpr COLORREF kCloseRed = RGB(0xd2, 0x3c, 0x2e);

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void PaintGlyph(HDC dc, TitleButton::Glyph glyph, const RECT& area) {
  LOGBRUSH ink{BS_SOLID, palette::kWhite, 0};
  Pen pen(
      ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 2, &ink, 0, nullptr));
  Selected selected(dc, pen.get());
  // Glyphs are drawn about the centre of the button.
  const int cx = (area.left + area.right) / 2;
  const int cy = (area.top + area.bottom) / 2;
  switch (glyph) {
    case TitleButton::Glyph::Minimize:
      // A 10-pixel bar, 4 pixels below the centre.
      Line(dc, cx - 5, cy + 4, cx + 5, cy + 4);
      break;
    case TitleButton::Glyph::MinimizeToTray: {
      // An arrow down into a tray.
      Line(dc, cx, cy - 6, cx, cy + 1);
      const POINT head[] = {{cx - 3, cy - 2}, {cx, cy + 1}, {cx + 3, cy - 2}};
      Polyline(dc, head, 3);
      // An open-topped box, 12 wide and 4 deep, that the arrow points into.
      const POINT tray[] = {{cx - 6, cy + 1}, {cx - 6, cy + 5}, {cx + 6, cy + 5}, {cx + 6, cy + 1}};
      Polyline(dc, tray, 4);
      break;
    }
    case TitleButton::Glyph::Close:
      // Two diagonals of an 8 by 8 square, crossing at the centre.
      Line(dc, cx - 4, cy - 4, cx + 4, cy + 4);
      Line(dc, cx + 4, cy - 4, cx - 4, cy + 4);
      break;
    case TitleButton::Glyph::None:
      break;
  }
}

// Four one-pixel strips; the sides leave out the top and bottom rows, so no corner pixel is
// blended twice.
void FrameEdges(HDC dc, const RECT& area, int alpha) {
  BlendRect(dc, {area.left, area.top, area.right, area.top + 1}, palette::kWhite, alpha);
  BlendRect(dc, {area.left, area.bottom - 1, area.right, area.bottom}, palette::kWhite, alpha);
  BlendRect(dc, {area.left, area.top + 1, area.left + 1, area.bottom - 1}, palette::kWhite, alpha);
  BlendRect(dc, {area.right - 1, area.top + 1, area.right, area.bottom - 1}, palette::kWhite,
            alpha);
}

}  // namespace

TitleButton::TitleButton(ui::Button& button, Glyph glyph, HWND parent)
    : View(&button), button_(button), glyph_(glyph) {
  attach(MakeControlWindow(parent, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(ProgramFont()), FALSE);
  apply();
}

void TitleButton::mirror() {
  // A picture button is named by its hint.
  const std::string& name = button_.caption().empty() ? button_.hint() : button_.caption();
  SetWindowTextIfChanged(hwnd(), DisplayText(name));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

int TitleButton::preferredWidth() const {
  // Glyph buttons are always 26 wide. Text buttons take the text width plus 12 on each side, at
  // least 56: text 40 gives 64, and text 20 gives 44, so 56.
  if (glyph_ != Glyph::None) return kGlyphWidth;
  const int text = MeasureText(ProgramFont(), WithoutMnemonics(button_.caption())).width;
  return std::max(kLeastTextWidth, text + 2 * kTextPadding);
}

bool TitleButton::message(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  if (msg != WM_SETCURSOR) return false;
  // Returning TRUE stops the default handling from setting the arrow back.
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
  result = TRUE;
  return true;
}

void TitleButton::command(WORD code) {
  // A view that is no longer live does not pass clicks on.
  if (code == BN_CLICKED && live()) ui::CallModel([this] { button_.click(); });
}

void TitleButton::drawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& area = item.rcItem;
  PaintParentBackground(item.hwndItem, dc);
  // A disabled button is never lit, even under the mouse.
  const bool hot = hovered() && (item.itemState & ODS_DISABLED) == 0;
  if (hot && glyph_ == Glyph::Close) {
    Brush red = SolidBrush(kCloseRed);
    FillRect(dc, &area, red.get());
  } else {
    // Under the mouse the white is blended more strongly than at rest.
    BlendRect(dc, area, palette::kWhite, hot ? 70 : (glyph_ == Glyph::None ? 25 : 30));
  }
  // The pressed state darkens whatever fill was drawn above.
  if (item.itemState & ODS_SELECTED) BlendRect(dc, area, RGB(0, 0, 0), 60);
  FrameEdges(dc, area, 90);

  if (glyph_ != Glyph::None) {
    PaintGlyph(dc, glyph_, area);
  } else {
    Selected font(dc, ProgramFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, palette::kWhite);
    RECT text = area;
    // The window text is drawn, so a text button shows what mirror chose.
    const std::string caption = WindowText(item.hwndItem);
    // Mnemonic underlines are hidden while keyboard cues are off.
    const UINT cues = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawProgramText(dc, caption, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | cues);
  }
  if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = area;
    InflateRect(&focus, -2, -2);
    SetTextColor(dc, palette::kWhite);
    SetBkColor(dc, palette::kDeepBlue);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace win32ui
