/*
 * Double-buffered painting and brush creation. BufferedDc paints into an off-screen bitmap the
 * size of `area`, in the target's coordinates, and its destructor copies the result onto the
 * target.
 */
#include "win32ui/gdi.h"

namespace win32ui {

BufferedDc::BufferedDc(HDC target, const RECT& area) : target_(target), area_(area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty or inverted area still gets a 1×1 bitmap.
  bitmap_.reset(CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1));
  previous_ = SelectObject(memory_.get(), bitmap_.get());
  // Drawn in the target's coordinates.
  SetViewportOrgEx(memory_.get(), -area.left, -area.top, nullptr);
}

BufferedDc::~BufferedDc() {
  // Resetting the origin makes the buffer's first pixel land on the area's top-left corner. The
  // earlier bitmap is selected back afterwards.
  SetViewportOrgEx(memory_.get(), 0, 0, nullptr);
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
         memory_.get(), 0, 0, SRCCOPY);
  SelectObject(memory_.get(), previous_);
}

Brush SolidBrush(COLORREF colour) {
  return Brush(CreateSolidBrush(colour));
}

}  // namespace win32ui
