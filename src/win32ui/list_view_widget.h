#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/list_view.h"
#include "win32ui/popup_menu_view.h"
#include "win32ui/virtual_list.h"

namespace win32ui {

// A list view of the model over the system's virtual list view: it holds no rows of its own,
// and the model's row announcements become the list's, so a million rows stay cheap. Columns,
// check boxes, icons and the view style follow the model; a right click opens the model's menu.
class ListViewWidget : public VirtualList {
 public:
  ListViewWidget(ui::ListView& list, HWND parent, const BuildOptions& options);
  ~ListViewWidget() override;

  void place(const RECT& area) override;
  void nameAfter(const std::string& label) override;

 protected:
  int rowCount() const override { return list_.rowCount(); }
  std::string cellText(int row, int column) const override;
  bool rowChecked(int row) const override { return list_.checked(row); }
  int rowImage(int row) const override { return list_.row(row).imageIndex; }
  bool checkBoxes() const override { return list_.checkBoxes(); }
  int modelSelection() const override { return list_.selectedIndex(); }
  void toggle(int row) override;
  void choose(int row) override;
  void activate(int row) override;
  void mirror() override;
  bool message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void showColumns();
  void showIcons();
  void showStyle();
  // A short list (the drive lists) widens a column whose texts or heading are longer than its
  // given width; where the widths so found leave the list too narrow, each column takes what its
  // texts need and no more. A long result list keeps the given widths, as measuring it would
  // read every row. The last column reaches to the list's edge.
  void fitColumns();
  // What the columns' headings and the texts of these rows need, kept while the list is short.
  void measureRows(int first, int count);

  ui::ListView& list_;
  std::vector<int> needed_;
  std::vector<ui::ListColumn> shownColumns_;
  std::vector<std::string> shownIcons_;
  HIMAGELIST icons_ = nullptr;
  std::unique_ptr<PopupMenuView> menu_;
};

}  // namespace win32ui
