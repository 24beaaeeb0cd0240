#pragma once

#include <string>

#include "win32ui/container_view.h"

namespace win32ui {

// A titled group box around controls. Its title is its window's text, so assistive tools name
// the group by it and its mnemonic takes the focus into the group.
class GroupView : public ContainerView {
 public:
  GroupView(std::string name, std::string caption, HWND parent, COLORREF background);

  void paint(HDC dc, const RECT& client) override;

 protected:
  Margins margins(int width) const override;
  bool message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  int titleHeight() const;

  std::string caption_;
};

}  // namespace win32ui
