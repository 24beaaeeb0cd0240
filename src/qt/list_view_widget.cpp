#include "qt/list_view_widget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "qt/control_link.h"
#include "qt/list_view_model.h"
#include "qt/model_call.h"
#include "qt/owned.h"
#include "qt/popup_menu_view.h"

namespace qtui {

namespace {

struct SyncState {
  bool mirroring = false;
  std::vector<int> widths;
};

void Mirror(QTreeView& view, const ui::ListView& list, SyncState& state) {
  state.mirroring = true;
  view.setHeaderHidden(list.viewStyle() != ui::ListViewStyle::Report);
  std::vector<int> widths;
  for (const ui::ListColumn& column : list.columns()) widths.push_back(column.width);
  if (widths != state.widths) {
    state.widths = widths;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      view.setColumnWidth(static_cast<int>(i), widths[i]);
    }
  }
  const QModelIndex current = view.currentIndex();
  const int selected = list.selectedIndex();
  if (selected < 0) {
    if (current.isValid()) view.selectionModel()->clear();
  } else if (!current.isValid() || current.row() != selected) {
    view.selectionModel()->setCurrentIndex(
        view.model()->index(selected, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  state.mirroring = false;
}

// A list view that fits its columns again whenever its width changes.
class ListViewWidget : public QTreeView {
 public:
  explicit ListViewWidget(const ui::ListView& list, QWidget* parent)
      : QTreeView(parent), list_(list) {}

  // A short list (the drive lists) widens a column whose texts or heading are longer than its
  // given width; where the widths so found leave the list too narrow, each column takes what
  // its texts need and no more. A long result list keeps the given widths, as measuring it
  // would read every row.
  void fitColumns() {
    constexpr int kMeasuredRows = 200;
    if (!model() || model()->rowCount() > kMeasuredRows) return;
    const std::vector<ui::ListColumn>& columns = list_.columns();
    std::vector<int> needed;
    int givenSum = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int column = static_cast<int>(i);
      needed.push_back(qMax(sizeHintForColumn(column), header()->sectionSizeHint(column)));
      givenSum += qMax(needed.back(), columns[i].width);
    }
    const bool roomy = givenSum <= viewport()->width();
    std::vector<int> widths = needed;
    if (roomy) {
      for (std::size_t i = 0; i < columns.size(); ++i)
        widths[i] = qMax(needed[i], columns[i].width);
    } else if (columns.size() > 1) {
      // Where even the texts do not fit, the widest column gives up the difference and shows
      // its longer texts cut short (whole in their tool tips), rather than the list scrolling.
      int excess = -viewport()->width();
      for (int width : needed) excess += width;
      auto widest = std::max_element(widths.begin(), widths.end() - 1);
      const int column = static_cast<int>(widest - widths.begin());
      if (excess > 0) *widest = qMax(*widest - excess, header()->sectionSizeHint(column));
    }
    // The last column stretches to the view's edge from the width it needs.
    for (std::size_t i = 0; i < columns.size(); ++i) {
      setColumnWidth(static_cast<int>(i), widths[i]);
    }
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTreeView::resizeEvent(event);
    fitColumns();
  }

 private:
  const ui::ListView& list_;
};

}  // namespace

QTreeView* MakeListViewWidget(ui::ListView& list, QWidget* parent) {
  auto* view = Owned<ListViewWidget>(list, parent);
  auto* model = Owned<ListViewModel>(list, view);
  view->setModel(model);
  view->setUniformRowHeights(true);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setAllColumnsShowFocus(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->header()->setStretchLastSection(true);

  auto state = std::make_shared<SyncState>();
  ControlLink& link = Link(*view, list, [view, &list, state] { Mirror(*view, list, *state); });
  // A reset forgets the current row; the model's selection stays.
  QObject::connect(model, &QAbstractItemModel::modelReset, view, [view, &link, &list] {
    link.apply();
    view->fitColumns();
  });
  QObject::connect(model, &QAbstractItemModel::rowsInserted, view, [view] { view->fitColumns(); });
  // A short list's texts that change (sizes counted one by one) may need other widths.
  QObject::connect(model, &QAbstractItemModel::dataChanged, view, [view] { view->fitColumns(); });
  // Qt moves the current row off a row that goes; the list says which row stays selected. Rows
  // go one by one in a long removal, so only a selection out of step is mirrored again.
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, [view, &link, &list] {
    const QModelIndex current = view->currentIndex();
    const int shown = current.isValid() ? current.row() : -1;
    if (shown != list.selectedIndex()) link.apply();
  });
  view->fitColumns();  // rows made before the window was

  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                   [view, model, &link, &list, state](const QModelIndex& current) {
                     if (state->mirroring || model->removingRows()) return;
                     QPointer<QTreeView> alive(view);
                     const int row = current.isValid() ? current.row() : -1;
                     CallModel([&] {
                       if (row < list.rowCount() && row != list.selectedIndex()) list.select(row);
                     });
                     if (alive) link.apply();
                   });
  QObject::connect(view, &QTreeView::doubleClicked, view, [&list](const QModelIndex& index) {
    if (index.isValid()) CallModel([&] { list.activate(index.row()); });
  });
  if (list.contextMenu != nullptr) {
    Owned<PopupMenuView>(*list.contextMenu, view);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view,
                     [view, &list](const QPoint& at) {
                       const QModelIndex index = view->indexAt(at);
                       CallModel([&] { list.openContextMenu(index.isValid() ? index.row() : -1); });
                     });
  }
  return view;
}

}  // namespace qtui
