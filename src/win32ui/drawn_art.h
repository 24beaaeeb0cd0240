#pragma once

#include <string>

#include "ui/image.h"
#include "win32ui/gdi.h"

namespace win32ui {

// Every picture the program shows is drawn here, with GDI, as the Qt renderer draws it; none is
// loaded from anywhere.

void PaintVerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);
void PaintHorizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right);
// Keeps what is painted on `dc` inside a rounded rectangle of `area` (in the DC's own
// coordinates, wherever its origin stands) until the DC is restored.
void ClipToRoundRect(HDC dc, const RECT& area, int radius);

// Lays `colour` over `area` at `alpha` (0 to 255) of its strength.
void BlendRect(HDC dc, const RECT& area, COLORREF colour, int alpha);

// The product's emblem: a shield with a check mark on a blue tile, `size` pixels square, its
// edges smoothed, at (x, y).
void PaintEmblem(HDC dc, int x, int y, int size);
// The emblem as an icon, for windows, the task bar and the tray.
Icon DrawnAppIcon(int size);

// A banner with the emblem, the product name and a line below it.
void PaintHeaderBanner(HDC dc, const RECT& area, const std::string& title,
                       const std::string& subtitle);
// A thin engraved line across the middle of `area`.
void PaintSeparator(HDC dc, const RECT& area);
// An image of the model, stretched to `area`.
void PaintImage(HDC dc, const RECT& area, const ui::Image& image);

}  // namespace win32ui
