#pragma once

#include <string>
#include <vector>

#include "ui/check_list.h"
#include "win32ui/virtual_list.h"

namespace win32ui {

// A check list as a list view with check boxes and one column of items. A long list of short
// items, such as the junk file masks, flows down into columns side by side when one column would
// scroll and the columns fit the width: the whole list shows at once.
class CheckListView : public VirtualList {
 public:
  CheckListView(ui::CheckList& list, HWND parent, const BuildOptions& options);

  void place(const RECT& area) override;
  void nameAfter(const std::string& label) override;

 protected:
  int rowCount() const override { return list_.count(); }
  std::string cellText(int row, int) const override { return list_.text(row); }
  bool rowChecked(int row) const override { return list_.checked(row); }
  bool checkBoxes() const override { return true; }
  int modelSelection() const override { return list_.selectedIndex(); }
  void toggle(int row) override;
  void choose(int row) override;
  void mirror() override;

 private:
  // One column as wide as the list, or columns of the widest item.
  void arrange();

  ui::CheckList& list_;
  std::vector<std::string> shownItems_;
  std::vector<bool> shownMarks_;
};

}  // namespace win32ui
