// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list.h"
#include "ui/edit_field.h"
#include "ui/label.h"
#include "ui/notebook.h"
#include "ui/panel.h"
#include "ui/status_bar.h"
#include "ui/tree_view.h"
#include "ui/window.h"
#include "win32ui/display_text.h"
#include "win32ui/label_view.h"
#include "win32ui/window_view.h"

namespace {

using namespace ui::layout;
using win32ui_testing::Click;
using win32ui_testing::Find;
using win32ui_testing::PlaceOf;
using win32ui_testing::Pump;

// The buffer is zeroed, so a failed lookup gives an empty string, which matches no class name
// below.
std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

std::string Text(HWND hwnd) {
  return win32ui::WindowText(hwnd);
}

// A window with one control of each kind, in each kind of node, laid out by the renderer.
class PageBuilderTest : public ::testing::Test {
 protected:
  // The model is finished and shown before the WindowView is built, so the windows are made from
  // its final state. The tests later change the model to check updates.
  PageBuilderTest() {
    // Both buttons join the group before first is pressed, so the group starts with first down.
    radio.add(first);
    radio.add(second);
    radio.press(first);
    inner.addPage("pgOne").layout = column({item(innerLabel)});
    inner.addPage("pgTwo").layout = column({item(innerButton)});
    tree.addNode("Root");
    // Child goes under node 0, so index 1 in the tree is Child.
    tree.addNode("Child", 0);
    checks.setItems({"One", "Two"});
    checks.setChecked(1, true);
    // One node of each layout kind: a group, a panel, a row with a stretch and spacing, a
    // notebook, and the tree's label placed just before the tree.
    window.content = column({group("grpOptions", "&Options", {item(box), item(field)}),
                             panel(actions, {item(first), item(second), item(plain)}),
                             row({item(note), stretch(), spacing(4), item(checks)}), item(inner),
                             item(treeLabel), item(tree), item(status)});
    window.setCaption("Test window");
    window.show();
    view = std::make_unique<win32ui::WindowView>(window, nullptr, win32ui::WindowOptions{});
    Pump();
  }

  HWND root() const { return view->hwnd(); }

