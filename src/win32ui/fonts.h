#pragma once

#include <string>
#include <string_view>

#include "win32ui/windows_api.h"

namespace win32ui {

// A font of the program: the desktop's message font, in a weight, with or without an underline,
// at its own size or scaled.
struct FontStyle {
  bool bold = false;
  bool underline = false;
  // Character height in pixels; 0 keeps the message font's.
  int pixels = 0;
  // The message font's size times this, in percent (a heading's larger print).
  int percent = 100;

  auto operator<=>(const FontStyle&) const = default;
};

// The font of a style, made once and kept while the program runs.
HFONT ProgramFont(const FontStyle& style = {});

// The message font's character height in pixels.
int BaseFontPixels();

struct TextSize {
  int width = 0;
  int height = 0;
};

// The room `text` takes in `font`: on one line per line break, or wrapped at `width` when
// `wrap` is set. `&` shows as it is.
TextSize MeasureText(HFONT font, const std::string& text, bool wrap = false, int width = 0);

// Draws the program's text on `dc` as DrawText does. GDI takes the "A" functions' text in the
// code page of the font's character set, not the process's UTF-8, so the text goes to the "W"
// function, turned into UTF-16 here.
int DrawProgramText(HDC dc, std::string_view text, RECT& area, UINT flags);

// The height of one line of `font`.
int LineHeight(HFONT font);

}  // namespace win32ui
