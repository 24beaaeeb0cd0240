#pragma once

#include <memory>
#include <vector>

#include "ui/window.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"
#include "win32ui/gdi.h"
#include "win32ui/keyboard.h"

namespace win32ui {

struct WindowOptions {
  BuildOptions build;
  // A dialog whose size the user cannot change.
  bool fixedSize = false;
  // Pixels between the window's edges and its content; a full-width header picture at the top
  // keeps to the edges, and the other content is set in by `inset` on both sides.
  int margin = 12;
  int inset = 0;
};

// A top-level window laid out from the model window's content tree: captioned, sized and
// placed as the model says, shown while the model's window is. Closing it hides it; Escape
// presses the model's escape button.
class WindowView {
 public:
  // `owner` is the window an owner-centred window is centred over.
  WindowView(ui::Window& window, HWND owner, WindowOptions options);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Lays the content out now rather than when the message loop comes to it.
  void layoutNow();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void applyState();
  void placeOnShow();
  SIZE frameFor(int clientWidth, int clientHeight) const;

  ui::Window& window_;
  HWND owner_;
  WindowOptions options_;
  HWND hwnd_ = nullptr;
  Icon bigIcon_;
  Icon smallIcon_;
  Brush brush_;
  Surface surface_;
  std::unique_ptr<LayoutItem> content_;
  FocusMemory focus_;
  bool applying_ = false;
  std::vector<ui::Connection> connections_;
};

}  // namespace win32ui
