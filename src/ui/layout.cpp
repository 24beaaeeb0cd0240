/*
 * Builds LayoutNode trees and reads them back. Each helper in layout sets the kind, fills just the
 * fields that kind uses and moves the children in; IsCaptionedField recognises a label-and-field
 * row, and CollectControls gathers a tree's controls.
 */
#include "ui/layout.h"

#include "ui/label.h"

namespace ui {
namespace layout {

LayoutNode item(Control& control) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Control;
  node.control = &control;
  return node;
}

LayoutNode column(std::vector<LayoutNode> children) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Column;
  node.children = std::move(children);
  return node;
}

LayoutNode row(std::vector<LayoutNode> children) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Row;
  node.children = std::move(children);
  return node;
}

LayoutNode group(std::string name, std::string caption, std::vector<LayoutNode> children) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Group;
  node.name = std::move(name);
  node.caption = std::move(caption);
  node.children = std::move(children);
  return node;
}

// The name and caption are copied when the node is built, so a later change to the panel's caption
// does not reach this node.
LayoutNode panel(Control& panel, std::vector<LayoutNode> children) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Panel;
  node.control = &panel;
  node.name = panel.name();
  node.caption = panel.caption();
  node.children = std::move(children);
  return node;
}

LayoutNode stretch(int factor) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Stretch;
  node.size = factor;
  return node;
}

LayoutNode spacing(int pixels) {
  LayoutNode node;
  node.kind = LayoutNode::Kind::Spacing;
  node.size = pixels;
  return node;
}

}  // namespace layout

bool IsCaptionedField(const LayoutNode& node) {
  using Kind = LayoutNode::Kind;
  // A row with fewer than two children is never a captioned field.
  if (node.kind != Kind::Row || node.children.size() < 2) return false;
  const LayoutNode& caption = node.children[0];
  const LayoutNode& field = node.children[1];
  // The first child must really be a Label; a null control or any other control type fails the
  // cast.
  if (caption.kind != Kind::Control || !dynamic_cast<Label*>(caption.control)) return false;
  if (field.kind != Kind::Control || !field.control) return false;
  // A row {label, edit, stretch} passes; {label, edit, button} fails, because only stretches may
  // follow the field.
  for (std::size_t i = 2; i < node.children.size(); ++i) {
    if (node.children[i].kind != Kind::Stretch) return false;
  }
  return true;
}

void CollectControls(const LayoutNode& node, std::vector<Control*>& into) {
  // A node's own control comes before its children's, so a panel precedes the controls inside it.
  if (node.control) into.push_back(node.control);
  for (const LayoutNode& child : node.children) CollectControls(child, into);
}

}  // namespace ui
