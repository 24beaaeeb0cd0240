// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/list_view.h"
#include "ui/popup_menu.h"
#include "ui/window.h"
#include "win32ui/window_view.h"

namespace {

using namespace ui::layout;
using win32ui_testing::Find;
using win32ui_testing::Pump;

// Reads a cell through the list control itself rather than the model, so the test sees what the
// owner-data callback answers. The buffer is zeroed, so a failed read gives an empty string, and
// longer text is cut at 255 characters.
std::string CellText(HWND list, int row, int column) {
  char text[256] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// A search from -1 returns the first selected row, or -1 when none is selected.
int ShownSelection(HWND list) {
  return static_cast<int>(
      SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Measures the process's committed private bytes. The return value is not checked, so a failed
// call leaves the counters at zero.
SIZE_T MemoryInUse() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.PagefileUsage;
}

// For example, Row(7) gives "file7.tmp", "7 KB" and "C:\Temp\", which lets a test tell rows apart
// by their first cell.
ui::ListRow Row(int number) {
  ui::ListRow row;
  row.cells = {"file" + std::to_string(number) + ".tmp", std::to_string(number) + " KB",
               "C:\\Temp\\"};
  return row;
}

// The fixture builds only the model. The native window is made in makeView, so each test can fill
// or change the rows first.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    list.setColumns({{"Name", 150, false}, {"Size", 80, true}, {"Location", 220, false}});
    list.setCheckBoxes(true);
    window.content = column({item(list)});
    window.show();
  }

  void makeView() {
    view = std::make_unique<win32ui::WindowView>(window, nullptr, win32ui::WindowOptions{});
    Pump();
    hwnd = Find(view->hwnd(), "lvResults");
  }

  ui::Window window{"wndList", 500, 400};
  ui::ListView list{"lvResults"};
  std::unique_ptr<win32ui::WindowView> view;
  HWND hwnd = nullptr;
};

TEST_F(ListViewTest, AMillionRowsShowWithoutAnItemMadeForEach) {
  constexpr int kRows = 1000000;
  list.beginUpdate();
  for (int i = 0; i < kRows; ++i) list.addRow(Row(i));
  list.endUpdate();

  // The reading is taken before makeView, so the growth counts both creating the view and drawing
  // it.
  const SIZE_T before = MemoryInUse();
  makeView();
  UpdateWindow(hwnd);
  // Scrolling to the last row makes the control ask for that row's text, which an owner-data list
  // fetches only when it needs it.
  SendMessageA(hwnd, LVM_ENSUREVISIBLE, kRows - 1, FALSE);
  UpdateWindow(hwnd);
  const SIZE_T grown = MemoryInUse() - before;

  // LVS_OWNERDATA means the control keeps only a count and asks its owner for each cell it shows.
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & LVS_OWNERDATA);
  EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), kRows);
  EXPECT_EQ(CellText(hwnd, kRows - 1, 1), std::to_string(kRows - 1) + " KB");
  // An item of the list's own for every row would take well over a hundred bytes each.
  EXPECT_LT(grown, SIZE_T{16} * 1024 * 1024);

  // A selection made in the model has to show in the control even half a million rows down.
  list.setSelectedIndex(kRows / 2);
  EXPECT_EQ(ShownSelection(hwnd), kRows / 2);
}

TEST_F(ListViewTest, RowAnnouncementsReachTheListAndTheUsersActsReachTheModel) {
  for (int i = 0; i < 3; ++i) list.addRow(Row(i));
  makeView();
  ASSERT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 3);

  // After the insert, the rows run file7, file0, file1, file2.
  list.insertRow(0, Row(7));
  EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(CellText(hwnd, 0, 0), "file7.tmp");
  // Index 2 is file1 here. Once row 0 is removed it sits at index 1, which is what the check below
  // expects.
  list.setSelectedIndex(2);
  list.removeRow(0);
  EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(CellText(hwnd, 0, 0), "file0.tmp");
  // The selection moved with its row.
  EXPECT_EQ(ShownSelection(hwnd), 1);
  list.setChecked(2, true);
  // In a check-box list, state image 1 is the empty box and 2 is the ticked one.
  EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMSTATE, 2, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

  int selections = 0;
  list.onSelect = [&] { ++selections; };
  LVITEMA state{};
  // Setting the state directly acts as a user's click would: the control clears the old selection
  // and sets the new one.
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(hwnd, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  Pump();
  // The list's steps (off one row, onto the other) reach the model as one choice.
  EXPECT_EQ(list.selectedIndex(), 0);
  EXPECT_EQ(selections, 1);

  std::vector<int> checked;
  list.onItemChecked = [&](int row) { checked.push_back(row); };
  // Space goes to the focused row, which the selection above made row 0, so row 0 is ticked.
  SetFocus(hwnd);
  win32ui_testing::PressKey(VK_SPACE);
  EXPECT_TRUE(list.checked(0));
  EXPECT_EQ(checked, std::vector<int>{0});

  int activated = -1;
  list.onActivate = [&](int row) { activated = row; };
  RECT row{};
  // For LVM_GETITEMRECT, left carries the part of the item wanted on input, and the rectangle
  // comes back in the same struct.
  row.left = LVIR_LABEL;
  SendMessageA(hwnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // The point is 10 pixels into row 1's text and halfway down the row, in client coordinates.
  const LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
  // Posted in the order Windows delivers a double-click (down, up, double-click, up), so the
  // control handles them in its own loop during Pump.
  PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
  PostMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(activated, 1);
}

// Chooses the menu's second item from the keyboard once the menu is open.
void CALLBACK ChooseSecondItem(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer is stopped first so the keys go out only once. With no window, the timer is known
  // only by the id passed in here.
  KillTimer(nullptr, timer);
  // The first Down lights the first item and the second moves past the separator to Explore, which
  // Enter chooses.
  for (WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_DOWN}, WPARAM{VK_RETURN}}) {
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  }
}

TEST_F(ListViewTest, ARightClickSelectsTheRowAndTheChosenItemRunsAfterTheMenu) {
  ui::PopupMenu menu{"pmResults"};
  int opened = 0;
  int chosen = 0;
  menu.addItem("miOpen", "&Open").onClick = [&] { ++opened; };
  menu.addItem("miSep", "-");
  menu.addItem("miExplore", "&Explore").onClick = [&] { ++chosen; };
  list.contextMenu = &menu;
  for (int i = 0; i < 3; ++i) list.addRow(Row(i));
  makeView();
  // The synthesised keys go to the foreground window's thread, where the menu's loop reads them.
  SetForegroundWindow(view->hwnd());

  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageA(hwnd, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  POINT at{row.left + 10, (row.top + row.bottom) / 2};
  // WM_CONTEXTMENU carries screen coordinates, and the cursor is moved there too so the click
  // position matches.
  ClientToScreen(hwnd, &at);
  SetCursorPos(at.x, at.y);
  // The 300 ms timer fires inside the menu's modal loop, which SendMessage below enters and does
  // not leave until the menu closes.
  SetTimer(nullptr, 0, 300, &ChooseSecondItem);
  SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
  // SendMessage has returned, so the menu is closed; the right-clicked row 2 is selected by now.
  EXPECT_EQ(list.selectedIndex(), 2);
  // The item runs once the menu and the handler that opened it are done.
  EXPECT_EQ(chosen, 0);
  Pump();
  EXPECT_EQ(chosen, 1);
  // Only Explore ran; Open was passed over by the keys.
  EXPECT_EQ(opened, 0);
}

}  // namespace
