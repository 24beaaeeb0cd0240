/*
 * Builds label views from the model. Plain and heading labels become static controls, while link
 * and hot labels become drawn windows that take clicks and keys. Both kinds share LabelBase, which
 * on each mirror picks the font from tone and style, stores the displayed caption in a LabelText,
 * and asks for a new layout when either has changed. The width that place passes in decides
 * whether a text with line breaks keeps them or shows joined. Controls of unknown kinds get a
 * CaptionView that shows their caption.
 */
#include "win32ui/label_view.h"

#include <algorithm>

#include "ui/model_call.h"
#include "win32ui/display_text.h"
#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

constexpr int kHeadingPercent = 130;
constexpr int kLeastWrappedWidth = 40;

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The lines run together: every break, with the blanks around it, becomes one blank.
std::string Joined(const std::string& text) {
  std::string joined;
  std::size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || IsBreak(text[i]))) ++i;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    std::size_t last = end;
    while (last > i && IsBlank(text[last - 1])) --last;
    joined.append(text, i, last - i);
    while (end < text.size() && (IsBlank(text[end]) || IsBreak(text[end]))) ++end;
    if (end < text.size()) joined += ' ';
    i = end;
  }
  return joined;
}

COLORREF ToneColour(ui::LabelTone tone) {
  switch (tone) {
    case ui::LabelTone::Link:
      return palette::kLinkBlue;
    case ui::LabelTone::Hot:
    case ui::LabelTone::Heading:
      return palette::kDeepBlue;
    case ui::LabelTone::Normal:
      break;
  }
  // Normal tone, and any value not listed above, uses ink.
  return palette::kInk;
}

HFONT LabelFont(const ui::Label& label, const BuildOptions& options) {
  FontStyle style = options.font;
  const bool heading = label.tone() == ui::LabelTone::Heading;
  style.bold = label.bold() || heading;
  style.underline = label.underline();
  // A heading at 100 percent becomes 130 percent, and bold.
  if (heading) style.percent = style.percent * kHeadingPercent / 100;
  return ProgramFont(style);
}

bool Wraps(const ui::Label& label, Placement placement) {
  // Only labels in a column wrap, and links never do.
  return placement == Placement::InColumn && label.tone() != ui::LabelTone::Link;
}

// What both kinds of label share: the text at a width, the font and the measuring.
class LabelBase : public View {
 public:
  LabelBase(ui::Label& label, const BuildOptions& options, Placement placement)
      : View(&label), label_(label), options_(options), wraps_(Wraps(label, placement)) {}

  int minimumWidth() const override {
    const int natural = text_.naturalWidth(font_);
    // A wrapping label can shrink to 40 pixels, or to its natural width when that is less; a label
    // that does not wrap needs its whole line.
    return wraps_ ? std::min(natural, kLeastWrappedWidth) : natural;
  }
  int preferredWidth() const override { return text_.naturalWidth(font_); }
  int heightFor(int width) const override { return text_.heightFor(font_, width); }
  void place(const RECT& area) override {
    // The width is stored before shownChanged, because the text shown depends on it.
    width_ = area.right - area.left;
    shownChanged();
    MoveWindowTo(hwnd(), area);
  }

 protected:
  void mirror() override {
    HFONT font = LabelFont(label_, options_);
    const std::string source = DisplayText(label_.caption());
    // When font and text are as before there is nothing to do, so relayout does not run on every
    // mirror.
    if (font == font_ && source == text_.source()) return;
    font_ = font;
    text_.set(source, wraps_);
    SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    shownChanged();
    // A bold or longer text may need other room.
    relayout();
  }
  // The shown text may have changed.
  virtual void shownChanged() = 0;

  // Before the first place, width_ is 0, so a wrapped text with its own breaks shows joined.
  const std::string& shownText() const { return text_.shownAt(font_, width_); }

  ui::Label& label_;
  BuildOptions options_;
  bool wraps_;
  HFONT font_ = nullptr;
  LabelText text_;
  int width_ = 0;
};

