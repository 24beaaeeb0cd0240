#pragma once

#include <string>

#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// A list view of the system's that holds no rows of its own (LVS_OWNERDATA): it asks for the
// texts, marks and icons of the rows it paints, so a million rows cost nothing until they are
// shown. Check boxes, clicks, the keyboard and the selection reach the model through the
// subclass's own calls; marks and the selection show what the model says.
class VirtualList : public View {
 public:
  VirtualList(ui::Control& control, HWND parent, const BuildOptions& options, DWORD style);

  bool notify(NMHDR& header, LRESULT& result) override;

  int minimumWidth() const override { return 60; }
  int preferredWidth() const override { return 256; }
  int heightFor(int) const override { return 192; }
  int minimumHeightFor(int) const override { return 60; }
  Growth growthAcross() const override { return Growth::Wanted; }
  Growth growthDown() const override { return Growth::Wanted; }

  // The row the list shows selected, or -1.
  int shownSelection() const;

 protected:
  virtual int rowCount() const = 0;
  virtual std::string cellText(int row, int column) const = 0;
  virtual bool rowChecked(int row) const = 0;
  virtual int rowImage(int) const { return -1; }
  virtual bool checkBoxes() const = 0;
  virtual int modelSelection() const = 0;
  // What the user did to a row.
  virtual void toggle(int row) = 0;
  virtual void choose(int row) = 0;
  virtual void activate(int) {}

  // Shows the model's number of rows, and its selection.
  void showRows();
  void showSelection();
  void showCheckBoxes();
  bool message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  HFONT font_;

 private:
  void selectionMoved();

  std::string cell_;
  bool mirroring_ = false;
  bool selectionPending_ = false;
};

}  // namespace win32ui
