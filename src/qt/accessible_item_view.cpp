/*
 * Builds accessible interfaces for item views: one for the view, and one for each cell or column
 * heading, made when first asked for. Children are numbered with the headings first, when a tree
 * has a header. Then come the rows, each taking as many numbers as the model has columns; a nested
 * tree counts only the rows it shows, and a flat view asks the model. Children that have been made
 * are registered with QAccessible and cached by number. A new model, or any change to rows,
 * columns, layout or expansion, deletes them all. Actions on a cell wait for the event loop, then
 * end in setData, setCurrentIndex or the view's clicked signal.
 */
#include "qt/accessible_item_view.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <memory>
#include <vector>

namespace qtui {

namespace {

// A partly checked box counts as unchecked, since only Qt::Checked matches.
bool Checked(const QModelIndex& index) {
  return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Items may take marks (a tree's do by default) and still show no box.
bool HasBox(const QModelIndex& index) {
  return (index.flags() & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
}

QModelIndex FirstCell(const QModelIndex& index) {
  // Rows are compared through their column-0 cell, so any cell of a row stands for the whole row.
  return index.sibling(index.row(), 0);
}

// As a click on the row's box: the model is asked for the other mark, and the view's own
// handler of the change takes it to the program.
void ToggleRow(QAbstractItemView& view, const QModelIndex& index) {
  const QModelIndex box = FirstCell(index);
  // A row without a box, or one already gone from the model, is left alone.
  if (!box.isValid() || !HasBox(box)) return;
  // A partly checked box becomes Checked, because Checked() treats it as unchecked.
  view.model()->setData(box, Checked(box) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// As a click on the row: it becomes the current, selected row; a click on the row that is
// current already is a click all the same.
void PressRow(QAbstractItemView& view, const QModelIndex& index) {
  // Comparing first cells means a press on another column of the current row does not move the
  // current index; it counts as a click instead.
  if (FirstCell(view.currentIndex()) != FirstCell(index)) {
    view.setCurrentIndex(index);
  } else {
    // Emitted on the view's behalf, since setting the same current index again would announce
    // nothing.
    Q_EMIT view.clicked(index);
  }
}

// One cell of a view, or one heading of its columns (`heading` >= 0).
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // For a heading, index is an invalid index and heading is its column; for a cell, heading is -1.
  ItemAccessible(QAbstractItemView& view, const QModelIndex& index, int heading)
      : view_(&view), index_(index), heading_(heading) {}

  const QPersistentModelIndex& index() const { return index_; }
  int heading() const { return heading_; }

  // The QPointer goes null when the view is destroyed, and a persistent index turns invalid when
  // its row is removed, so a stale item reports itself invalid.
  bool isValid() const override { return view_ && (heading_ >= 0 || index_.isValid()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    // Qt caches one interface per object, so this is the same ItemViewAccessible that made the
    // item, which is what indexOfChild checks.
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text which) const override {
    if (!isValid() || which != QAccessible::Name) return {};
    if (heading_ >= 0) {
      return view_->model()->headerData(heading_, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return index_.data(Qt::DisplayRole).toString();
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // Only a tree view has a header here. Example: a section at viewport x 120 and 80 wide gives a
    // rect at the header's global (120, 0), 80 wide and as tall as the header.
    if (heading_ >= 0) {
      auto* tree = qobject_cast<QTreeView*>(view_.data());
      QHeaderView* header = tree ? tree->header() : nullptr;
      if (!header || header->isHidden()) return {};
      return QRect(header->mapToGlobal(QPoint(header->sectionViewportPosition(heading_), 0)),
                   QSize(header->sectionSize(heading_), header->height()));
    }
    // visualRect is in viewport coordinates, so it is mapped from the viewport, not from the view.
    const QRect shown = view_->visualRect(index_);
    return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }

  QAccessible::Role role() const override {
    if (heading_ >= 0) return QAccessible::ColumnHeader;
    return qobject_cast<QTreeView*>(view_.data()) ? QAccessible::TreeItem : QAccessible::ListItem;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.invisible = !view_->isVisible();
    if (heading_ >= 0) return state;
    // A cell scrolled out of the viewport is marked offscreen but stays a child.
    state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index_));
    const Qt::ItemFlags flags = index_.flags();
    state.disabled = !view_->isEnabled() || !(flags & Qt::ItemIsEnabled);
    state.focusable = true;
    // Every cell of the current row reports focus, because rows are compared by their first cell.
    state.focused = view_->hasFocus() && FirstCell(view_->currentIndex()) == FirstCell(index_);
    if (flags & Qt::ItemIsSelectable) {
      state.selectable = true;
      // The selection model may be null, and then nothing is reported as selected.
      state.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    if (HasBox(index_)) {
      state.checkable = true;
      state.checked = Checked(index_);
    }
    auto* tree = qobject_cast<QTreeView*>(view_.data());
    // Only column 0 carries the expander, so only that cell reports expandable.
    if (tree && index_.column() == 0 && view_->model()->hasChildren(index_)) {
      state.expandable = true;
      state.expanded = tree->isExpanded(index_);
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    // Headings, disabled views and disabled items offer no actions; a row with a box offers toggle
    // before press.
    if (!isValid() || heading_ >= 0 || !view_->isEnabled()) return names;
    if (!(index_.flags() & Qt::ItemIsEnabled)) return names;
    if (HasBox(index_)) names << toggleAction();
    names << pressAction();
    return names;
  }

  // After the call has returned, as a click comes: what the program does may open a dialog
  // with an event loop of its own, which must not hold the caller's answer back.
  void doAction(const QString& name) override {
    // Names not offered right now are ignored, so a box-less or disabled row does nothing.
    if (!actionNames().contains(name)) return;
    const bool toggle = name == toggleAction();
    // The lambda holds the QPointer and the persistent index by value and is tied to the view, so
    // it is dropped if the view dies; everything is checked again when it runs.
    QTimer::singleShot(0, view_.data(), [view = view_, index = index_, toggle] {
      if (!view || !index.isValid() || !view->isEnabled()) return;
      if (toggle) {
        ToggleRow(*view, index);
      } else {
        PressRow(*view, index);
      }
    });
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    // Space is the key a view uses for a box; press has no binding.
    if (name == toggleAction()) return {QStringLiteral("Space")};
    return {};
  }

 private:
  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
  int heading_;
};

// The view's own interface; it makes ItemAccessible children on demand and keeps their registered
// ids by child number.
class ItemViewAccessible : public QAccessibleWidget {
 public:
  explicit ItemViewAccessible(QAbstractItemView& view)
      : QAccessibleWidget(
            &view, qobject_cast<QTreeView*>(&view) ? QAccessible::Tree : QAccessible::List) {}

  ~ItemViewAccessible() override {
    // The connections made in watch() use the view as context and would outlive this interface, so
    // they are cut here, and the registered children are deleted too.
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    forgetItems();
  }

  int childCount() const override {
    if (!watch()) return 0;
    // Example: a tree with a header, 3 columns and 4 shown rows has 3 + 4 * 3 = 15 children; a
    // one-column list of 10 rows has 10.
    return headings() + rowCount() * columns();
  }

  QAccessibleInterface* child(int number) const override {
    if (number < 0 || number >= childCount()) return nullptr;
    if (auto known = items_.find(number); known != items_.end()) {
      // A cached id may have been deleted meanwhile; accessibleInterface then returns null and a
      // fresh item is made.
      if (QAccessibleInterface* item = QAccessible::accessibleInterface(known->second)) return item;
    }
    const int heading = number < headings() ? number : -1;
    QModelIndex index;
    if (heading < 0) {
      const int cell = number - headings();
      // Example: a tree with 3 columns, number 7 gives cell 4, which is row 1, column 1.
      index = indexOfRow(cell / columns(), cell % columns());
      if (!index.isValid()) return nullptr;
    }
    // Qt owns the item once it is registered; forgetItems deletes it by its id.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(
        std::make_unique<ItemAccessible>(*view(), index, heading).release());
    items_[number] = id;
    return QAccessible::accessibleInterface(id);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* item = dynamic_cast<const ItemAccessible*>(child);
    // Only a live item whose parent is this same interface counts; a heading's number is its
    // column.
    if (!item || !item->isValid() || item->parent() != this || !watch()) return -1;
    if (item->heading() >= 0) return item->heading();
    return numberOf(item->index());
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    if (!watch()) return nullptr;
    // The screen point is mapped into viewport coordinates, where indexAt works.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(numberOf(index)) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = view()->currentIndex();
    if (!view()->hasFocus() || !current.isValid() || !watch()) return nullptr;
    return child(numberOf(current));
  }

 private:
  QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
  QTreeView* tree() const { return qobject_cast<QTreeView*>(widget()); }
  // A tree view that may show nesting; the list views are flat and may hold a great many rows,
  // which are numbered by the model alone.
  bool nested() const { return tree() && tree()->itemsExpandable(); }
  int headings() const { return tree() && tree()->header() ? columns() : 0; }
  // At least 1, so a model with no columns still numbers its rows and child() never divides by
  // zero.
  int columns() const { return qMax(1, view()->model()->columnCount(view()->rootIndex())); }

  // Follows the view's model, which it may be given after this interface was made. False
  // without one.
  bool watch() const {
    QAbstractItemModel* model = view()->model();
    // With the same model nothing changes; a new or lost model drops the old connections and every
    // child first.
    if (model == model_) return model != nullptr;
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    connections_.clear();
    forgetItems();
    model_ = model;
    if (!model) return false;
    // Rows that come, go or move renumber the children.
    QAbstractItemView* context = view();
    // Each of these signals drops all children and the row walk, and both are rebuilt on the next
    // query.
    const auto forget = [this] { forgetItems(); };
    connections_ = {
        QObject::connect(model, &QAbstractItemModel::modelReset, context, forget),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, context, forget),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, context, forget),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, forget),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, context, forget),
        QObject::connect(model, &QAbstractItemModel::columnsInserted, context, forget),
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, forget),
    };
    // Expanding or collapsing changes which rows a tree shows, and so the numbering.
    if (QTreeView* shown = tree()) {
      connections_.push_back(QObject::connect(shown, &QTreeView::expanded, context, forget));
      connections_.push_back(QObject::connect(shown, &QTreeView::collapsed, context, forget));
    }
    return true;
  }

  const std::vector<QPersistentModelIndex>& shownRows() const {
    // Filled on first need and kept until forgetItems. Called only when nested(), so tree() is
    // non-null. An empty model leaves the list empty, so it is walked again on every call.
    if (shownRows_.empty()) {
      QModelIndex index = view()->model()->index(0, 0, view()->rootIndex());
      for (; index.isValid(); index = tree()->indexBelow(index)) shownRows_.emplace_back(index);
    }
    return shownRows_;
  }

  int rowCount() const {
    if (nested()) return static_cast<int>(shownRows().size());
    return view()->model()->rowCount(view()->rootIndex());
  }

  QModelIndex indexOfRow(int row, int column) const {
    if (!nested()) return view()->model()->index(row, column, view()->rootIndex());
    const auto& rows = shownRows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
    const QModelIndex first = rows[static_cast<std::size_t>(row)];
    return first.sibling(first.row(), column);
  }

  // Example for a nested tree with a header and 3 columns: shown row 2, column 1 gives 3 + 2 * 3 +
  // 1 = 10.
  int numberOf(const QModelIndex& index) const {
    int row = index.row();
    if (nested()) {
      const auto& rows = shownRows();
      const QModelIndex first = FirstCell(index);
      row = -1;
      // Linear search over the shown rows; a row under a collapsed parent is not found and gives
      // -1, which child() turns into null.
      for (std::size_t i = 0; i < rows.size() && row < 0; ++i) {
        if (rows[i] == first) row = static_cast<int>(i);
      }
      if (row < 0) return -1;
    }
    return headings() + row * columns() + index.column();
  }

  void forgetItems() const {
    // Deleting the ids removes the items from Qt's registry; the shown rows go too, since the same
    // events renumber them.
    for (const auto& [number, id] : items_) QAccessible::deleteAccessibleInterface(id);
    items_.clear();
    shownRows_.clear();
  }

  // Mutable because Qt's const queries build and drop these caches.
  mutable std::map<int, QAccessible::Id> items_;
  mutable std::vector<QPersistentModelIndex> shownRows_;
  mutable QPointer<QAbstractItemModel> model_;
  mutable std::vector<QMetaObject::Connection> connections_;
};

}  // namespace

// The caller takes ownership of the returned interface.
QAccessibleInterface* MakeItemViewAccessible(QAbstractItemView& view) {
  return std::make_unique<ItemViewAccessible>(view).release();
}

}  // namespace qtui
