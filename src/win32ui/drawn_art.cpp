/*
 * Draws the program's pictures with GDI: gradients, rounded clipping, translucent fills,
 * separators, the header banner, stretched model images and the emblem. The emblem is drawn four
 * times larger into two 32-bit DIB sections. One holds the tile's shape in white on black and the
 * other its colours. Each 4×4 block is then averaged into one premultiplied pixel. Each finished
 * size is kept in a static map for the program's life. PaintEmblem blends that cached picture by
 * its own alpha, and DrawnAppIcon undoes the premultiplying to make an icon.
 */
#include "win32ui/drawn_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "win32ui/fonts.h"
#include "win32ui/palette.h"

namespace win32ui {

namespace {

// The emblem is drawn this many times larger and shrunk, which smooths its edges.
constexpr int kSamples = 4;

TRIVERTEX Vertex(int x, int y, COLORREF colour) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  // Gradient vertices take 16-bit channels, so each 8-bit value is shifted up (255 becomes
  // 0xff00).
  vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
  return vertex;
}

// Each channel is averaged and rounded down, e.g. 200 and 51 give 125.
COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

// A gradient from the top-left corner's colour to the bottom-right one's.
void PaintDiagonalGradient(HDC dc, const RECT& area, COLORREF from, COLORREF to) {
  // The two corners off the diagonal take the midpoint colour. Triangles (0,1,2) and (1,3,2) split
  // the rectangle along its top-right to bottom-left diagonal.
  const COLORREF middle = Mix(from, to);
  TRIVERTEX vertices[] = {Vertex(area.left, area.top, from), Vertex(area.right, area.top, middle),
                          Vertex(area.left, area.bottom, middle),
                          Vertex(area.right, area.bottom, to)};
  GRADIENT_TRIANGLE triangles[] = {{0, 1, 2}, {1, 3, 2}};
  GradientFill(dc, vertices, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}

// A 32-bit picture, rows from the top, that GDI draws into.
struct DibPicture {
  Bitmap bitmap;
  std::uint32_t* pixels = nullptr;
};

DibPicture MakeDib(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes rows run from the top, so pixels[y * width + x] is row y counted down.
  // `pixels` points into the section's memory and is valid only while `bitmap` lives.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  DibPicture picture;
  picture.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  picture.pixels = static_cast<std::uint32_t*>(bits);
  return picture;
}

struct Point {
  double x;
  double y;
};

// The shield's outline in `box` (left, top, width, height), as four cubic curves.
void ShieldPath(HDC dc, double left, double top, double w, double h) {
  const double right = left + w;
  const double bottom = top + h;
  // There are thirteen points: a start at the top centre, then four groups of two control points
  // and an end. They run down the right side to the bottom tip, up the left side and back to the
  // top centre.
  const Point points[] = {
      {left + w * 0.5, top},    {left + w * 0.72, top + h * 0.1}, {left + w * 0.9, top + h * 0.1},
      {right, top + h * 0.12},  {right, top + h * 0.62},          {left + w * 0.8, top + h * 0.86},
      {left + w * 0.5, bottom}, {left + w * 0.2, top + h * 0.86}, {left, top + h * 0.62},
      {left, top + h * 0.12},   {left + w * 0.1, top + h * 0.1},  {left + w * 0.28, top + h * 0.1},
      {left + w * 0.5, top},
  };
  std::vector<POINT> gdi;
  for (const Point& point : points) {
    gdi.push_back(
        {static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))});
  }
  // The path stays selected in `dc` so the caller can turn it into a clip with SelectClipPath.
  BeginPath(dc);
  MoveToEx(dc, gdi[0].x, gdi[0].y, nullptr);
  PolyBezierTo(dc, gdi.data() + 1, static_cast<DWORD>(gdi.size() - 1));
  CloseFigure(dc);
  EndPath(dc);
}