// A label that only shows text.
class StaticLabel : public LabelBase {
 public:
  StaticLabel(ui::Label& label, HWND parent, const BuildOptions& options, Placement placement)
      : LabelBase(label, options, placement) {
    const DWORD wrapping = wraps_ ? SS_LEFT : SS_LEFTNOWORDWRAP;
    // SS_NOTIFY makes the static report STN_CLICKED; SS_NOPREFIX shows '&' literally.
    attach(MakeControlWindow(parent, "STATIC", WS_VISIBLE | SS_NOPREFIX | SS_NOTIFY | wrapping));
  }

  void command(WORD code) override {
    // A click reaches the model only while live() is true, and only through CallModel.
    if (code == STN_CLICKED && live()) ui::CallModel([this] { label_.click(); });
  }

  HBRUSH colours(HDC dc, const Surface& parent) override {
    SetTextColor(dc, ToneColour(label_.tone()));
    SetBkColor(dc, parent.colour);
    // The text is drawn on the parent's surface colour and brush, so the label blends into its
    // background.
    return parent.brush;
  }

 protected:
  void shownChanged() override { SetWindowTextIfChanged(hwnd(), shownText()); }
};

// A label that takes clicks: drawn here, reached by Tab, pressed by Space or Enter, with a hand
// cursor. Its window text names it for assistive tools: its caption, or its hint when it has
// none (a picture's link).
class LinkLabel : public LabelBase {
 public:
  LinkLabel(ui::Label& label, HWND parent, const BuildOptions& options, Placement placement)
      : LabelBase(label, options, placement) {
    attach(MakeViewWindow(parent, WS_VISIBLE | WS_TABSTOP));
  }

  void paint(HDC dc, const RECT& client) override {
    // The parent's background is painted first and the text is drawn transparently over it.
    PaintParentBackground(hwnd(), dc);
    Selected font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc,
                 IsWindowEnabled(hwnd()) ? ToneColour(label_.tone()) : palette::kButtonDisabled);
    const UINT flags = DT_NOPREFIX | DT_EXPANDTABS | (wraps_ ? DT_WORDBREAK : 0);
    RECT text = client;
    const std::string& shown = shownText();
    DrawProgramText(dc, shown, text, flags);
    // The focus rectangle is drawn only when the window has the focus and its UI state does not
    // hide focus cues.
    const bool cues = (SendMessageA(hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
    if (GetFocus() == hwnd() && cues) {
      // Around the text, which is what the link is.
      RECT around = client;
      // An empty text is measured as one blank so the rectangle still has a size; it grows by one
      // pixel but stays inside the client area.
      DrawProgramText(dc, shown.empty() ? std::string(" ") : shown, around, flags | DT_CALCRECT);
      around.right = std::min(around.right + 1, client.right);
      around.bottom = std::min(around.bottom + 1, client.bottom);
      SetTextColor(dc, ToneColour(label_.tone()));
      DrawFocusRect(dc, &around);
    }
  }

 protected:
  void mirror() override {
    LabelBase::mirror();
    // The window text names the link for assistive tools: its caption, or its hint when the
    // caption is empty.
    const std::string& name = label_.caption().empty() ? label_.hint() : label_.caption();
    SetWindowTextIfChanged(hwnd(), DisplayText(name));
    // Repainted after every mirror, even when LabelBase found nothing changed.
    InvalidateRect(hwnd(), nullptr, FALSE);
  }

  void shownChanged() override { InvalidateRect(hwnd(), nullptr, FALSE); }

  bool message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (msg) {
      case WM_SETCURSOR:
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        result = TRUE;
        return true;
      case WM_LBUTTONDOWN:
        // Capturing the mouse means the button-up arrives even outside the window; it counts as a
        // click only when it is released inside the client area.
        SetCapture(hwnd());
        return true;
      case WM_LBUTTONUP: {
        // A release without this window's capture, from a press that started elsewhere, does
        // nothing.
        if (GetCapture() != hwnd()) return true;
        ReleaseCapture();
        RECT client{};
        GetClientRect(hwnd(), &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&client, at)) click();
        return true;
      }
      case WM_GETDLGCODE: {
        // Enter presses the link rather than the window's default button; the Space it turns
        // into a character is the link's too, not a mnemonic to look for.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        result = DLGC_WANTCHARS;
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
          result |= DLGC_WANTMESSAGE;
        }
        return true;
      }
      case WM_KEYDOWN:
        if (wParam == VK_SPACE || wParam == VK_RETURN) {
          if ((lParam & (1 << 30)) == 0) click();  // not the key's repeats
          return true;
        }
        return false;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      case WM_ENABLE:
      case WM_UPDATEUISTATE:
        // Focus, enabled state and cue visibility change the drawing; returning false lets default
        // handling continue.
        InvalidateRect(hwnd(), nullptr, FALSE);
        return false;
      default:
        return false;
    }
  }

 private:
  void click() {
    if (live()) ui::CallModel([this] { label_.click(); });
  }
};

