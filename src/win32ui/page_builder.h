#pragma once

#include <memory>

#include "ui/control.h"
#include "ui/layout.h"
#include "win32ui/build_options.h"
#include "win32ui/layout.h"
#include "win32ui/windows_api.h"

namespace win32ui {

// Lays out any declared tree: columns and rows become boxes, groups titled group boxes, panels
// captioned panels, and each control the window of its kind, made a child of `parent` in the
// order of the tree (which is the order Tab follows). Returns the tree's layout, which owns the
// views it made. The items of a root column are set in by `inset` on both sides, except a
// header picture, which keeps to the edges.
std::unique_ptr<LayoutItem> BuildLayout(const ui::LayoutNode& root, HWND parent,
                                        const BuildOptions& options, int inset = 0);

// The view of one control (named after it, mirroring it, reporting to it).
std::unique_ptr<LayoutItem> BuildControl(ui::Control& control, HWND parent,
                                         const BuildOptions& options, Placement placement);

}  // namespace win32ui
