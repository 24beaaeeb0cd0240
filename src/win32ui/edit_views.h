#pragma once

#include "ui/edit_field.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A one-line edit field: the model's text, and what the user types reaching the model's `type`.
class EditFieldView : public View {
 public:
  EditFieldView(ui::EditField& field, HWND parent, const BuildOptions& options);

  void command(WORD code) override;

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  Growth growthAcross() const override { return Growth::Wanted; }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;

 private:
  ui::EditField& field_;
  HFONT font_;
  bool mirroring_ = false;
};

// A multi-line text field. Long lines stay whole, as the file keeps them, with scroll bars in
// both directions; it asks for a few lines and grows into whatever room its page has left.
class MemoView : public View {
 public:
  MemoView(ui::Memo& memo, HWND parent, const BuildOptions& options);

  void command(WORD code) override;

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  int minimumHeightFor(int width) const override;
  Growth growthAcross() const override { return Growth::Wanted; }
  Growth growthDown() const override { return Growth::Wanted; }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;

 private:
  int linesHigh(int lines) const;

  ui::Memo& memo_;
  HFONT font_;
  bool mirroring_ = false;
  // While the user types, the window's text is the truth: the model drops a trailing line break
  // the user has only begun.
  bool typing_ = false;
};

}  // namespace win32ui