// A control no view knows: its caption, as a static text.
class CaptionView : public View {
 public:
  CaptionView(ui::Control& control, HWND parent, const BuildOptions& options, Placement placement)
      : View(&control), font_(ProgramFont(options.font)), wraps_(placement == Placement::InColumn) {
    attach(MakeControlWindow(parent, "STATIC",
                             WS_VISIBLE | SS_NOPREFIX | (wraps_ ? SS_LEFT : SS_LEFTNOWORDWRAP)));
    SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }

  int minimumWidth() const override { return std::min(preferredWidth(), kLeastWrappedWidth); }
  int preferredWidth() const override { return MeasureText(font_, text()).width; }
  int heightFor(int width) const override {
    return MeasureText(font_, text(), wraps_, width).height;
  }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override {
    SetWindowTextIfChanged(hwnd(), text());
    // Relayout runs on every mirror, since the caption is measured afresh each time.
    relayout();
  }

 private:
  std::string text() const { return DisplayText(control()->caption()); }

  HFONT font_;
  bool wraps_;
};

}  // namespace

void LabelText::set(std::string text, bool wraps) {
  source_ = std::move(text);
  wraps_ = wraps;
  // Line breaks matter only when the label wraps; a label that does not wrap always shows its
  // source as it is.
  ownBreaks_ = wraps_ && source_.find('\n') != std::string::npos;
  joined_ = ownBreaks_ ? Joined(source_) : std::string();
}

int LabelText::naturalWidth(HFONT font) const {
  return MeasureText(font, source_).width;
}

const std::string& LabelText::shownAt(HFONT font, int width) const {
  // With lines of 120 and 80 pixels, width 150 shows the source with its breaks, and width 100
  // shows the joined paragraph, wrapped.
  if (!ownBreaks_ || naturalWidth(font) <= width) return source_;
  return joined_;
}

int LabelText::heightFor(HFONT font, int width) const {
  // The height is measured on the text actually shown at that width, so measuring and drawing
  // agree.
  return MeasureText(font, shownAt(font, width), wraps_, width).height;
}

std::unique_ptr<View> MakeLabelView(ui::Label& label, HWND parent, const BuildOptions& options,
                                    Placement placement) {
  // Hot labels become clickable windows too, though only the Link tone is kept from wrapping.
  if (label.tone() == ui::LabelTone::Link || label.tone() == ui::LabelTone::Hot) {
    return std::make_unique<LinkLabel>(label, parent, options, placement);
  }
  return std::make_unique<StaticLabel>(label, parent, options, placement);
}

std::unique_ptr<View> MakeCaptionView(ui::Control& control, HWND parent,
                                      const BuildOptions& options, Placement placement) {
  return std::make_unique<CaptionView>(control, parent, options, placement);
}

}  // namespace win32ui