// The emblem at `size`, its colours premultiplied by its coverage, as AlphaBlend takes them.
DibPicture DrawEmblem(int size) {
  // The working side is four times the final one, e.g. size 32 draws on a 128-pixel square.
  const int big = size * kSamples;
  const double s = big;
  DibPicture colour = MakeDib(big, big);
  DibPicture cover = MakeDib(big, big);
  MemoryDc dc;
  // The corner curve is 40% of the working side, e.g. 51 for 128.
  const int radius = static_cast<int>(s * 0.4);
  {
    // The tile's shape, white on black.
    Selected bitmap(dc.get(), cover.bitmap.get());
    RECT all{0, 0, big, big};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Selected brush(dc.get(), GetStockObject(WHITE_BRUSH));
    Selected pen(dc.get(), GetStockObject(NULL_PEN));
    // Drawn one pixel past the bitmap, so that with the null pen the filled tile reaches the last
    // row and column.
    RoundRect(dc.get(), 0, 0, big + 1, big + 1, radius, radius);
  }
  {
    Selected bitmap(dc.get(), colour.bitmap.get());
    PaintDiagonalGradient(dc.get(), {0, 0, big, big}, palette::kBrightBlue, palette::kDeepBlue);
    const double left = s * 0.2;
    const double top = s * 0.14;
    const double width = s * 0.6;
    const double height = s * 0.72;
    ShieldPath(dc.get(), left, top, width, height);
    // The lighter gradient is clipped to the shield's path. The clip is then dropped so the check
    // mark can be drawn unclipped.
    SelectClipPath(dc.get(), RGN_COPY);
    PaintDiagonalGradient(dc.get(),
                          {static_cast<LONG>(left), static_cast<LONG>(top),
                           static_cast<LONG>(left + width), static_cast<LONG>(top + height)},
                          palette::kWhite, RGB(0xd5, 0xe2, 0xfa));
    SelectClipRgn(dc.get(), nullptr);

    LOGBRUSH ink{BS_SOLID, palette::kAccent, 0};
    // The stroke is 9% of the working side and at least 6 pixels, e.g. 128 gives 11.52, so 11.
    const auto thickness = static_cast<DWORD>(std::max(1.5 * kSamples, s * 0.09));
    Pen tick(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, thickness,
                          &ink, 0, nullptr));
    Selected pen(dc.get(), tick.get());
    const POINT check[] = {{static_cast<LONG>(s * 0.36), static_cast<LONG>(s * 0.5)},
                           {static_cast<LONG>(s * 0.47), static_cast<LONG>(s * 0.61)},
                           {static_cast<LONG>(s * 0.66), static_cast<LONG>(s * 0.38)}};
    Polyline(dc.get(), check, 3);
  }
  // Outstanding GDI drawing must finish before the pixels are read directly from memory.
  GdiFlush();
  DibPicture emblem = MakeDib(size, size);
  constexpr int kArea = kSamples * kSamples;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      unsigned r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const std::size_t at =
              static_cast<std::size_t>(y * kSamples + sy) * static_cast<std::size_t>(big) +
              static_cast<std::size_t>(x * kSamples + sx);
          // The shape bitmap is white or black, so its low byte is 255 inside and 0 outside.
          // Coverage comes from how many of the 16 samples fall inside.
          const std::uint32_t inside = cover.pixels[at] & 0xff;
          const std::uint32_t pixel = colour.pixels[at];
          a += inside;
          // Colours are weighted by coverage before averaging, which premultiplies them. If 8 of
          // 16 samples are inside, alpha is 8*255/16 = 127 and each colour drops to about half.
          r += ((pixel >> 16) & 0xff) * inside / 255;
          g += ((pixel >> 8) & 0xff) * inside / 255;
          b += (pixel & 0xff) * inside / 255;
        }
      }
      // The pixel is packed as 0xAARRGGBB, the 32-bit DIB layout.
      emblem.pixels[static_cast<std::size_t>(y * size + x)] =
          ((a / kArea) << 24) | ((r / kArea) << 16) | ((g / kArea) << 8) | (b / kArea);
    }
  }
  return emblem;
}

const DibPicture& Emblem(int size) {
  static std::map<int, DibPicture> emblems;
  auto found = emblems.find(size);
  // Each size is drawn on its first request and kept; later calls return the same picture.
  if (found == emblems.end()) found = emblems.emplace(size, DrawEmblem(size)).first;
  return found->second;
}

}  // namespace

void PaintVerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
  // Two vertices mark opposite corners, and the fill varies the colour from top to bottom.
  TRIVERTEX vertices[] = {Vertex(area.left, area.top, top),
                          Vertex(area.right, area.bottom, bottom)};
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

void PaintHorizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right) {
  TRIVERTEX vertices[] = {Vertex(area.left, area.top, left),
                          Vertex(area.right, area.bottom, right)};
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
}

void ClipToRoundRect(HDC dc, const RECT& area, int radius) {
  // Clip regions stand in the device's coordinates.
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  // The area is moved by the viewport origin into device coordinates and widened by one, because
  // the region leaves out its right and bottom edges. The ellipse size is 2*radius, which gives
  // corners of `radius`. RGN_AND narrows any clip already set.
  Region shape(CreateRoundRectRgn(area.left + origin.x, area.top + origin.y,
                                  area.right + 1 + origin.x, area.bottom + 1 + origin.y, 2 * radius,
                                  2 * radius));
  ExtSelectClipRgn(dc, shape.get(), RGN_AND);
}

void BlendRect(HDC dc, const RECT& area, COLORREF colour, int alpha) {
  // One opaque pixel of `colour` is stretched over `area` with a constant alpha. Alpha is clamped,
  // so 300 acts as 255.
  DibPicture dot = MakeDib(1, 1);
  dot.pixels[0] = 0xff000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                  (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
  MemoryDc source;
  Selected bitmap(source.get(), dot.bitmap.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), 0};
  AlphaBlend(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source.get(),
             0, 0, 1, 1, blend);
}

