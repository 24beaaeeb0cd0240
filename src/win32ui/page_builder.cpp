/*
 * Turns a declared layout tree into box layouts and native control views. BuildLayout opens a
 * column and hands the tree to AddChildren, which uses MakeNode for each child. MakeNode recurses
 * back into AddChildren for columns, rows, groups and panels, and ends in BuildControl for
 * controls. In columns, runs of two or more captioned fields become one FieldGrid, and a label
 * just before a control names that control's view. Windows are created in tree order.
 */
#include "win32ui/page_builder.h"

#include <span>

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list.h"
#include "ui/edit_field.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/notebook.h"
#include "ui/panel.h"
#include "ui/picture_box.h"
#include "ui/status_bar.h"
#include "ui/tree_view.h"
#include "win32ui/button_view.h"
#include "win32ui/check_list_view.h"
#include "win32ui/edit_views.h"
#include "win32ui/group_view.h"
#include "win32ui/label_view.h"
#include "win32ui/list_view_widget.h"
#include "win32ui/notebook_view.h"
#include "win32ui/palette.h"
#include "win32ui/panel_view.h"
#include "win32ui/picture_view.h"
#include "win32ui/status_bar_view.h"
#include "win32ui/tree_view_widget.h"

namespace win32ui {

namespace {

// The gap between items in columns, rows and groups; panels use the tighter kPanelSpacing.
constexpr int kSpacing = 6;
constexpr int kPanelSpacing = 3;

using Direction = BoxLayout::Direction;

// Declared ahead, because MakeNode and AddChildren call each other.
void AddChildren(BoxLayout& box, Direction direction, const ui::LayoutNode& node, HWND parent,
                 const BuildOptions& options, Placement placement, int inset = 0);

// A header picture is a control node whose PictureBox has the Header role; AddChildren leaves it
// out of the inset.
bool IsHeaderPicture(const ui::LayoutNode& node) {
  auto* picture = dynamic_cast<const ui::PictureBox*>(node.control);
  return node.kind == ui::LayoutNode::Kind::Control && picture &&
         picture->role() == ui::PictureBox::Role::Header;
}

// An item set in from both sides.
std::unique_ptr<LayoutItem> SetIn(std::unique_ptr<LayoutItem> item, int inset) {
  // A down box holding one item, with margins only left and right: an inset of 12 leaves 12 on
  // each side and none above or below.
  auto box = std::make_unique<BoxLayout>(Direction::Down, 0, Margins{inset, 0, inset, 0});
  box->add(std::move(item));
  return box;
}

std::unique_ptr<LayoutItem> MakeNode(const ui::LayoutNode& node, Direction direction, HWND parent,
                                     const BuildOptions& options, Placement placement) {
  using Kind = ui::LayoutNode::Kind;
  switch (node.kind) {
    case Kind::Control:
      // A control node with no control yields no item, and the caller adds nothing for it.
      if (!node.control) return nullptr;
      return BuildControl(*node.control, parent, options, placement);
    case Kind::Column: {
      auto column = std::make_unique<BoxLayout>(Direction::Down, kSpacing);
      AddChildren(*column, Direction::Down, node, parent, options, Placement::InColumn);
      return column;
    }
    case Kind::Row: {
      auto row = std::make_unique<BoxLayout>(Direction::Across, kSpacing);
      AddChildren(*row, Direction::Across, node, parent, options, Placement::InRow);
      return row;
    }
    case Kind::Group: {
      // The group's children become windows of the group box, so they are built with group->hwnd()
      // as parent, not the caller's parent.
      auto group = std::make_unique<GroupView>(node.name, node.caption, parent, options.background);
      auto inside = std::make_unique<BoxLayout>(Direction::Down, kSpacing);
      AddChildren(*inside, Direction::Down, node, group->hwnd(), options, Placement::InColumn);
      group->setContent(std::move(inside));
      return group;
    }
    case Kind::Panel: {
      auto panel = std::make_unique<PanelView>(dynamic_cast<ui::Panel*>(node.control), node.name,
                                               node.caption, parent);
      // Panel contents get a copy of the options with the panel background and see-through off;
      // the caller's options stay as they were.
      BuildOptions inPanel = options;
      inPanel.background = palette::kPanel;
      inPanel.seeThrough = false;
      auto body = std::make_unique<BoxLayout>(Direction::Down, kPanelSpacing);
      AddChildren(*body, Direction::Down, node, panel->hwnd(), inPanel, Placement::InColumn);
      panel->setContent(std::move(body));
      return panel;
    }
    // Stretch passes node.size as the third Spacer argument, Spacing passes it as the second; the
    // other is 0.
    case Kind::Stretch:
      return std::make_unique<Spacer>(direction, 0, node.size);
    case Kind::Spacing:
      return std::make_unique<Spacer>(direction, node.size, 0);
  }
  // Reached only for a kind the switch does not list.
  return nullptr;
}

// Captioned fields one under another share their columns, so the fields line up; a field's
// label text wraps in the room left beside the captions. Each caption is made just before its
// field, so it names the field for assistive tools.
std::unique_ptr<LayoutItem> MakeFieldGrid(std::span<const ui::LayoutNode> rows, HWND parent,
                                          const BuildOptions& options) {
  auto grid = std::make_unique<FieldGrid>(kSpacing);
  for (const ui::LayoutNode& row : rows) {
    // Each row is a captioned field, read as children 0 (caption) and 1 (field). The caption is
    // built as in a row, the field as in a column.
    auto caption = BuildControl(*row.children[0].control, parent, options, Placement::InRow);
    auto field = BuildControl(*row.children[1].control, parent, options, Placement::InColumn);
    grid->add(std::move(caption), std::move(field));
  }
  return grid;
}

// The text of a label the tree puts right before a control, which names it.
const std::string* LabelText(const ui::LayoutNode& node) {
  if (node.kind != ui::LayoutNode::Kind::Control) return nullptr;
  auto* label = dynamic_cast<ui::Label*>(node.control);
  return label ? &label->caption() : nullptr;
}

void AddChildren(BoxLayout& box, Direction direction, const ui::LayoutNode& node, HWND parent,
                 const BuildOptions& options, Placement placement, int inset) {
  const std::vector<ui::LayoutNode>& children = node.children;
  // The caption of a label met just before the current child, or null; it names the next view
  // built.
  const std::string* label = nullptr;
  for (std::size_t i = 0; i < children.size();) {
    std::size_t end = i;
    // Runs are gathered only in a column; in a row end stays at i, and each child is built alone.
    if (placement == Placement::InColumn) {
      while (end < children.size() && ui::IsCaptionedField(children[end])) ++end;
    }
    // Three captioned fields then a button give end = i + 3: one grid, then the button on the next
    // pass. A lone captioned field falls through and is built as an ordinary node.
    if (end - i >= 2) {
      auto grid = MakeFieldGrid(std::span(children).subspan(i, end - i), parent, options);
      box.add(inset > 0 ? SetIn(std::move(grid), inset) : std::move(grid));
      // A label ending the grid does not name what follows it.
      label = nullptr;
      i = end;
      continue;
    }
    std::unique_ptr<LayoutItem> item = MakeNode(children[i], direction, parent, options, placement);
    if (item) {
      // Only views can be named; a box or spacer after a label ignores it.
      if (auto* view = dynamic_cast<View*>(item.get()); view && label) view->nameAfter(*label);
      // Spacers and header pictures keep to the box edges; every other item gets the inset.
      const bool setIn = inset > 0 && !item->spacer() && !IsHeaderPicture(children[i]);
      box.add(setIn ? SetIn(std::move(item), inset) : std::move(item));
    }
    // Set on every pass, so a label names only the item straight after it, even when this child
    // built nothing.
    label = LabelText(children[i]);
    ++i;
  }
}

// A control of a kind no view knows yet shows its caption, so it is at least seen.
std::unique_ptr<LayoutItem> MakeFallbackView(ui::Control& control, HWND parent,
                                             const BuildOptions& options, Placement placement) {
  return MakeCaptionView(control, parent, options, placement);
}

}  // namespace

std::unique_ptr<LayoutItem> BuildLayout(const ui::LayoutNode& root, HWND parent,
                                        const BuildOptions& options, int inset) {
  auto layout = std::make_unique<BoxLayout>(Direction::Down, kSpacing);
  // A root column's children go straight into this box with the inset; any other root becomes its
  // single item, without inset.
  if (root.kind == ui::LayoutNode::Kind::Column) {
    AddChildren(*layout, Direction::Down, root, parent, options, Placement::InColumn, inset);
  } else if (auto item = MakeNode(root, Direction::Down, parent, options, Placement::InColumn)) {
    layout->add(std::move(item));
  }
  return layout;
}

std::unique_ptr<LayoutItem> BuildControl(ui::Control& control, HWND parent,
                                         const BuildOptions& options, Placement placement) {
  // The kinds are checked in this order and the first match wins; a control matching none gets a
  // view of its caption.
  if (auto* notebook = dynamic_cast<ui::Notebook*>(&control)) {
    return std::make_unique<NotebookView>(*notebook, parent, options);
  }
  if (auto* list = dynamic_cast<ui::ListView*>(&control)) {
    return std::make_unique<ListViewWidget>(*list, parent, options);
  }
  if (auto* list = dynamic_cast<ui::CheckList*>(&control)) {
    return std::make_unique<CheckListView>(*list, parent, options);
  }
  if (auto* tree = dynamic_cast<ui::TreeView*>(&control)) {
    return std::make_unique<TreeViewWidget>(*tree, parent, options);
  }
  if (auto* button = dynamic_cast<ui::Button*>(&control)) {
    return std::make_unique<ButtonView>(*button, parent, options);
  }
  if (auto* box = dynamic_cast<ui::CheckBox*>(&control)) {
    return std::make_unique<CheckBoxView>(*box, parent, options);
  }
  if (auto* field = dynamic_cast<ui::EditField*>(&control)) {
    return std::make_unique<EditFieldView>(*field, parent, options);
  }
  if (auto* memo = dynamic_cast<ui::Memo*>(&control)) {
    return std::make_unique<MemoView>(*memo, parent, options);
  }
  if (auto* label = dynamic_cast<ui::Label*>(&control)) {
    return MakeLabelView(*label, parent, options, placement);
  }
  if (auto* picture = dynamic_cast<ui::PictureBox*>(&control)) {
    return std::make_unique<PictureView>(*picture, parent, options);
  }
  if (auto* bar = dynamic_cast<ui::StatusBar*>(&control)) {
    return std::make_unique<StatusBarView>(*bar, parent, options);
  }
  return MakeFallbackView(control, parent, options, placement);
}

}  // namespace win32ui
