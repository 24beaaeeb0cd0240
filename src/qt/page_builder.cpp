/*
 * Turns a model layout tree into Qt widgets. BuildLayout wraps the root in a container with a
 * vertical layout; AddChildren walks a node's children and AddNode maps each kind to a nested box
 * layout, a group box, a panel, stretch, spacing, or a control from BuildControl. In a column,
 * runs of two or more captioned fields become one grid so their fields align. BuildControl picks a
 * view by the control's dynamic type and falls back to a caption label.
 */
#include "qt/page_builder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <span>

#include "qt/button_view.h"
#include "qt/check_list_view.h"
#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/edit_views.h"
#include "qt/label_view.h"
#include "qt/list_view_widget.h"
#include "qt/notebook_view.h"
#include "qt/owned.h"
#include "qt/panel_view.h"
#include "qt/picture_view.h"
#include "qt/status_bar_view.h"
#include "qt/tree_view_widget.h"

namespace qtui {

namespace {

constexpr int kSpacing = 6;

void AddChildren(QBoxLayout& layout, const ui::LayoutNode& node, QWidget* parent,
                 const BuildOptions& options, Placement placement);

void AddNode(QBoxLayout& layout, const ui::LayoutNode& node, QWidget* parent,
             const BuildOptions& options, Placement placement) {
  using Kind = ui::LayoutNode::Kind;
  switch (node.kind) {
    case Kind::Control:
      // A Control node without a control adds nothing.
      if (node.control) layout.addWidget(BuildControl(*node.control, parent, options, placement));
      break;
    case Kind::Column: {
      // Rows and columns are layouts, not widgets, so their controls are parented to the enclosing
      // widget passed in as parent.
      auto* column = Owned<QVBoxLayout>();
      column->setSpacing(kSpacing);
      layout.addLayout(column);
      // Only column children can form field grids; row children are added one by one.
      AddChildren(*column, node, parent, options, Placement::InColumn);
      break;
    }
    case Kind::Row: {
      auto* row = Owned<QHBoxLayout>();
      row->setSpacing(kSpacing);
      layout.addLayout(row);
      AddChildren(*row, node, parent, options, Placement::InRow);
      break;
    }
    case Kind::Group: {
      // The group box becomes the parent of everything inside it.
      auto* box = Owned<QGroupBox>(DisplayText(node.caption), parent);
      box->setObjectName(QString::fromStdString(node.name));
      box->setAccessibleName(WithoutMnemonics(node.caption));
      auto* inside = Owned<QVBoxLayout>(box);
      // Close to the frame: the pages hold several groups and must fit without scrolling.
      inside->setContentsMargins(6, 4, 6, 6);
      inside->setSpacing(kSpacing);
      AddChildren(*inside, node, box, options, Placement::InColumn);
      layout.addWidget(box);
      break;
    }
    case Kind::Panel: {
      // The cast yields null when the node's control is absent or not a ui::Panel.
      auto* panel =
          Owned<PanelView>(dynamic_cast<ui::Panel*>(node.control), node.name, node.caption, parent);
      AddChildren(panel->body(), node, panel, options, Placement::InColumn);
      layout.addWidget(panel);
      break;
    }
    case Kind::Stretch:
      layout.addStretch(node.size);
      break;
    case Kind::Spacing:
      layout.addSpacing(node.size);
      break;
  }
}

// Captioned fields one under another share their columns, so the fields line up; a field's
// label text wraps in the room left beside the captions.
void AddFieldGrid(QBoxLayout& layout, std::span<const ui::LayoutNode> rows, QWidget* parent,
                  const BuildOptions& options) {
  auto* grid = Owned<QGridLayout>();
  grid->setHorizontalSpacing(kSpacing);
  grid->setVerticalSpacing(kSpacing);
  // Column 1 takes all spare width, so fields stretch while captions keep their size.
  grid->setColumnStretch(1, 1);
  int line = 0;
  for (const ui::LayoutNode& row : rows) {
    // Each row is indexed at children 0 and 1, as rows reaching here passed ui::IsCaptionedField
    // in AddChildren.
    QWidget* caption = BuildControl(*row.children[0].control, parent, options, Placement::InRow);
    QWidget* field = BuildControl(*row.children[1].control, parent, options, Placement::InColumn);
    grid->addWidget(caption, line, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(field, line, 1);
    ++line;
  }
  layout.addLayout(grid);
}

void AddChildren(QBoxLayout& layout, const ui::LayoutNode& node, QWidget* parent,
                 const BuildOptions& options, Placement placement) {
  const std::vector<ui::LayoutNode>& children = node.children;
  // For children [field, field, field, button] in a column, the first pass finds end 3 and builds
  // one grid of three rows, and the button then goes through AddNode. A lone field gives a run of
  // 1 and is added as a plain node, and in a row end stays at i, so each child is added on its
  // own.
  for (std::size_t i = 0; i < children.size();) {
    std::size_t end = i;
    if (placement == Placement::InColumn) {
      while (end < children.size() && ui::IsCaptionedField(children[end])) ++end;
    }
    if (end - i >= 2) {
      AddFieldGrid(layout, std::span(children).subspan(i, end - i), parent, options);
      i = end;
    } else {
      AddNode(layout, children[i], parent, options, placement);
      ++i;
    }
  }
}

// A control of a kind no view knows yet shows its caption, so it is at least seen.
QWidget* MakeFallbackView(ui::Control& control, QWidget* parent) {
  auto* view = Owned<QLabel>(parent);
  // Plain text, so characters in the caption are never read as markup.
  view->setTextFormat(Qt::PlainText);
  Link(*view, control, [view, &control] { view->setText(DisplayText(control.caption())); });
  return view;
}

}  // namespace

QWidget* BuildLayout(const ui::LayoutNode& root, QWidget* parent, const BuildOptions& options) {
  auto* container = Owned<QWidget>(parent);
  auto* layout = Owned<QVBoxLayout>(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSpacing);
  // A Column root's children go straight into the container's layout, avoiding one extra nesting
  // level; any other root becomes its single child.
  if (root.kind == ui::LayoutNode::Kind::Column) {
    AddChildren(*layout, root, container, options, Placement::InColumn);
  } else {
    AddNode(*layout, root, container, options, Placement::InColumn);
  }
  return container;
}

QWidget* BuildControl(ui::Control& control, QWidget* parent, const BuildOptions& options,
                      Placement placement) {
  // The casts are tried in this order and the first match wins, so a control of more than one of
  // these kinds gets the earliest view.
  if (auto* notebook = dynamic_cast<ui::Notebook*>(&control)) {
    return MakeNotebookView(*notebook, parent, options);
  }
  if (auto* list = dynamic_cast<ui::ListView*>(&control)) return MakeListViewWidget(*list, parent);
  if (auto* list = dynamic_cast<ui::CheckList*>(&control)) return MakeCheckListView(*list, parent);
  if (auto* tree = dynamic_cast<ui::TreeView*>(&control)) return MakeTreeViewWidget(*tree, parent);
  if (auto* button = dynamic_cast<ui::Button*>(&control)) return MakeButtonView(*button, parent);
  if (auto* box = dynamic_cast<ui::CheckBox*>(&control)) return MakeCheckBoxView(*box, parent);
  if (auto* field = dynamic_cast<ui::EditField*>(&control))
    return MakeEditFieldView(*field, parent);
  if (auto* memo = dynamic_cast<ui::Memo*>(&control)) return MakeMemoView(*memo, parent);
  if (auto* label = dynamic_cast<ui::Label*>(&control))
    return MakeLabelView(*label, parent, placement);
  if (auto* picture = dynamic_cast<ui::PictureBox*>(&control)) {
    return MakePictureView(*picture, parent, options);
  }
  if (auto* bar = dynamic_cast<ui::StatusBar*>(&control)) return Owned<StatusBarView>(*bar, parent);
  return MakeFallbackView(control, parent);
}

}  // namespace qtui