  ui::Window window{"wndTest", 520, 560};
  ui::ButtonGroup radio{"bgTest", true};
  ui::Button first{"sgbFirst", "&First", "The first"};
  ui::Button second{"sgbSecond", "&Second"};
  ui::Button plain{"xpbPlain", "&Plain"};
  ui::Panel actions{"rpActions", "Actions"};
  ui::CheckBox box{"chkBox", "&Box"};
  ui::EditField field{"edtField", "text"};
  // The & and the line break test that a label keeps its text as given.
  ui::Label note{"lblNote", "Line one\r\nLine two & more"};
  ui::CheckList checks{"clbChecks"};
  ui::Notebook inner{"nbInner"};
  ui::Label innerLabel{"lblInner", "inner"};
  ui::Button innerButton{"xpbInner", "Inner"};
  ui::Label treeLabel{"lblTree", "Settings:"};
  ui::TreeView tree{"tvTree"};
  ui::StatusBar status{"sbStatus"};
  // The pane is a reference into status, so status must be declared above it to be built first.
  ui::StatusPane& pane = status.addPane("spPane", 0);
  // Declared last, the view is destroyed first, before the models it watches.
  std::unique_ptr<win32ui::WindowView> view;
};

TEST_F(PageBuilderTest, EveryNodeGetsANamedNativeWindowOfItsKind) {
  const struct {
    const char* name;
    const char* className;
  } kinds[] = {{"sgbFirst", "Button"},
               {"chkBox", "Button"},
               {"edtField", "Edit"},
               {"lblNote", "Static"},
               {"clbChecks", "SysListView32"},
               {"tvTree", "SysTreeView32"},
               {"sbStatus", "msctls_statusbar32"}};
  // A check box shares the "Button" class with push buttons, and the check list is a list view.
  for (const auto& kind : kinds) {
    HWND hwnd = Find(root(), kind.name);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(ClassOf(hwnd), kind.className) << kind.name;
  }
  // Groups, panels and notebook pages hold their controls as windows of their own.
  EXPECT_TRUE(IsChild(Find(root(), "grpOptions"), Find(root(), "chkBox")));
  EXPECT_TRUE(IsChild(Find(root(), "rpActions"), Find(root(), "sgbFirst")));
  EXPECT_TRUE(IsChild(Find(root(), "pgTwo"), Find(root(), "xpbInner")));
  EXPECT_TRUE(IsChild(Find(root(), "nbInner"), Find(root(), "pgOne")));
  EXPECT_EQ(Text(Find(root(), "grpOptions")), "&Options");
  EXPECT_EQ(Text(Find(root(), "sgbFirst")), "&First");
  // A label shows its text literally, its line breaks as Windows writes them.
  EXPECT_EQ(Text(Find(root(), "lblNote")), "Line one\r\nLine two & more");
  // SS_NOPREFIX makes Windows draw the & literally instead of as a mnemonic underline.
  EXPECT_TRUE(GetWindowLongA(Find(root(), "lblNote"), GWL_STYLE) & SS_NOPREFIX);
}

TEST_F(PageBuilderTest, ModelChangesReachTheirWindows) {
  HWND button = Find(root(), "xpbPlain");
  plain.setCaption("&Delete");
  plain.setEnabled(false);
  EXPECT_EQ(Text(button), "&Delete");
  EXPECT_FALSE(IsWindowEnabled(button));
  plain.setVisible(false);
  EXPECT_FALSE(IsWindowVisible(button));
  plain.setVisible(true);
  EXPECT_TRUE(IsWindowVisible(button));

  field.setText("changed");
  EXPECT_EQ(Text(Find(root(), "edtField")), "changed");
  box.setChecked(true);
  EXPECT_EQ(SendMessageA(Find(root(), "chkBox"), BM_GETCHECK, 0, 0), BST_CHECKED);

  HWND label = Find(root(), "lblNote");
  LOGFONTA before{};
  // Reads the weight of the font in use before and after, so the check shows that setBold changes
  // the font the label is given.
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof(before),
             &before);
  note.setBold(true);
  LOGFONTA after{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof(after), &after);
  EXPECT_LT(before.lfWeight, FW_BOLD);
  EXPECT_EQ(after.lfWeight, FW_BOLD);

  // The first page added starts as the visible one.
  EXPECT_TRUE(IsWindowVisible(Find(root(), "pgOne")));
  inner.setActivePage("pgTwo");
  EXPECT_TRUE(IsWindowVisible(Find(root(), "pgTwo")));
  EXPECT_FALSE(IsWindowVisible(Find(root(), "pgOne")));

