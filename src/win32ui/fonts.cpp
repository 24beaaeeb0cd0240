/*
 * Makes and measures the program's fonts. Each starts from the desktop's message font, or from an
 * 11-pixel Tahoma when the metrics can't be read. Fonts are cached per style in a static map and
 * kept for the program's life, so callers never free the handle. Measuring and line heights share
 * one static memory DC.
 */
#include "win32ui/fonts.h"

#include <map>

#include "win32ui/display_text.h"
#include "win32ui/gdi.h"

namespace win32ui {

namespace {

LOGFONTA MessageFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    LOGFONTA fallback{};
    fallback.lfHeight = -11;
    fallback.lfWeight = FW_NORMAL;
    fallback.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(fallback.lfFaceName, "Tahoma", LF_FACESIZE);
    return fallback;
  }
  return metrics.lfMessageFont;
}

HDC MeasuringDc() {
  static MemoryDc dc;
  return dc.get();
}

}  // namespace

int BaseFontPixels() {
  static const int pixels = [] {
    const LONG height = MessageFont().lfHeight;
    // Negative lfHeight is the character height and positive the cell height; both are taken as
    // pixels, and 0 falls back to 11.
    return height < 0 ? static_cast<int>(-height) : (height > 0 ? static_cast<int>(height) : 11);
  }();
  return pixels;
}

HFONT ProgramFont(const FontStyle& style) {
  static std::map<FontStyle, Font> fonts;
  auto found = fonts.find(style);
  if (found != fonts.end()) return found->second.get();
  LOGFONTA font = MessageFont();
  // Explicit pixels win over the percentage, e.g. base 12 at 150% gives 18.
  const int pixels = style.pixels > 0 ? style.pixels : BaseFontPixels() * style.percent / 100;
  font.lfHeight = -pixels;
  font.lfWidth = 0;
  font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = style.underline ? TRUE : FALSE;
  font.lfQuality = CLEARTYPE_QUALITY;
  HFONT made = CreateFontIndirectA(&font);
  fonts.emplace(style, Font(made));
  return made;
}

TextSize MeasureText(HFONT font, const std::string& text, bool wrap, int width) {
  HDC dc = MeasuringDc();
  Selected selected(dc, font);
  // A wrapped text gets a width of at least 1. Unwrapped, the width starts at 0 and DT_CALCRECT
  // widens it to the text.
  RECT area{0, 0, wrap ? (width > 1 ? width : 1) : 0, 0};
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
  if (wrap) flags |= DT_WORDBREAK;
  // An empty text still takes a line, as a control shows it.
  const std::string_view measured = text.empty() ? std::string_view(" ") : std::string_view(text);
  DrawProgramText(dc, measured, area, flags);
  // An empty text reports width 0 but the height of one line.
  return {text.empty() ? 0 : static_cast<int>(area.right - area.left),
          static_cast<int>(area.bottom - area.top)};
}

int DrawProgramText(HDC dc, std::string_view text, RECT& area, UINT flags) {
  const std::wstring wide = WideText(text);
  return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, flags);
}

int LineHeight(HFONT font) {
  HDC dc = MeasuringDc();
  Selected selected(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

}  // namespace win32ui
