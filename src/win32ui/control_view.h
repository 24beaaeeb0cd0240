#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/signal.h"
#include "win32ui/build_options.h"
#include "win32ui/gdi.h"
#include "win32ui/layout.h"
#include "win32ui/windows_api.h"

namespace win32ui {

// The colour a window paints under its children, which their WM_CTLCOLOR* answers take.
struct Surface {
  COLORREF colour = RGB(255, 255, 255);
  HBRUSH brush = nullptr;
};

// A native window made for a model control, or for a part of a page (a panel, a group). It is
// named after its control, mirrors the control's state now and after every change, tells the
// control when the mouse enters and leaves (the model keeps the status hint), shows the hint as
// a tooltip and turns what the user does into the control's own calls. Its parent passes it the
// notifications it sends.
class View : public LayoutItem {
 public:
  explicit View(ui::Control* control) : control_(control) {}
  ~View() override;

  HWND hwnd() const { return hwnd_; }
  ui::Control* control() const { return control_; }
  // The model's name for the window: its control's, or the part's own.
  virtual std::string_view name() const;

  // Mirrors the model's state into the window now.
  void apply();

  // Notifications the window's parent passes on (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM).
  virtual void command(WORD /*code*/) {}
  virtual bool notify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual void drawItem(const DRAWITEMSTRUCT& /*item*/) {}
  // WM_CTLCOLOR*: sets the control's colours on `dc` and returns its background brush, or null
  // to take the parent's surface.
  virtual HBRUSH colours(HDC /*dc*/, const Surface& /*parent*/) { return nullptr; }
  // The window's own surface, for the controls inside it; null for a window with no children.
  virtual const Surface* surface() const { return nullptr; }
  // Paints a window of the renderer's own class.
  virtual void paint(HDC /*dc*/, const RECT& /*client*/) {}
  // The label right before the control in its page names it, where the control shows no text
  // of its own (a list, a tree): assistive tools read it as the control's name.
  virtual void nameAfter(const std::string& /*label*/) {}

  bool shown() const override;

 protected:
  // Takes over the window made for this view (see the class comment) and mirrors the model.
  void attach(HWND hwnd);
  // What is particular to the view's kind, after the enabled and visible states.
  virtual void mirror() {}
  // Messages to the view's own window before its class sees them; true when answered.
  virtual bool message(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }
  // The mouse came or went.
  virtual void hoverChanged() {}
  // Keeps a connection to the model as long as the view lives.
  void keep(ui::Connection connection) { connections_.push_back(std::move(connection)); }
  // The window's size or visibility may have changed: its top-level window lays itself out
  // again once the current message is done.
  void relayout() const;
  bool hovered() const { return hovered_; }
  // Whether the window still takes messages from the user (not while it is being destroyed).
  bool live() const { return hwnd_ != nullptr && !destroying_; }

 private:
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);

  ui::Control* control_;
  HWND hwnd_ = nullptr;
  bool hovered_ = false;
  bool destroying_ = false;
  bool shownBefore_ = true;
  std::vector<ui::Connection> connections_;
};

// The view of a window the renderer made, if it is one.
View* ViewOf(HWND hwnd);

// The window made for the model control `name` among the descendants of `root` (root itself
// included), or null.
HWND FindControlWindow(HWND root, std::string_view name);

// Answers what a window's children ask of it: WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and the
// WM_CTLCOLOR* messages go to the view of the child that sent them; `surface` is the parent's
// own. True when the message was answered, with its result.
bool AnswerChild(UINT msg, WPARAM wParam, LPARAM lParam, const Surface& surface, LRESULT& result);

// Asks the top-level window of `hwnd` to lay itself out again once the current message is done.
void RequestLayout(HWND hwnd);
// The top-level window took the request: later changes ask again.
void LayoutRequestTaken(HWND root);

// The window class of the renderer's own windows (pages, panels, groups, link labels,
// pictures): each paints through its view and passes its children's notifications on.
const char* ViewWindowClass();

// Makes a child window of the renderer's own class.
HWND MakeViewWindow(HWND parent, DWORD style, DWORD exStyle = 0);
// Makes a child window of a class, with an identifier of its own.
HWND MakeControlWindow(HWND parent, const char* className, DWORD style, DWORD exStyle = 0,
                       const std::string& text = {});

// Paints what the parent of `hwnd` shows under it into `dc` (in the child's coordinates), for a
// control that draws itself over its parent's picture.
void PaintParentBackground(HWND hwnd, HDC dc);

}  // namespace win32ui
