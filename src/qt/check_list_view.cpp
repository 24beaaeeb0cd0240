#include "qt/check_list_view.h"

#include <QEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/model_call.h"
#include "qt/owned.h"

namespace qtui {

namespace {

constexpr int kRowAir = 5;
constexpr int kColumnGap = 12;

// Rows with a little air between them: the lists are short and read as options. An item
// wider than the list goes on as many lines as it needs, so it is read whole. In columns
// (below) an item keeps to its own width.
class RoomyRows : public QStyledItemDelegate {
 public:
  explicit RoomyRows(QListWidget* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (inColumns_) return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kRowAir);
    QStyleOptionViewItem wrapped = option;
    wrapped.rect.setWidth(view_->viewport()->width());
    wrapped.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(wrapped, index) + QSize(0, kRowAir);
  }

  QSize naturalSize(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    option.font = view_->font();
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kRowAir);
  }

  bool inColumns_ = false;

 private:
  QListWidget* view_;
};

// A long list of short items, such as the junk file masks, flows down into columns side by
// side when one column would scroll and the columns fit the width: the whole list shows at
// once. Anything else stays one column.
void ArrangeColumns(QListWidget& view, RoomyRows& rows) {
  const QSize room = view.maximumViewportSize();
  int widest = 0;
  int tallest = 0;
  for (int i = 0; i < view.count(); ++i) {
    const QSize size = rows.naturalSize(view.model()->index(i, 0));
    widest = std::max(widest, size.width());
    tallest = std::max(tallest, size.height());
  }
  bool columns = false;
  if (tallest > 0 && view.count() * tallest > room.height()) {
    const int perColumn = std::max(1, room.height() / tallest);
    const int needed = (view.count() + perColumn - 1) / perColumn;
    columns = needed * (widest + kColumnGap) <= room.width();
  }
  if (columns == rows.inColumns_ && (!columns || view.gridSize().width() == widest + kColumnGap))
    return;
  rows.inColumns_ = columns;
  view.setFlow(columns ? QListView::TopToBottom : QListView::LeftToRight);
  view.setWrapping(columns);
  view.setGridSize(columns ? QSize(widest + kColumnGap, tallest) : QSize());
  view.doItemsLayout();
}

// Arranges the list again whenever its room changes.
class ColumnsOnResize : public QObject {
 public:
  ColumnsOnResize(QListWidget* view, RoomyRows* rows) : QObject(view), view_(view), rows_(rows) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::Resize) ArrangeColumns(*view_, *rows_);
    return false;
  }

 private:
  QListWidget* view_;
  RoomyRows* rows_;
};

// Whether the items themselves changed, not only their marks.
bool Mirror(QListWidget& view, const ui::CheckList& list) {
  QSignalBlocker block(&view);
  bool sameItems = view.count() == list.count();
  for (int i = 0; sameItems && i < list.count(); ++i) {
    sameItems = view.item(i)->text() == DisplayText(list.text(i));
  }
  if (!sameItems) {
    view.clear();
    for (int i = 0; i < list.count(); ++i) {
      auto* item = Owned<QListWidgetItem>(DisplayText(list.text(i)), &view);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
  }
  for (int i = 0; i < list.count(); ++i) {
    view.item(i)->setCheckState(list.checked(i) ? Qt::Checked : Qt::Unchecked);
  }
  if (view.currentRow() != list.selectedIndex()) view.setCurrentRow(list.selectedIndex());
  return !sameItems;
}

}  // namespace

QListWidget* MakeCheckListView(ui::CheckList& list, QWidget* parent) {
  auto* view = Owned<QListWidget>(parent);
  auto* rows = Owned<RoomyRows>(view);
  view->setItemDelegate(rows);
  view->installEventFilter(Owned<ColumnsOnResize>(view, rows));
  view->setWordWrap(true);
  view->setTextElideMode(Qt::ElideNone);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows are measured again at every width, since their wrapping follows it.
  view->setResizeMode(QListView::Adjust);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  ControlLink& link = Link(*view, list, [view, rows, &list] {
    // A tick leaves the columns as they are: only other items or other room change them.
    if (Mirror(*view, list)) ArrangeColumns(*view, *rows);
  });

  QObject::connect(view, &QListWidget::itemChanged, view,
                   [view, &link, &list](QListWidgetItem* item) {
                     QPointer<QListWidget> alive(view);
                     const int index = view->row(item);
                     const bool checked = item->checkState() == Qt::Checked;
                     CallModel([&] {
                       if (index >= 0 && index < list.count() && list.checked(index) != checked)
                         list.toggle(index);
                     });
                     // The model may have refused the change.
                     if (alive) link.apply();
                   });
  QObject::connect(view, &QListWidget::currentRowChanged, view, [view, &link, &list](int index) {
    QPointer<QListWidget> alive(view);
    CallModel([&] {
      if (index >= 0 && index < list.count()) list.select(index);
    });
    if (alive) link.apply();
  });
  return view;
}

}  // namespace qtui
