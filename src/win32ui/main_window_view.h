#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/main_form.h"
#include "win32ui/control_view.h"
#include "win32ui/gdi.h"
#include "win32ui/keyboard.h"
#include "win32ui/notebook_view.h"
#include "win32ui/popup_menu_view.h"
#include "win32ui/status_bar_view.h"
#include "win32ui/tray_icon_view.h"

namespace win32ui {

// The main window: frameless, its outline, background and title band drawn here, the two
// notebooks side by side, the title buttons, the help button and menu, the status bar and the
// tray icon. It shows what the model's main window says and reports what the user does to it.
// Its background moves it.
class MainWindowView {
 public:
  explicit MainWindowView(app::TForm1& form);
  ~MainWindowView();
  MainWindowView(const MainWindowView&) = delete;
  MainWindowView& operator=(const MainWindowView&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Runs once the model's main window has closed (the program ends then).
  std::function<void()> onClosed;

  // Another copy of the program asked for the window: it comes back from the tray or the task
  // bar and to the front, as a double-click on the tray icon brings it.
  void showOnRequest();

  // Closes the window as its close button does, whoever asks: Alt+F4, the system menu, the end
  // of the session. False when the program stays (its close query kept the window open).
  bool requestClose();

  // Lays the pages out now rather than when the message loop comes to it.
  void layoutNow();

  NotebookView& leftNotebook() const { return *left_; }
  NotebookView& rightNotebook() const { return *right_; }
  StatusBarView& statusBar() const { return *status_; }
  TrayIconView& trayIcon() const { return *tray_; }

  // The window class of the main window, by which a second copy finds the first.
  static const char* WindowClass();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void buildChrome();
  void paint(HDC dc);
  void applyWindowState();
  void placeOnFirstShow();
  // Sent to the tray: hidden, with no task-bar button.
  bool parkedInTray() const;
  LRESULT hitTest(LPARAM lParam);

  app::TForm1& form_;
  HWND hwnd_ = nullptr;
  Icon bigIcon_;
  Icon smallIcon_;
  Brush bodyBrush_;
  Surface surface_;
  std::unique_ptr<NotebookView> left_;
  std::unique_ptr<NotebookView> right_;
  std::vector<std::unique_ptr<View>> chrome_;
  std::unique_ptr<StatusBarView> status_;
  std::unique_ptr<PopupMenuView> menu_;
  std::unique_ptr<TrayIconView> tray_;
  FocusMemory focus_;
  bool applying_ = false;
  bool placed_ = false;
  std::vector<ui::Connection> connections_;
};

}  // namespace win32ui
