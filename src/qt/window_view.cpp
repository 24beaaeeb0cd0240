/*
 * Shows a model window as a top-level Qt widget and keeps the two in step in both directions. The
 * constructor sizes, colours and lays out the window from its options, insets the built content,
 * and links it to the model. On each model change the window is retitled and the model's state is
 * applied through applyState, which places the window with placeOnShow before it first shows. User
 * actions go back to the model: minimizing and restoring through changeEvent, closing through
 * closeEvent, and Escape through the model's escape button. applying_ keeps state changes caused
 * by applyState itself from being reported back.
 */
#include "qt/window_view.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/drawn_art.h"
#include "qt/keyboard_use.h"
#include "qt/model_call.h"
#include "qt/owned.h"
#include "qt/page_builder.h"
#include "ui/button.h"
#include "ui/picture_box.h"

namespace qtui {

namespace {

bool IsHeaderPicture(const ui::LayoutNode& node) {
  // A node counts as a header only if it is a control node holding a picture box whose role is
  // Header.
  auto* picture = dynamic_cast<const ui::PictureBox*>(node.control);
  return node.kind == ui::LayoutNode::Kind::Control && picture &&
         picture->role() == ui::PictureBox::Role::Header;
}

// Sets every top-level item of the content in by `inset`, except header pictures.
void Inset(QWidget& content, const ui::LayoutNode& root, int inset) {
  QLayout* layout = content.layout();
  // Content without a layout, or a zero inset, is left as it is.
  if (!layout || inset == 0) return;
  // Headers are recognised only under a column root, by matching each item's index to the root
  // child at that index. The bound check keeps extra layout items, such as a stretch, from
  // indexing past the children.
  const bool column = root.kind == ui::LayoutNode::Kind::Column;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    const bool header = column && static_cast<std::size_t>(i) < root.children.size() &&
                        IsHeaderPicture(root.children[static_cast<std::size_t>(i)]);
    if (header) continue;
    if (QWidget* widget = item->widget()) {
      // The inset is added to the left and right margins already there; with side margins of 2 and
      // an inset of 9, each side becomes 11.
      QMargins margins = widget->contentsMargins();
      widget->setContentsMargins(margins.left() + inset, margins.top(), margins.right() + inset,
                                 margins.bottom());
    } else if (QLayout* inner = item->layout()) {
      QMargins margins = inner->contentsMargins();
      inner->setContentsMargins(margins.left() + inset, margins.top(), margins.right() + inset,
                                margins.bottom());
    }
  }
}

}  // namespace

WindowView::WindowView(ui::Window& window, QWidget* owner, WindowOptions options)
    : QWidget(nullptr, Qt::Window), window_(window), owner_(owner), options_(std::move(options)) {
  setWindowIcon(DrawnAppIcon());
  if (options_.fixedSize) {
    // A fixed window takes exactly the model's width and height, and the hint asks Windows not to
    // offer resizing.
    setFixedSize(window_.width(), window_.height());
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  } else {
    resize(window_.width(), window_.height());
  }
  if (options_.background) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, *options_.background);
    setPalette(colours);
    // Filling the background is what makes the palette's window colour actually paint behind the
    // content.
    setAutoFillBackground(true);
  }
  if (options_.pointSize > 0) {
    QFont small = font();
    small.setPointSize(options_.pointSize);
    setFont(small);
  }
  auto* layout = Owned<QVBoxLayout>(this);
  layout->setContentsMargins(options_.margin, options_.margin, options_.margin, options_.margin);
  QWidget* content = BuildLayout(window_.content, this, options_.build);
  Inset(*content, window_.content, options_.inset);
  layout->addWidget(content);
  // A window whose size may change starts large enough for its content, at the model's size
  // or more.
  if (!options_.fixedSize) resize(size().expandedTo(sizeHint()));

  // Escape clicks the window's escape button through CallModel, so the model handles it like a
  // click on that button.
  if (ui::Button* escape = window_.escapeButton) {
    auto* shortcut = Owned<QShortcut>(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [escape] { CallModel([escape] { escape->click(); }); });
  }

  ControlLink& link = Link(
      *this, window_,
      [this] {
        // On each model change the title is refreshed and then the model's state is applied.
        setWindowTitle(DisplayText(window_.caption()));
        applyState();
      },
      ControlLink::Common::Skip);
  // The link keeps this connection. A request to come to the front is ignored while the window is
  // hidden, so it never shows the window on its own.
  link.keep(window_.broughtToFront.connect([this] {
    if (!isVisible()) return;
    raise();
    activateWindow();
  }));
  AddKeyboardUse(*this);
}

void WindowView::placeOnShow() {
  QRect over;
  // The window is centred over the owner's frame when the model asks for that and the owner is
  // visible and not minimized; otherwise it is centred over the primary screen's available area. A
  // 400x300 frame centred at (960, 540) moves to (760, 390).
  if (window_.placement() == ui::WindowPlacement::OwnerCenter && owner_ && owner_->isVisible() &&
      !owner_->isMinimized()) {
    over = owner_->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    over = screen->availableGeometry();
  }
  const QSize frame = frameGeometry().size();
  // With no owner and no screen the rectangle is invalid, and the position is left alone.
  if (over.isValid()) move(over.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void WindowView::applyState() {
  // The flag is set for the whole switch so that changeEvent ignores the window-state events these
  // calls cause.
  applying_ = true;
  switch (window_.state()) {
    case ui::WindowState::Normal:
      // A minimized window is restored where it was; only a window that is not yet visible is
      // placed before showing, so one the user has moved keeps its position.
      if (isMinimized()) {
        showNormal();
      } else if (!isVisible()) {
        placeOnShow();
        show();
      }
      break;
    case ui::WindowState::Minimized:
      if (!isVisible()) placeOnShow();
      if (!isMinimized()) showMinimized();
      break;
    case ui::WindowState::Hidden:
    // Hidden and Closed look the same on screen; closeEvent is what tells them apart.
    case ui::WindowState::Closed:
      hide();
      break;
  }
  applying_ = false;
}

void WindowView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only state changes made by the user reach the model; those caused by applyState are skipped.
  if (event->type() != QEvent::WindowStateChange || applying_) return;
  const bool minimized = windowState().testFlag(Qt::WindowMinimized);
  CallModel([&] {
    // Each direction acts only from the matching model state, so a repeated event makes no second
    // call.
    if (minimized && window_.state() == ui::WindowState::Normal) {
      window_.minimize();
    } else if (!minimized && window_.state() == ui::WindowState::Minimized) {
      window_.restore();
    }
  });
}

void WindowView::closeEvent(QCloseEvent* event) {
  // Only a window the model has closed may really close. Otherwise the close button hides it
  // through the model and the event is refused, so the widget stays alive for the next show.
  if (window_.state() == ui::WindowState::Closed) {
    event->accept();
    return;
  }
  CallModel([this] { window_.hide(); });
  event->ignore();
}

}  // namespace qtui
