/*
 * Shows the program's message boxes, input boxes and picture-open dialog over the active window
 * when that window is visible, then repaints that window as soon as the dialog returns. A message
 * box that cannot be shown answers with the choice that changes nothing, so the caller goes on as
 * if the user had declined.
 */
#include "win32ui/win32_dialogs.h"

#include <vector>

#include "win32ui/display_text.h"
#include "win32ui/input_box.h"
#include "win32ui/windows_api.h"

// After windows.h, which it builds on.
#include <commdlg.h>

namespace win32ui {

namespace {

// The picture files Windows' own decoders read.
constexpr char kPictureFilter[] =
    "Pictures\0*.bmp;*.dib;*.png;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff;*.ico\0"
    "All files\0*.*\0";
// Room, in chars, for the chosen path; it is passed to the dialog as nMaxFile.
constexpr DWORD kPathRoom = 32768;

// A hidden window cannot carry a dialog.
HWND DialogOwner() {
  // With no visible active window the dialog gets no owner and stands on its own.
  HWND active = GetActiveWindow();
  return active && IsWindowVisible(active) ? active : nullptr;
}

void RepaintUnder(HWND owner) {
  if (!owner || !IsWindowVisible(owner)) return;
  RedrawWindow(owner, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace

// For example, MB_YESNO | MB_ICONQUESTION masks to MB_YESNO and gives IDNO, while a plain MB_OK
// gives IDOK.
int UnansweredResult(unsigned flags) {
  // The model numbers flags and answers as Windows does.
  switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

int Win32Dialogs::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  HWND owner = DialogOwner();
  const int answer = MessageBoxA(owner, DisplayText(text).c_str(), DisplayText(caption).c_str(),
                                 static_cast<UINT>(flags));
  RepaintUnder(owner);
  // MessageBoxA returns 0 when the box could not be made.
  return answer != 0 ? answer : UnansweredResult(flags);
}

std::optional<std::string> Win32Dialogs::InputBox(std::string_view caption, std::string_view prompt,
                                                  std::string_view defaultText) {
  HWND owner = DialogOwner();
  std::optional<std::string> answer = ShowInputBox(owner, caption, prompt, defaultText);
  RepaintUnder(owner);
  return answer;
}

std::optional<std::string> Win32Dialogs::OpenPicture(std::string_view title) {
  HWND owner = DialogOwner();
  // Zero-filled, so the dialog opens with no file name filled in.
  std::vector<char> path(kPathRoom, '\0');
  const std::string shownTitle = DisplayText(title);
  OPENFILENAMEA open{};
  open.lStructSize = sizeof(open);
  open.hwndOwner = owner;
  open.lpstrFilter = kPictureFilter;
  open.nFilterIndex = 1;
  open.lpstrFile = path.data();
  open.nMaxFile = kPathRoom;
  open.lpstrTitle = shownTitle.c_str();
  open.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const bool chosen = GetOpenFileNameA(&open) != FALSE;
  RepaintUnder(owner);
  // Cancelling the dialog and the dialog failing both give no path.
  if (!chosen) return std::nullopt;
  return std::string(path.data());
}

}  // namespace win32ui
