/*
 * Builds a notebook's pages as hidden child windows, each holding the layout built from its page's
 * tree, and keeps the page the model marks active shown. A page change in the model calls apply,
 * and the constructor calls it once too. mirror shows the active page, moves focus out of the
 * other pages and hides them, then lays out again. Every size is the largest over all pages, so
 * the measured size does not depend on which page is active.
 */
#include "win32ui/notebook_view.h"

#include <algorithm>

#include "win32ui/display_text.h"
#include "win32ui/keyboard.h"
#include "win32ui/page_builder.h"

namespace win32ui {

PageView::PageView(const ui::Page& page, HWND parent, const BuildOptions& options, Margins margins)
    : ContainerView(nullptr, page.name(), parent, options.background, options.seeThrough),
      margins_(margins) {
  SetWindowTextA(hwnd(),
                 WithoutMnemonics(page.header().empty() ? page.name() : page.header()).c_str());
}

NotebookView::NotebookView(ui::Notebook& notebook, HWND parent, const BuildOptions& options,
                           Margins pageMargins)
    : ContainerView(&notebook, {}, parent, options.background, options.seeThrough),
      notebook_(notebook) {
  for (const auto& page : notebook_.pages()) {
    auto view = std::make_unique<PageView>(*page, hwnd(), options, pageMargins);
    // Each page starts hidden, so only the active one appears once the model's page is applied.
    ShowWindow(view->hwnd(), SW_HIDE);
    view->setContent(BuildLayout(page->layout, view->hwnd(), options));
    pages_.push_back(std::move(view));
  }
  keep(notebook_.pageChanged.connect([this] { apply(); }));
  apply();
}

void NotebookView::mirror() {
  const int active = notebook_.activeIndex();
  HWND shown = nullptr;
  // The new page shows before the old one goes, so the focus can move on into it.
  if (active >= 0 && static_cast<std::size_t>(active) < pages_.size()) {
    shown = pages_[static_cast<std::size_t>(active)]->hwnd();
    ShowWindow(shown, SW_SHOWNA);
  }
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // Pages already hidden are skipped, so focus is only moved out of one that was showing.
    if (static_cast<int>(i) == active || !IsWindowVisible(pages_[i]->hwnd())) continue;
    MoveFocusOutOf(pages_[i]->hwnd(), shown);
    ShowWindow(pages_[i]->hwnd(), SW_HIDE);
  }
  relayout();
}

int NotebookView::minimumWidth() const {
  int width = 0;
  for (const auto& page : pages_) width = std::max(width, page->minimumWidth());
  return width;
}

int NotebookView::preferredWidth() const {
  int width = 0;
  for (const auto& page : pages_) width = std::max(width, page->preferredWidth());
  return width;
}

int NotebookView::heightFor(int width) const {
  int height = 0;
  for (const auto& page : pages_) height = std::max(height, page->heightFor(width));
  return height;
}

int NotebookView::minimumHeightFor(int width) const {
  int height = 0;
  for (const auto& page : pages_) height = std::max(height, page->minimumHeightFor(width));
  return height;
}

Growth NotebookView::growthAcross() const {
  // max takes the greatest Growth any page asks for, starting from Allowed across and Fixed down.
  Growth growth = Growth::Allowed;
  for (const auto& page : pages_) growth = std::max(growth, page->growthAcross());
  return growth;
}

Growth NotebookView::growthDown() const {
  Growth growth = Growth::Fixed;
  for (const auto& page : pages_) growth = std::max(growth, page->growthDown());
  return growth;
}

void NotebookView::place(const RECT& area) {
  MoveWindowTo(hwnd(), area);
  // Pages are the notebook's child windows, so they are placed from its own origin. An area
  // (10,20)-(310,220) gives each page (0,0)-(300,200).
  const RECT client{0, 0, area.right - area.left, area.bottom - area.top};
  for (const auto& page : pages_) page->place(client);
}

}  // namespace win32ui
