/*
 * Builds a dialog template in memory with a static prompt, an edit field and OK and Cancel
 * buttons, then runs it as a modal dialog. The template holds no texts and no sizes. InputProc
 * fills the texts in at WM_INITDIALOG, and Fit measures them to size, place and centre the dialog.
 * An Asking record on ShowInputBox's stack is passed as the dialog's parameter and kept in
 * DWLP_USER. It receives the field's text only on OK, so an empty answer means the dialog was
 * cancelled.
 */
#include "win32ui/input_box.h"

#include <algorithm>
#include <vector>

#include "win32ui/display_text.h"
#include "win32ui/fonts.h"
#include "win32ui/gdi.h"

namespace win32ui {

namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kFieldId = 101;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

constexpr int kMargin = 11;
constexpr int kGap = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kLeastWidth = 300;
// The caption's neighbours on the title bar: the icon and the close button.
constexpr int kTitleBarExtra = 120;

// A dialog template in memory: the dialog and its controls, sized and placed when it opens.
class Template {
 public:
  // The words follow the DLGTEMPLATE layout: style, extended style, item count, four coordinates,
  // then empty menu, class and title, and because of DS_SETFONT the point size and face name.
  Template() {
    dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    dword(0);
    // The index of the item count, so control() can raise it in place as items are added.
    count_ = words_.size();
    word(0);                              // the controls, counted as they are added
    for (int i = 0; i < 4; ++i) word(0);  // x, y, width, height: set when it opens
    word(0);                              // no menu
    word(0);                              // the dialog class
    word(0);                              // no title yet
    word(8);                              // point size of the font
    text(L"MS Shell Dlg");
  }

  void control(WORD kind, WORD id, DWORD style) {
    while (words_.size() % 2) word(0);  // each control on a DWORD boundary
    dword(WS_CHILD | WS_VISIBLE | style);
    // Only the edit field gets the sunken client edge.
    dword(kind == kEditClass ? WS_EX_CLIENTEDGE : 0);
    for (int i = 0; i < 4; ++i) word(0);
    word(id);
    // 0xFFFF says the next word is a predefined class's ordinal rather than a class name.
    word(0xFFFF);
    word(kind);
    word(0);  // no text: set when it opens
    word(0);  // no creation data
    ++words_[count_];
  }

  // Valid only while words_ is unchanged: a later control() may reallocate the vector.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void word(WORD value) { words_.push_back(value); }
  void dword(DWORD value) {
    word(LOWORD(value));
    word(HIWORD(value));
  }
  void text(const wchar_t* value) {
    for (; *value; ++value) word(static_cast<WORD>(*value));
    word(0);
  }

  std::vector<WORD> words_;
  std::size_t count_ = 0;
};

struct Asking {
  std::string caption;
  std::string prompt;
  std::string defaultText;
  HWND owner = nullptr;
  std::optional<std::string> answer;
};

void Place(HWND dialog, int id, int x, int y, int width, int height) {
  SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes the dialog to its texts and centres it over its owner.
void Fit(HWND dialog, const Asking& asking) {
  // The prompt and the field are measured in the dialog's own font, the caption in a bold program
  // font.
  auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  const int titleWidth = MeasureText(ProgramFont({.bold = true}), asking.caption).width;
  // A 250-pixel caption makes the content 370 wide; a short caption leaves it at the 300 minimum.
  const int width = std::max(kLeastWidth, titleWidth + kTitleBarExtra);
  // The prompt wraps at the content width, so a long prompt makes the dialog taller, not wider.
  const int promptHeight = MeasureText(font, asking.prompt, true, width).height;
  const int fieldHeight = LineHeight(font) + 8;
  int y = kMargin;
  Place(dialog, kPromptId, kMargin, y, width, promptHeight);
  y += promptHeight + kGap;
  Place(dialog, kFieldId, kMargin, y, width, fieldHeight);
  // The buttons sit below the field, a margin and 4 more pixels down.
  y += fieldHeight + kMargin + 4;
  const int right = kMargin + width;
  Place(dialog, IDCANCEL, right - kButtonWidth, y, kButtonWidth, kButtonHeight);
  // Cancel ends at the right edge and OK sits left of it with a gap: at width 300, Cancel spans
  // 236 to 311 and OK 154 to 229.
  Place(dialog, IDOK, right - 2 * kButtonWidth - kGap, y, kButtonWidth, kButtonHeight);
  RECT frame{0, 0, width + 2 * kMargin, y + kButtonHeight + kMargin};
  // Grows the client rectangle by the caption and frame of the dialog's styles, which gives the
  // outer size.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  RECT over{};
  // Centred over the owner only when it is visible and not minimised; otherwise over the work
  // area.
  if (asking.owner && IsWindowVisible(asking.owner) && !IsIconic(asking.owner)) {
    GetWindowRect(asking.owner, &over);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
  }
  SetWindowPos(dialog, nullptr, (over.left + over.right - frameWidth) / 2,
               (over.top + over.bottom - frameHeight) / 2, frameWidth, frameHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK InputProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Kept so that WM_COMMAND, which comes later, can reach the same Asking record.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const auto& asking = *reinterpret_cast<const Asking*>(lParam);
      SetWindowTextA(dialog, asking.caption.c_str());
      SetDlgItemTextA(dialog, kPromptId, asking.prompt.c_str());
      SetDlgItemTextA(dialog, kFieldId, asking.defaultText.c_str());
      SetDlgItemTextA(dialog, IDOK, "OK");
      SetDlgItemTextA(dialog, IDCANCEL, "Cancel");
      Fit(dialog, asking);
      SendDlgItemMessageA(dialog, kFieldId, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kFieldId));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      auto* asking = reinterpret_cast<Asking*>(GetWindowLongPtrA(dialog, DWLP_USER));
      // Only OK writes the answer. Cancel, and Escape or the close box, which the dialog manager
      // turns into IDCANCEL, leave it empty.
      if (LOWORD(wParam) == IDOK) {
        asking->answer = WindowText(GetDlgItem(dialog, kFieldId));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> ShowInputBox(HWND owner, std::string_view caption,
                                        std::string_view prompt, std::string_view defaultText) {
  Template dialog;
  dialog.control(kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX);
  dialog.control(kEditClass, kFieldId, WS_TABSTOP | ES_AUTOHSCROLL);
  dialog.control(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON);
  dialog.control(kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON);
  // Each text passes through DisplayText before anything shows it.
  Asking asking{DisplayText(caption), DisplayText(prompt), DisplayText(defaultText), owner, {}};
  // Blocks in the dialog's own modal loop until EndDialog; `asking` stays alive on this stack for
  // the whole call.
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), owner, &InputProc,
                          reinterpret_cast<LPARAM>(&asking));
  return asking.answer;
}

}  // namespace win32ui