  HWND treeWindow = Find(root(), "tvTree");
  tree.setSelectedIndex(1);
  char text[32] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  // TVGN_CARET asks for the selected item, so this reads the text of the node the model chose.
  item.hItem =
      reinterpret_cast<HTREEITEM>(SendMessageA(treeWindow, TVM_GETNEXTITEM, TVGN_CARET, 0));
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(treeWindow, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Child");

  // The string holds a single backslash at run time, matching the expected text.
  pane.setText("Scanning c:\\ ...");
  char shown[64] = {};
  SendMessageA(Find(root(), "sbStatus"), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(shown));
  EXPECT_STREQ(shown, "Scanning c:\\ ...");
}

TEST_F(PageBuilderTest, UserActionsReachTheModel) {
  int clicks = 0;
  plain.onClick = [&] { ++clicks; };
  Click(Find(root(), "xpbPlain"));
  EXPECT_EQ(clicks, 1);
  // A disabled button takes no click.
  plain.setEnabled(false);
  // The model still has its handler, so only the disabled window keeps the count at 1.
  Click(Find(root(), "xpbPlain"));
  EXPECT_EQ(clicks, 1);

  Click(Find(root(), "chkBox"));
  EXPECT_TRUE(box.checked());
  EXPECT_EQ(SendMessageA(Find(root(), "chkBox"), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Text set straight on the window, as typing would, must reach the model without any other call.
  SetWindowTextA(Find(root(), "edtField"), "typed");
  EXPECT_EQ(field.text(), "typed");
  // A read-only field does not take the user's text.
  field.setReadOnly(true);
  EXPECT_TRUE(GetWindowLongA(Find(root(), "edtField"), GWL_STYLE) & ES_READONLY);

  // Pressing second in the group releases first.
  Click(Find(root(), "sgbSecond"));
  EXPECT_TRUE(second.pressed());
  EXPECT_FALSE(first.pressed());

  int selected = -1;
  // The handler reads selectedIndex, so the selection must be updated before onClick fires.
  tree.onClick = [&] { selected = tree.selectedIndex(); };
  HWND treeWindow = Find(root(), "tvTree");
  auto top = reinterpret_cast<HTREEITEM>(SendMessageA(treeWindow, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  // The first child of the root item is Child.
  auto child = reinterpret_cast<HTREEITEM>(
      SendMessageA(treeWindow, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(top)));
  // The item's handle goes in where its rectangle comes out.
  RECT node{};
  std::memcpy(&node, &child, sizeof(child));
  // wParam TRUE asks for the rectangle of the text only, so the click lands on the label.
  SendMessageA(treeWindow, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&node));
  POINT middle{(node.left + node.right) / 2, (node.top + node.bottom) / 2};
  // The message takes client coordinates, so they are kept before middle is turned into screen
  // coordinates for the cursor.
  const LPARAM at = MAKELPARAM(middle.x, middle.y);
  // The mouse stands where it clicks, as the tree asks the click's place of the system.
  ClientToScreen(treeWindow, &middle);
  SetCursorPos(middle.x, middle.y);
  PostMessageA(treeWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(treeWindow, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(tree.selectedIndex(), 1);
  EXPECT_EQ(selected, 1);
  // A click on the node already selected opens its page again.
  selected = -1;
  PostMessageA(treeWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(treeWindow, WM_LBUTTONUP, 0, at);
  Pump();
  // A second click on the selected node still fires onClick, though the selection does not change.
  EXPECT_EQ(selected, 1);
}

TEST_F(PageBuilderTest, ChecksAndSelectionOfACheckListReachTheModel) {
  HWND list = Find(root(), "clbChecks");
  // The check list is an owner-data list, so its tick marks come from the model on each query.
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
  // State image 2 is the ticked box: row 1 starts ticked and row 0 does not.
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));

  std::vector<int> ticked;
  checks.onClickCheck = [&](int index) { ticked.push_back(index); };
  int selections = 0;
  checks.onClick = [&] { ++selections; };

  // A click on a row's text selects it; a click on its box ticks it, once.
  RECT row{};
  // LVIR_BOUNDS asks for the whole row, including the check box at its left edge.
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // 40 pixels in falls on the text, past the box, so the click selects without ticking.
  const LPARAM text = MAKELPARAM(row.left + 40, (row.top + row.bottom) / 2);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, text);
  PostMessageA(list, WM_LBUTTONUP, 0, text);
  Pump();
  EXPECT_EQ(checks.selectedIndex(), 0);
  EXPECT_EQ(selections, 1);
  EXPECT_FALSE(checks.checked(0));
  // 8 pixels in falls on the check box.
  const LPARAM box = MAKELPARAM(row.left + 8, (row.top + row.bottom) / 2);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, box);
  PostMessageA(list, WM_LBUTTONUP, 0, box);
  Pump();
  EXPECT_TRUE(checks.checked(0));
  EXPECT_EQ(ticked, std::vector<int>{0});
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

  // Space ticks the focused row.
  SetFocus(list);
  win32ui_testing::PressKey(VK_SPACE);
  EXPECT_FALSE(checks.checked(0));
  // The second tick on row 0 clears it, and ticked records index 0 again.
  EXPECT_EQ(ticked, (std::vector<int>{0, 0}));

  // The program's own marks and selection show without a word to the model's handlers.
  checks.setChecked(1, false);
  // Changes made by the program reach the window but leave selections at 1, so no handler ran.
  checks.setSelectedIndex(1);
  Pump();
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(selections, 1);
}

TEST_F(PageBuilderTest, EveryWindowLiesWithinItsParentAndColumnsDoNotOverlap) {
  const char* column[] = {"grpOptions", "rpActions", "lblNote", "nbInner",
                          "lblTree",    "tvTree",    "sbStatus"};
  LONG bottom = 0;
  for (const char* name : column) {
    HWND hwnd = Find(root(), name);
    const RECT place = PlaceOf(hwnd);
    RECT parent{};
    GetClientRect(GetParent(hwnd), &parent);
    EXPECT_GE(place.left, 0) << name;
    EXPECT_LE(place.right, parent.right) << name;
    EXPECT_LE(place.bottom, parent.bottom) << name;
    EXPECT_GT(place.bottom - place.top, 0) << name;
    // lblNote sits beside the check list in one row, so it is left out of the top-to-bottom order
    // and does not move bottom.
    if (std::string(name) != "lblNote") {  // beside the check list, in one row with it
      EXPECT_GE(place.top, bottom) << name;
      bottom = place.bottom;
    }
  }
  // Inside a group, below its title.
  const RECT boxPlace = PlaceOf(Find(root(), "chkBox"));
  // In the group's coordinates the box starts more than 8 pixels down, clear of the group's title.
  EXPECT_GT(boxPlace.top, 8);
  // A label has the room its text needs.
  HWND label = Find(root(), "lblNote");
  HDC dc = GetDC(label);
  // The label's own font is selected so that the metrics match the text as drawn.
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  ReleaseDC(label, dc);
  const RECT labelPlace = PlaceOf(label);
  // The note has two lines, so it needs at least twice the line height.
  EXPECT_GE(labelPlace.bottom - labelPlace.top, 2 * metrics.tmHeight);
}

TEST_F(PageBuilderTest, ALabelBeforeAListNamesItAndAPanelKeepsTheModelsHeight) {
  // The label placed just before the tree gives the tree its window text.
  EXPECT_EQ(Text(Find(root(), "tvTree")), "Settings:");
  HWND panelWindow = Find(root(), "rpActions");
  actions.setHeight(153);
  Pump();
  EXPECT_EQ(PlaceOf(panelWindow).bottom - PlaceOf(panelWindow).top, 153);
  // A height of 0 drops the fixed height, and the panel goes back to the smaller height its
  // contents give.
  actions.setHeight(0);
  Pump();
  EXPECT_LT(PlaceOf(panelWindow).bottom - PlaceOf(panelWindow).top, 153);
}

TEST(LabelTextTest, OwnLineBreaksShowWhereTheLongestLineFitsAndRunTogetherWhereNot) {
  HFONT font = win32ui::ProgramFont();
  win32ui::LabelText text;
  // Three lines, with extra spaces around "second".
  text.set("First line of it\r\n second  \r\nthird", true);
  // naturalWidth is the width at which the longest line fits unbroken.
  const int wide = text.naturalWidth(font);
  EXPECT_EQ(text.shownAt(font, wide), "First line of it\r\n second  \r\nthird");
  // One pixel narrower, each line break becomes a space and runs of spaces fold into one, so "
  // second  " turns into " second ".
  EXPECT_EQ(text.shownAt(font, wide - 1), "First line of it second third");
  // Wrapped at a narrow width, the paragraph takes more lines than its own three.
  EXPECT_GT(text.heightFor(font, wide / 3), text.heightFor(font, wide));
  // A label in a row keeps its own line breaks, however narrow.
  text.set("one\r\ntwo", false);
  // Passed false, the text keeps its breaks even at a width of 1 pixel.
  EXPECT_EQ(text.shownAt(font, 1), "one\r\ntwo");
}

}  // namespace
