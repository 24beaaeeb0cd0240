#pragma once

#include <string>
#include <vector>

#include "ui/tree_view.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A tree view: the model's nodes, all expanded, and its selection. A click on a node reaches
// the model's `click`, the already selected node included (it opens its page again); the
// keyboard's moves reach it too.
class TreeViewWidget : public View {
 public:
  TreeViewWidget(ui::TreeView& tree, HWND parent, const BuildOptions& options);

  bool notify(NMHDR& header, LRESULT& result) override;
  void nameAfter(const std::string& label) override;

  int minimumWidth() const override { return 60; }
  int preferredWidth() const override { return 160; }
  int heightFor(int) const override { return 192; }
  int minimumHeightFor(int) const override { return 60; }
  Growth growthAcross() const override { return Growth::Wanted; }
  Growth growthDown() const override { return Growth::Wanted; }
  void place(const RECT& area) override { MoveWindowTo(hwnd(), area); }

 protected:
  void mirror() override;

 private:
  void click(int index);

  ui::TreeView& tree_;
  std::vector<HTREEITEM> items_;
  std::vector<std::string> shownTexts_;
  bool mirroring_ = false;
  // A mouse press that changed the selection clicks the node; its click then does not again.
  bool pressSelected_ = false;
};

}  // namespace win32ui
