/*
 * Native EDIT controls for one-line fields and multi-line memos. Each constructor makes the
 * window, gives it the program font and mirrors the model. Mirroring writes the read-only state
 * and text under a mirroring flag, so the EN_CHANGE that SetWindowText raises is not fed back to
 * the model. User edits reach the model through CallModel, and sizes come from the font's line
 * height plus the edit frame.
 */
#include "win32ui/edit_views.h"

#include "ui/model_call.h"
#include "ui/scoped_value.h"
#include "win32ui/display_text.h"

namespace win32ui {

namespace {

constexpr int kFieldWidth = 150;
constexpr int kLeastFieldWidth = 50;
constexpr int kMemoLines = 4;
constexpr int kLeastMemoLines = 2;

int FrameHeight() {
  // The client edge at top and bottom, plus four pixels of inner room.
  return 2 * GetSystemMetrics(SM_CYEDGE) + 4;
}

}  // namespace

EditFieldView::EditFieldView(ui::EditField& field, HWND parent, const BuildOptions& options)
    : View(&field), field_(field), font_(ProgramFont(options.font)) {
  attach(MakeControlWindow(parent, "EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                           WS_EX_CLIENTEDGE));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  apply();
}

void EditFieldView::mirror() {
  ui::ScopedValue mirroring(mirroring_, true);
  SendMessageA(hwnd(), EM_SETREADONLY, field_.readOnly() ? TRUE : FALSE, 0);
  const std::string text = DisplayText(field_.text());
  // Text is written only when it differs, so an unchanged field keeps its caret and selection.
  if (WindowText(hwnd()) != text) SetWindowTextA(hwnd(), text.c_str());
}

void EditFieldView::command(WORD code) {
  if (code != EN_CHANGE || mirroring_ || !live()) return;
  // The model may change the window, and the window may be destroyed during the call. That is why
  // `live` is checked again before mirroring the model's text back.
  ui::CallModel([this] { field_.type(WindowText(hwnd())); });
  // The model may have refused the text (a read-only field).
  if (live()) apply();
}

int EditFieldView::minimumWidth() const {
  return kLeastFieldWidth;
}

int EditFieldView::preferredWidth() const {
  return kFieldWidth;
}

int EditFieldView::heightFor(int) const {
  return LineHeight(font_) + FrameHeight();
}

MemoView::MemoView(ui::Memo& memo, HWND parent, const BuildOptions& options)
    : View(&memo), memo_(memo), font_(ProgramFont(options.font)) {
  attach(MakeControlWindow(parent, "EDIT",
                           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                           WS_EX_CLIENTEDGE));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  apply();
}

void MemoView::mirror() {
  ui::ScopedValue mirroring(mirroring_, true);
  SendMessageA(hwnd(), EM_SETREADONLY, memo_.readOnly() ? TRUE : FALSE, 0);
  // While the user types, the window's text is left as it is, so a line break just begun is not
  // removed.
  if (typing_) return;
  const std::string text = memo_.text();
  if (WindowText(hwnd()) != text) SetWindowTextA(hwnd(), text.c_str());
}

void MemoView::command(WORD code) {
  if (code != EN_CHANGE || mirroring_ || !live()) return;
  ui::ScopedValue typing(typing_, true);
  ui::CallModel([this] { memo_.type(WindowText(hwnd())); });
}

int MemoView::linesHigh(int lines) const {
  return LineHeight(font_) * lines + FrameHeight() + GetSystemMetrics(SM_CYHSCROLL);
}

int MemoView::minimumWidth() const {
  return kLeastFieldWidth;
}

int MemoView::preferredWidth() const {
  return 256;
}

int MemoView::heightFor(int) const {
  return linesHigh(kMemoLines);
}

int MemoView::minimumHeightFor(int) const {
  return linesHigh(kLeastMemoLines);
}

}  // namespace win32ui
