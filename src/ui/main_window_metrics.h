#pragma once

namespace ui::main_window_metrics {

// The main window's drawn layout, in pixels of its 699 x 528 client area, as every renderer
// draws it.
constexpr int kCornerRadius = 10;
constexpr int kTitleHeight = 46;
constexpr int kMargin = 8;
constexpr int kContentTop = 54;
constexpr int kStatusHeight = 20;
constexpr int kLeftWidth = 182;
constexpr int kGap = 8;
constexpr int kPageHeaderHeight = 40;
constexpr int kWebMarkHeight = 44;

}  // namespace ui::main_window_metrics
