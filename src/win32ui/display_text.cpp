/*
 * Converts between the program's UTF-8 text and what Win32 controls hold. Line breaks become CR
 * LF, text for the wide functions becomes UTF-16, and window text is read back as a narrow string
 * and written only when it differs.
 */
#include "win32ui/display_text.h"

#include "ui/caption_text.h"

namespace win32ui {

std::string DisplayText(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  // Every CR, LF or CR LF yields one CR LF. In "a\r\nb" the CR writes CR LF and the LF is skipped,
  // while "a\n\rb" gives two breaks.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      converted += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      converted += c;
    }
  }
  return converted;
}

std::string WithoutMnemonics(std::string_view caption) {
  return DisplayText(ui::WithoutMnemonics(caption));
}

std::wstring WideText(std::string_view text) {
  // The call with no buffer returns the UTF-16 length. Empty or failed input gives 0, and the
  // result stays empty.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  // The buffer holds room for the terminator, and the string is cut to what was actually copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetWindowTextIfChanged(HWND hwnd, const std::string& text) {
  if (WindowText(hwnd) != text) SetWindowTextA(hwnd, text.c_str());
}

}  // namespace win32ui