void PaintEmblem(HDC dc, int x, int y, int size) {
  const DibPicture& emblem = Emblem(size);
  MemoryDc source;
  Selected bitmap(source.get(), emblem.bitmap.get());
  // AC_SRC_ALPHA blends by each pixel's own alpha, which expects premultiplied colours as
  // DrawEmblem makes them.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, size, size, source.get(), 0, 0, size, size, blend);
}

Icon DrawnAppIcon(int size) {
  const DibPicture& emblem = Emblem(size);
  // Icons take their colours as they are, not multiplied by their alpha.
  DibPicture colour = MakeDib(size, size);
  // Colours are divided back out by alpha and capped at 255, e.g. channel 60 at alpha 127 gives
  // 60*255/127 = 120.
  for (int i = 0; i < size * size; ++i) {
    const std::uint32_t pixel = emblem.pixels[i];
    const std::uint32_t a = pixel >> 24;
    // Fully transparent pixels become zero, which also avoids dividing by zero.
    if (a == 0) {
      colour.pixels[i] = 0;
      continue;
    }
    auto channel = [&](int shift) {
      return std::min<std::uint32_t>(((pixel >> shift) & 0xff) * 255 / a, 255) << shift;
    };
    colour.pixels[i] = (a << 24) | channel(16) | channel(8) | channel(0);
  }
  // CreateIconIndirect takes a monochrome mask alongside the 32-bit colour bitmap that carries the
  // alpha.
  Bitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask.get();
  info.hbmColor = colour.bitmap.get();
  return Icon(CreateIconIndirect(&info));
}

void PaintHeaderBanner(HDC dc, const RECT& area, const std::string& title,
                       const std::string& subtitle) {
  const int height = area.bottom - area.top;
  PaintHorizontalGradient(dc, area, palette::kDeepBlue, palette::kBrightBlue);
  const RECT accent{area.left, area.bottom - 3, area.right, area.bottom};
  Brush accentBrush = SolidBrush(palette::kAccent);
  FillRect(dc, &accent, accentBrush.get());

  // The emblem is the banner height less 28 and at least 16, centred vertically. For height 64
  // that gives emblem 36 and margin 14.
  const int emblem = std::max(16, height - 28);
  const int margin = (height - emblem) / 2;
  PaintEmblem(dc, area.left + 12, area.top + margin - 1, emblem);

  // Text starts 14 pixels right of the emblem. The title sits at the bottom of a box 60% of the
  // emblem high, and the subtitle goes in a box half the emblem high just below it.
  const int textLeft = area.left + 12 + emblem + 14;
  RECT titleArea{textLeft, area.top + margin - 2, area.right - 10,
                 area.top + margin - 2 + emblem * 6 / 10};
  // Without a text background, the gradient shows through the letters.
  SetBkMode(dc, TRANSPARENT);
  {
    // The title is a quarter of the banner height and at least 12 pixels, e.g. 16 for height 64.
    // The subtitle is a seventh and at least 10, so 10 for height 64.
    Selected font(dc, ProgramFont({.bold = true, .pixels = std::max(12, height / 4)}));
    SetTextColor(dc, palette::kWhite);
    DrawProgramText(dc, title, titleArea, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  }
  RECT subtitleArea{textLeft, titleArea.bottom + 2, titleArea.right,
                    titleArea.bottom + 2 + emblem / 2};
  Selected font(dc, ProgramFont({.pixels = std::max(10, height / 7)}));
  SetTextColor(dc, RGB(0xc8, 0xd8, 0xf6));
  DrawProgramText(dc, subtitle, subtitleArea, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintSeparator(HDC dc, const RECT& area) {
  // A dark line on the middle row with a white one just below it gives the engraved look.
  const int y = area.top + (area.bottom - area.top) / 2;
  Pen line(CreatePen(PS_SOLID, 1, palette::kLine));
  Pen light(CreatePen(PS_SOLID, 1, palette::kWhite));
  {
    Selected pen(dc, line.get());
    MoveToEx(dc, area.left, y, nullptr);
    LineTo(dc, area.right, y);
  }
  Selected pen(dc, light.get());
  MoveToEx(dc, area.left, y + 1, nullptr);
  LineTo(dc, area.right, y + 1);
}

void PaintImage(HDC dc, const RECT& area, const ui::Image& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  // Pixels are read as 32-bit rows from the top, at the image's own width and height.
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // HALFTONE scaling smooths the stretch and wants the brush origin reset. The earlier mode is
  // restored afterwards.
  const int previous = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0,
                image.width, image.height, image.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, previous);
}

}  // namespace win32ui
