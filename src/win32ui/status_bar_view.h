#pragma once

#include "ui/status_bar.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A status bar of the system's, one part for each pane the model shows. A pane's new text is
// painted at once, as long handlers give the message loop no chance to, at the screen's pace:
// lines that follow each other faster than the eye can read are left to the next paint.
class StatusBarView : public View {
 public:
  StatusBarView(ui::StatusBar& bar, HWND parent, const BuildOptions& options);

  // The part that shows a pane, or -1 while the pane is hidden.
  int partOf(const ui::StatusPane& pane) const;

  int minimumWidth() const override { return 40; }
  int preferredWidth() const override;
  int heightFor(int width) const override;
  void place(const RECT& area) override;

 protected:
  void mirror() override { showParts(); }

 private:
  void showParts();
  void showText(const ui::StatusPane& pane);

  ui::StatusBar& bar_;
  HFONT font_;
};

}  // namespace win32ui
