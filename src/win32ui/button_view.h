#pragma once

#include "ui/button.h"
#include "ui/check_box.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A push button. The left column's page buttons are drawn flat, left-aligned, lit under the
// mouse and shown pressed while they are their radio group's pressed one; the others are the
// system's own. Space presses a focused button, Enter too (as on the desktop the program comes
// from, where a focused button is the default one), and the marked letter with Alt.
class ButtonView : public View {
 public:
  ButtonView(ui::Button& button, HWND parent, const BuildOptions& options);

  void command(WORD code) override;
  void drawItem(const DRAWITEMSTRUCT& item) override;

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;
  void hoverChanged() override { InvalidateRect(hwnd(), nullptr, FALSE); }

 private:
  ui::Button& button_;
  bool flat_;
  HFONT font_;
  COLORREF background_;
};

// A check box: the model's mark, and a click that reaches the model's toggle.
class CheckBoxView : public View {
 public:
  CheckBoxView(ui::CheckBox& box, HWND parent, const BuildOptions& options);

  void command(WORD code) override;

  int minimumWidth() const override { return preferredWidth(); }
  int preferredWidth() const override;
  int heightFor(int width) const override;
  Growth growthAcross() const override { return Growth::Fixed; }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;

 private:
  ui::CheckBox& box_;
  HFONT font_;
};

}  // namespace win32ui
