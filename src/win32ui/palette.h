#pragma once

#include "win32ui/windows_api.h"

namespace win32ui::palette {

// The program's colours, as the Qt renderer has them.
constexpr COLORREF kDeepBlue = RGB(0x14, 0x33, 0x74);
constexpr COLORREF kBrightBlue = RGB(0x2b, 0x5c, 0xc0);
constexpr COLORREF kInk = RGB(0x1b, 0x2a, 0x4a);
constexpr COLORREF kLinkBlue = RGB(0x0b, 0x4f, 0xc4);
constexpr COLORREF kAccent = RGB(0xf2, 0x9a, 0x1f);
constexpr COLORREF kLine = RGB(0xb4, 0xc3, 0xde);
constexpr COLORREF kWindow = RGB(0xe4, 0xea, 0xf5);
constexpr COLORREF kColumn = RGB(0xd6, 0xe0, 0xf2);
constexpr COLORREF kWhite = RGB(0xff, 0xff, 0xff);
// The left column's pages and the panels on them.
constexpr COLORREF kColumnPage = RGB(0xe2, 0xe9, 0xf6);
constexpr COLORREF kPanel = RGB(0xf6, 0xf8, 0xfd);
constexpr COLORREF kPanelBorder = RGB(0x9f, 0xb3, 0xd9);
constexpr COLORREF kCaptionTop = RGB(0x41, 0x72, 0xcc);
constexpr COLORREF kCaptionBottom = RGB(0x2a, 0x55, 0xa6);
// The left column's page buttons.
constexpr COLORREF kButtonHover = RGB(0xe1, 0xea, 0xfa);
constexpr COLORREF kButtonHoverEdge = RGB(0xb9, 0xcb, 0xee);
constexpr COLORREF kButtonChecked = RGB(0xcb, 0xda, 0xf5);
constexpr COLORREF kButtonCheckedEdge = RGB(0x7f, 0x9f, 0xd8);
constexpr COLORREF kButtonDown = RGB(0xb7, 0xc9, 0xee);
constexpr COLORREF kButtonDisabled = RGB(0x8a, 0x94, 0xa8);

}  // namespace win32ui::palette
