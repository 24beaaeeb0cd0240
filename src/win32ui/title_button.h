#pragma once

#include "ui/button.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A button of the title band, drawn over the band: a small one with a glyph (its hint names it
// for assistive tools), or the help button with its caption. Lit under the mouse; Tab reaches
// it, Space or Enter presses it.
class TitleButton : public View {
 public:
  enum class Glyph { None, Minimize, MinimizeToTray, Close };

  TitleButton(ui::Button& button, Glyph glyph, HWND parent);

  void command(WORD code) override;
  void drawItem(const DRAWITEMSTRUCT& item) override;

  int minimumWidth() const override { return preferredWidth(); }
  int preferredWidth() const override;
  int heightFor(int) const override { return 20; }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;
  void hoverChanged() override { InvalidateRect(hwnd(), nullptr, FALSE); }
  bool message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  ui::Button& button_;
  Glyph glyph_;
};

}  // namespace win32ui
