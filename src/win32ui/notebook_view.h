#pragma once

#include <memory>
#include <vector>

#include "ui/notebook.h"
#include "win32ui/build_options.h"
#include "win32ui/container_view.h"

namespace win32ui {

// A page of a notebook: a window of its own that holds the page's layout. Its text is the page's
// header, which the window may draw elsewhere, so assistive tools read it here.
class PageView : public ContainerView {
 public:
  PageView(const ui::Page& page, HWND parent, const BuildOptions& options, Margins margins);

 protected:
  Margins margins(int) const override { return margins_; }

 private:
  Margins margins_;
};

// A notebook as a stack of its pages, each laid out from its tree; it shows the model's active
// page. As high as its highest page, as Qt's stacks are.
class NotebookView : public ContainerView {
 public:
  NotebookView(ui::Notebook& notebook, HWND parent, const BuildOptions& options,
               Margins pageMargins = {});

  const std::vector<std::unique_ptr<PageView>>& pages() const { return pages_; }

  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  int minimumHeightFor(int width) const override;
  Growth growthAcross() const override;
  Growth growthDown() const override;
  void place(const RECT& area) override;

 protected:
  void mirror() override;

 private:
  ui::Notebook& notebook_;
  std::vector<std::unique_ptr<PageView>> pages_;
};

}  // namespace win32ui
