/*
 * Wraps the system status bar control, with one part for each visible model pane. showParts works
 * out the part edges from the pane widths and the client width, and runs whenever the bar is
 * placed, mirrored or a pane changes. showText sends a pane's text only when it differs from what
 * the control already shows, then paints it at once if the screen's pace allows.
 */
#include "win32ui/status_bar_view.h"

#include <vector>

#include "ui/pace.h"
#include "win32ui/display_text.h"

namespace win32ui {

StatusBarView::StatusBarView(ui::StatusBar& bar, HWND parent, const BuildOptions& options)
    : View(&bar), bar_(bar), font_(ProgramFont(options.font)) {
  attach(MakeControlWindow(parent, STATUSCLASSNAMEA,
                           WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  for (const auto& model : bar_.panes()) {
    const ui::StatusPane& pane = *model;
    // The pane is captured by reference, so the model's panes must outlive this view. A change can
    // alter width or visibility, so the parts are worked out again before the text is sent.
    keep(model->changed.connect([this, &pane] {
      showParts();
      showText(pane);
    }));
  }
  showParts();
}

int StatusBarView::partOf(const ui::StatusPane& pane) const {
  int part = 0;
  for (const auto& model : bar_.panes()) {
    // Only visible panes before this one count: with A hidden and B and C visible, C is part 1.
    if (model.get() == &pane) return pane.visible() ? part : -1;
    if (model->visible()) ++part;
  }
  return -1;
}

int StatusBarView::preferredWidth() const {
  int width = 0;
  // A pane of width 0 counts as 100 here.
  for (const auto& pane : bar_.panes()) width += pane->width() > 0 ? pane->width() : 100;
  return width;
}

int StatusBarView::heightFor(int) const {
  return LineHeight(font_) + 8;
}

void StatusBarView::place(const RECT& area) {
  MoveWindowTo(hwnd(), area);
  // The parts depend on the client width, so they are worked out again after each move.
  showParts();
}

void StatusBarView::showParts() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  int fixed = 0;
  for (const auto& pane : bar_.panes()) {
    if (pane->visible()) fixed += pane->width();
  }
  // A pane of width 0 takes the room that is left; panes keep to the left when it is hidden.
  std::vector<int> edges;
  int right = 0;
  for (const auto& pane : bar_.panes()) {
    if (!pane->visible()) continue;
    // With a client 400 wide and panes 120, 0 and 80, fixed is 200, and the edges are 120, 320 and
    // 400.
    right +=
        pane->width() > 0 ? pane->width() : std::max(static_cast<int>(client.right) - fixed, 0);
    edges.push_back(right);
  }
  // With no visible pane the control is still given one part, with its edge at 0.
  if (edges.empty()) edges.push_back(0);
  std::vector<int> shown(edges.size());
  const auto count =
      SendMessageA(hwnd(), SB_GETPARTS, shown.size(), reinterpret_cast<LPARAM>(shown.data()));
  // When the parts change, every text is sent again, since a pane's part number may have shifted.
  if (count != static_cast<LRESULT>(edges.size()) || shown != edges) {
    SendMessageA(hwnd(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (const auto& pane : bar_.panes()) showText(*pane);
  }
}

void StatusBarView::showText(const ui::StatusPane& pane) {
  const int part = partOf(pane);
  if (part < 0) return;
  const std::string text = DisplayText(pane.text());
  // SB_GETTEXTLENGTH returns the text's length in its low word.
  const std::size_t length = LOWORD(SendMessageA(hwnd(), SB_GETTEXTLENGTHA, part, 0));
  std::string shown(length + 1, '\0');
  SendMessageA(hwnd(), SB_GETTEXTA, part, reinterpret_cast<LPARAM>(shown.data()));
  shown.resize(length);
  // An unchanged text is neither set nor painted again.
  if (shown == text) return;
  SendMessageA(hwnd(), SB_SETTEXTA, static_cast<WPARAM>(part) | SBT_NOTABPARSING,
               reinterpret_cast<LPARAM>(text.c_str()));
  // At the pace the message pump keeps too, so painting never comes to take most of the time.
  if (ui::Pace& pace = ui::ScreenPace(); pace.Due()) {
    // The paint is timed, so the pace can space out the next ones.
    const ui::Pace::Clock::time_point start = ui::Pace::Clock::now();
    UpdateWindow(hwnd());
    pace.Done(start);
  }
}

}  // namespace win32ui
