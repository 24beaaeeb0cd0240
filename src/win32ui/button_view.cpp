/*
 * Mirrors a model button and check box onto Win32 BUTTON windows. Each view's constructor makes
 * the window and gives it the program font. mirror copies the caption and state from the model,
 * and command turns a BN_CLICKED into a model call made through CallModel. Flat buttons are
 * owner-drawn, so their look comes from drawItem, which reads the window text that mirror set. The
 * width and height methods measure the caption in the same font for the layout.
 */
#include "win32ui/button_view.h"

#include <algorithm>

#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

// A system button's least size, as Windows' dialogs have them.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// Space on each side of a system button's caption. A 40-pixel caption gives 40 + 24 = 64, so the
// 75-pixel least width wins.
constexpr int kButtonPadding = 12;
// Left inset of a flat button's text; preferredWidth counts it on both sides.
constexpr int kFlatIndent = 10;
constexpr int kFlatHeight = 24;
// Side of the check box's mark; kCheckGap follows it before the text.
constexpr int kCheckMark = 13;
constexpr int kCheckGap = 5;

// A button counts as a radio one only when it has a group and that group says radio; a button with
// no group is a plain one.
bool InRadioGroup(const ui::Button& button) {
  return button.group() && button.group()->radio();
}

}  // namespace

ButtonView::ButtonView(ui::Button& button, HWND parent, const BuildOptions& options)
    : View(&button),
      button_(button),
      flat_(options.flatButtons),
      font_(ProgramFont(options.font)),
      background_(options.background) {
  // Flat buttons are owner-drawn, so the parent's WM_DRAWITEM reaches drawItem; the others draw
  // themselves.
  const DWORD kind = flat_ ? BS_OWNERDRAW : BS_PUSHBUTTON;
  attach(MakeControlWindow(parent, "BUTTON", WS_VISIBLE | WS_TABSTOP | kind));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void ButtonView::mirror() {
  const std::string text = DisplayText(button_.caption());
  // The text is set, and layout asked for, only when the shown caption differs, so repeated
  // mirrors of the same model cause no layout pass.
  if (WindowText(hwnd()) != text) {
    SetWindowTextA(hwnd(), text.c_str());
    relayout();
  }
  // Only system buttons in a radio group get BM_SETSTATE to look held down; a flat one shows its
  // pressed state in drawItem instead.
  if (!flat_ && InRadioGroup(button_)) {
    SendMessageA(hwnd(), BM_SETSTATE, button_.pressed() ? TRUE : FALSE, 0);
  }
  // Repaints in any case, since a flat button's look depends on the model's pressed state as well
  // as its text.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void ButtonView::command(WORD code) {
  // Other notification codes, and a view whose window is gone, are ignored.
  if (code != BN_CLICKED || !live()) return;
  // The model may take this view's window down during the click, hence the live() check after it.
  ui::CallModel([this] { button_.click(); });
  // The click may have changed nothing the model announces (a radio button clicked again).
  if (live()) InvalidateRect(hwnd(), nullptr, FALSE);
}

int ButtonView::minimumWidth() const {
  return preferredWidth();
}

// A flat button is its text plus both insets. A system button is the caption plus 12 on each side,
// but never under 75: a 40-wide caption yields 75, a 60-wide one 84.
int ButtonView::preferredWidth() const {
  const int text = MeasureText(font_, WithoutMnemonics(button_.caption())).width;
  if (flat_) return text + 2 * kFlatIndent;
  return std::max(kButtonWidth, text + 2 * kButtonPadding);
}

// The width is ignored because a button keeps to one line. A 16-pixel line gives max(23, 26) = 26
// for a system button.
int ButtonView::heightFor(int) const {
  const int text = LineHeight(font_);
  return std::max(flat_ ? kFlatHeight : kButtonHeight, text + 10);
}

void ButtonView::drawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& area = item.rcItem;
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // The checked look is only for the pressed member of a radio group.
  const bool checked = InRadioGroup(button_) && button_.pressed();

  // Checked beats hover, a press then overrides the fill, and focus overrides the edge. A focused,
  // pressed, checked button gets the down fill and a bright blue edge.
  COLORREF fill = background_;
  COLORREF edge = background_;
  if (checked) {
    fill = palette::kButtonChecked;
    edge = palette::kButtonCheckedEdge;
  } else if (hovered() && !disabled) {
    fill = palette::kButtonHover;
    edge = palette::kButtonHoverEdge;
  }
  if (down) fill = palette::kButtonDown;
  if (focused) edge = palette::kBrightBlue;

  // The whole rectangle is filled with the page colour first, so the corners outside the rounded
  // shape show the background.
  Brush background = SolidBrush(background_);
  FillRect(dc, &area, background.get());
  Brush fillBrush = SolidBrush(fill);
  Pen edgePen(CreatePen(PS_SOLID, 1, edge));
  {
    Selected brush(dc, fillBrush.get());
    Selected pen(dc, edgePen.get());
    RoundRect(dc, area.left, area.top, area.right, area.bottom, 8, 8);
  }

  FontStyle style;
  style.bold = checked;
  // A checked button draws its caption in the bold program font, any other in the view's own font.
  Selected font(dc, checked ? ProgramFont(style) : font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? palette::kButtonDisabled : palette::kInk);
  // Text starts at the flat indent and stops 4 pixels short of the right edge, where an over-long
  // caption ends in an ellipsis.
  RECT text{area.left + kFlatIndent, area.top, area.right - 4, area.bottom};
  const std::string caption = WindowText(item.hwndItem);
  // When the system reports keyboard cues hidden, the mnemonic underline is hidden too.
  const UINT cues = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
  DrawProgramText(dc, caption, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | cues);
}

CheckBoxView::CheckBoxView(ui::CheckBox& box, HWND parent, const BuildOptions& options)
    : View(&box), box_(box), font_(ProgramFont(options.font)) {
  attach(MakeControlWindow(parent, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void CheckBoxView::mirror() {
  const std::string text = DisplayText(box_.caption());
  if (WindowText(hwnd()) != text) {
    SetWindowTextA(hwnd(), text.c_str());
    relayout();
  }
  // BS_CHECKBOX does not tick itself, so the mark shown is always the one set here from the model.
  SendMessageA(hwnd(), BM_SETCHECK, box_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBoxView::command(WORD code) {
  if (code != BN_CLICKED || !live()) return;
  ui::CallModel([this] { box_.toggle(); });
  // The model may have refused the change.
  if (live()) apply();
}

int CheckBoxView::preferredWidth() const {
  // Mark, gap, caption width and 4 more: a 50-wide caption gives 13 + 5 + 50 + 4 = 72.
  return kCheckMark + kCheckGap + MeasureText(font_, WithoutMnemonics(box_.caption())).width + 4;
}

int CheckBoxView::heightFor(int) const {
  // The taller of the text line and the mark, plus 4.
  return std::max(LineHeight(font_), kCheckMark) + 4;
}

}  // namespace win32ui
