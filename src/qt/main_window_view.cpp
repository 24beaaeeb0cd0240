/*
 * Builds and runs the frameless main window. The constructor sizes and masks it from the model's
 * form, builds child views over fixed rectangles from AreasOf, and links the model's caption and
 * window state so that applyWindowState mirrors them onto the widget. User actions go the other
 * way through CallModel: title buttons click their model buttons, close requests go to
 * Form1.close, and minimize or restore by the window system is reported back in changeEvent, with
 * applying_ keeping the window's own changes from being echoed. paintEvent draws every background
 * from the same AreasOf rectangles that placed the children, so both change together.
 */
#include "qt/main_window_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWindow>

#include "qt/button_view.h"
#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/drawn_art.h"
#include "qt/keyboard_use.h"
#include "qt/label_view.h"
#include "qt/model_call.h"
#include "qt/notebook_view.h"
#include "qt/owned.h"
#include "qt/title_button.h"
#include "ui/main_window_metrics.h"

namespace qtui {

namespace {

using namespace ui::main_window_metrics;

// Rectangles in window coordinates for each drawn region and child view, derived by buildChrome
// and paintEvent from the same size.
struct Areas {
  QRect title, left, leftStack, webMark, right, rightHeader, rightStack, status;
};

// Stacks from the bottom up: the status bar sits 5 px above the bottom edge and the content ends 5
// px above it. For example, a height of 500 with a kStatusHeight of 22 puts the status top at 473
// and the content bottom at 468. QRect's right() and bottom() are inclusive, hence the +1 and -1
// terms below.
Areas AreasOf(const QSize& size) {
  Areas a;
  const int statusTop = size.height() - 5 - kStatusHeight;
  const int contentBottom = statusTop - 5;
  a.title = QRect(0, 0, size.width(), kTitleHeight);
  a.left = QRect(kMargin, kContentTop, kLeftWidth, contentBottom - kContentTop);
  // The web mark takes the bottom kWebMarkHeight pixels of the left column.
  a.webMark =
      QRect(a.left.left(), a.left.bottom() - kWebMarkHeight + 1, a.left.width(), kWebMarkHeight);
  // Inset 6 px from the column's top and sides, and ending 4 px above the web mark.
  a.leftStack = QRect(a.left.left() + 6, a.left.top() + 6, a.left.width() - 12,
                      a.webMark.top() - a.left.top() - 10);
  // Starts kGap after the left column and ends kMargin from the window's right edge, with the same
  // height as the left column.
  a.right = QRect(a.left.right() + 1 + kGap, kContentTop,
                  size.width() - kMargin - a.left.right() - 1 - kGap, a.left.height());
  a.rightHeader =
      QRect(a.right.left() + 1, a.right.top() + 1, a.right.width() - 2, kPageHeaderHeight);
  // Set in from the box, so that its rounded corners show.
  a.rightStack = QRect(a.right.left() + 4, a.rightHeader.bottom() + 2, a.right.width() - 8,
                       a.right.bottom() - a.rightHeader.bottom() - 7);
  // Spans the window between the two margins.
  a.status = QRect(kMargin, statusTop, size.width() - 2 * kMargin, kStatusHeight);
  return a;
}

// The full-size rounded rectangle used both for the window mask and for the body fill, so the two
// always match.
QPainterPath Outline(const QSize& size) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), kCornerRadius, kCornerRadius);
  return path;
}

QString WebHost() {
  QString host = QString::fromUtf8(app::kWebAddress);
  host.remove(QStringLiteral("https://")).remove(QStringLiteral("http://"));
  if (host.endsWith('/')) host.chop(1);
  return host;
}

// Selectors match by the "role" property and by object name; the left notebook's name comes from
// its model name in MakeNotebookView, so renaming a model control can drop its styling.
const char kStyle[] = R"(
QFrame[role="panel"] { background: #f6f8fd; border: 1px solid #9fb3d9; border-radius: 6px; }
QLabel[role="panelCaption"] {
  color: white; font-weight: bold; padding: 4px 8px; border: none;
  border-top-left-radius: 5px; border-top-right-radius: 5px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4172cc, stop:1 #2a55a6);
}
#nbLeft QPushButton {
  text-align: left; padding: 4px 10px; border: 1px solid transparent; border-radius: 4px;
  background: transparent; color: #1b2a4a; min-height: 18px; outline: none;
}
#nbLeft QPushButton:hover { background: #e1eafa; border-color: #b9cbee; }
#nbLeft QPushButton:checked { background: #cbdaf5; border-color: #7f9fd8; font-weight: bold; }
#nbLeft QPushButton:pressed { background: #b7c9ee; }
#nbLeft QPushButton:disabled { color: #8a94a8; }
#nbLeft QPushButton:focus { border-color: #2a55a6; }
#FlatButton1 {
  color: white; background: rgba(255, 255, 255, 25); border: 1px solid rgba(255, 255, 255, 90);
  border-radius: 3px; padding: 1px 12px;
}
#FlatButton1:hover { background: rgba(255, 255, 255, 70); }
#FlatButton1:focus { border-color: white; }
QTreeView::item { padding: 2px 1px; }
QScrollArea[role="page"], QScrollArea[role="page"] > QWidget { background: white; border: none; }
QLabel[role="statusPane"] {
  color: #1b2a4a; background: #f4f6fb; border: 1px solid #b4c3de; border-radius: 3px;
  padding: 0px 6px;
}
)";

}  // namespace

// Frameless, so the title band, outline, dragging and Alt+F4 are all provided by this class.
MainWindowView::MainWindowView(app::TForm1& form, MainWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      form_(form),
      options_(std::move(options)) {
  setObjectName(QString::fromStdString(form_.Form1.name()));
  // AreasOf is only evaluated here and when painting or pressing, and children are placed once in
  // buildChrome, so the window relies on this fixed size.
  setFixedSize(form_.Form1.width(), form_.Form1.height());
  setWindowIcon(DrawnAppIcon());
  // Needs the final size, so it follows setFixedSize; clipping to the outline's polygon makes the
  // corners transparent.
  setMask(QRegion(Outline(size()).toFillPolygon().toPolygon()));
  setStyleSheet(QString::fromUtf8(kStyle));
  // buildChrome reads size(), so it must run after setFixedSize.
  buildChrome();

  ControlLink& link = Link(
      *this, form_.Form1,
      [this] {
        // Runs whenever the model's window changes: the title text and the visible state are both
        // refreshed from it.
        setWindowTitle(DisplayText(form_.Form1.caption()));
        applyWindowState();
      },
      ControlLink::Common::Skip);
  link.keep(form_.Form1.broughtToFront.connect([this] {
    // A hidden or tray-parked window stays hidden; only a visible one is raised and activated.
    if (!isVisible()) return;
    raise();
    activateWindow();
  }));
  link.keep(form_.Form1.closed.connect([this] {
    if (onClosed) onClosed();
  }));
  // The page title is painted, not a widget, so a page change repaints just the header rectangle.
  link.keep(form_.nbRight.pageChanged.connect([this] { update(AreasOf(size()).rightHeader); }));
  AddKeyboardUse(*this);
}

void MainWindowView::buildChrome() {
  const Areas areas = AreasOf(size());

  // The left notebook is laid over the area inside the left column, above the web mark.
  left_ = MakeNotebookView(form_.nbLeft, this, options_.build);
  left_->setGeometry(areas.leftStack);

  // Long pages scroll rather than being cut.
  right_ = MakeNotebookView(
      form_.nbRight, this, options_.build, [](QWidget& page, QStackedWidget& stack) {
        // Every page from BuildLayout has a layout, so layout() is not null here.
        page.layout()->setContentsMargins(10, 8, 10, 8);
        auto* scroll = Owned<QScrollArea>(&stack);
        scroll->setObjectName(page.objectName() + "Scroll");
        scroll->setProperty("role", "page");
        scroll->setFrameShape(QFrame::NoFrame);
        // The page follows the viewport's width while horizontal scrolling is off, so only
        // vertical scrolling is possible.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(&page);
        page.setAutoFillBackground(
            false);  // setWidget turned it on; the white viewport shows through
        // This scroll area, not the page, becomes the stack's entry.
        return static_cast<QWidget*>(scroll);
      });
  right_->setGeometry(areas.rightStack);
  // A white filled stack behind the pages matches the white content box painted in paintEvent.
  QPalette white = right_->palette();
  white.setColor(QPalette::Window, Qt::white);
  right_->setPalette(white);
  right_->setAutoFillBackground(true);

  // Pairs each model title button with the glyph its view draws.
  struct Chrome {
    ui::Button& button;
    TitleButton::Glyph glyph;
  };
  const Chrome chrome[] = {{form_.ibClose, TitleButton::Glyph::Close},
                           {form_.ibMiniToTray, TitleButton::Glyph::MinimizeToTray},
                           {form_.ibMinimize, TitleButton::Glyph::Minimize}};
  // Buttons are placed right to left, 4 px apart: close, then minimize-to-tray, then minimize.
  // With a width of 700 and kMargin 10, x starts at 686 and a 30 px close button lands at 656.
  int x = width() - kMargin - 4;
  for (const Chrome& entry : chrome) {
    auto* button = Owned<TitleButton>(entry.glyph, this);
    const QSize hint = button->sizeHint();
    x -= hint.width();
    button->setGeometry(x, 13, hint.width(), hint.height());
    x -= 4;
    ui::Button& model = entry.button;
    // Model changes reach the button through Link; clicks go back to the model through CallModel.
    Link(*button, model);
    QObject::connect(button, &TitleButton::clicked, button,
                     [&model] { CallModel([&model] { model.click(); }); });
  }
  QPushButton* help = MakeButtonView(form_.FlatButton1, this);
  help->setCursor(Qt::PointingHandCursor);
  help->setFocusPolicy(Qt::NoFocus);
  // At least 56 px wide; x already includes the 4 px after the last title button, so the help
  // button's right edge sits 12 px left of it.
  const int helpWidth = qMax(56, help->sizeHint().width());
  help->setGeometry(x - 8 - helpWidth, 13, helpWidth, 20);

  // Sits over the same rectangle paintEvent decorates with the emblem and host name.
  QLabel* web = MakeLabelView(form_.lblWebSite, this, Placement::InRow);
  web->setGeometry(areas.webMark);

  // A window without a frame gets no Alt+F4 from a window manager that is not there.
  auto* altF4 = Owned<QShortcut>(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  // Alt+F4 takes the same model path as the close button and the window manager.
  QObject::connect(altF4, &QShortcut::activated, this, [this] { requestClose(); });

  // Status bar, popup menu and tray icon are created with the window as parent.
  status_ = Owned<StatusBarView>(form_.sbStatusBar, this);
  status_->setGeometry(areas.status);
  menu_ = Owned<PopupMenuView>(form_.PopupMenu1, this);
  tray_ = Owned<TrayIconView>(form_.ctiTrayIcon, this);
}

// Runs the model's tray-icon double-click handler, the same path that brings the window back from
// the tray.
void MainWindowView::showOnRequest() {
  CallModel([this] { form_.ctiTrayIconDblClick(); });
}

bool MainWindowView::parkedInTray() const {
  return form_.Form1.state() == ui::WindowState::Hidden && !form_.Form1.taskbarButton();
}

// Centers on the primary screen's available area, once. placed_ is set even with no screen, so it
// is never retried. For an available area of 0,0 to 1920x1040 the center is (959, 519), and a
// 700x500 window moves to (609, 269).
void MainWindowView::placeOnFirstShow() {
  if (placed_) return;
  placed_ = true;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

// applying_ makes changeEvent ignore the WindowStateChange events that the show, hide and minimize
// calls below cause.
void MainWindowView::applyWindowState() {
  const ui::Window& window = form_.Form1;
  applying_ = true;
  const bool tool = !window.taskbarButton() && options_.trayAvailable;
  // Changing window flags re-creates the native window and hides it, so the flag is only set when
  // it actually differs.
  if (windowFlags().testFlag(Qt::Tool) != tool) setWindowFlag(Qt::Tool, tool);
  switch (window.state()) {
    case ui::WindowState::Hidden:
      // Parked in the tray with no tray available: the window is minimized to the task bar instead
      // so it can still be brought back; any other Hidden state is hidden.
      if (parkedInTray() && !options_.trayAvailable) {
        placeOnFirstShow();
        if (!isMinimized() || !isVisible()) showMinimized();
      } else {
        hide();
      }
      break;
    case ui::WindowState::Normal:
      placeOnFirstShow();
      // Restores a minimized window or shows a hidden one; an already visible normal window is
      // left alone.
      if (isMinimized()) {
        showNormal();
      } else if (!isVisible()) {
        show();
      }
      break;
    case ui::WindowState::Minimized:
      placeOnFirstShow();
      if (!isMinimized() || !isVisible()) showMinimized();
      break;
    // Only hides; what happens after closing is left to the closed signal and onClosed.
    case ui::WindowState::Closed:
      hide();
      break;
  }
  applying_ = false;
}

// Reports minimize and restore done by the window system back to the model. A minimize only counts
// while the model is Normal; a restore of a tray-parked window counts as a tray double-click, and
// otherwise restores a model window that is Minimized.
void MainWindowView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || applying_) return;
  const bool minimized = windowState().testFlag(Qt::WindowMinimized);
  CallModel([&] {
    const ui::WindowState state = form_.Form1.state();
    if (minimized) {
      if (state == ui::WindowState::Normal) form_.Form1.minimize();
    } else if (parkedInTray()) {
      // Back from the task bar, standing in for the missing tray.
      form_.ctiTrayIcon.doubleClick();
    } else if (state == ui::WindowState::Minimized) {
      form_.Form1.restore();
    }
  });
}

// The model is asked only while not yet closed, and its state is read afterwards, so a close query
// that keeps the window open yields false; repeated calls after closing return true without
// calling the model again.
bool MainWindowView::requestClose() {
  if (form_.Form1.state() != ui::WindowState::Closed) CallModel([this] { form_.Form1.close(); });
  return form_.Form1.state() == ui::WindowState::Closed;
}

// Ignoring the event keeps the window open when the model refused to close.
void MainWindowView::closeEvent(QCloseEvent* event) {
  if (requestClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Where the platform supports it, startSystemMove hands the drag to the window system and no
// offset is kept; otherwise the press point's offset from the frame's top-left is stored for
// mouseMoveEvent. A press at (500, 300) on a frame at (400, 250) stores (100, 50).
void MainWindowView::mousePressEvent(QMouseEvent* event) {
  // The background moves the window; the page area does not.
  if (event->button() != Qt::LeftButton ||
      AreasOf(size()).right.contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MainWindowView::mouseMoveEvent(QMouseEvent* event) {
  // Moves only while the left button is held and an offset was stored; with the offset (100, 50),
  // a pointer at (600, 320) puts the frame at (500, 270).
  if (dragOffset_ && event->buttons().testFlag(Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - *dragOffset_);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void MainWindowView::mouseReleaseEvent(QMouseEvent* event) {
  // Ends the manual drag, whatever button was released.
  dragOffset_.reset();
  QWidget::mouseReleaseEvent(event);
}

// Paints everything behind the children in order: body, title band, left column, content box,
// header, and the outline last.
void MainWindowView::paintEvent(QPaintEvent*) {
  const Areas areas = AreasOf(size());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath outline = Outline(size());

  // Body and title band.
  QLinearGradient body(0, kTitleHeight, 0, height());
  body.setColorAt(0, palette::kWindow);
  body.setColorAt(1, QColor(0xd3, 0xdc, 0xee));
  painter.fillPath(outline, body);
  QPainterPath band;
  band.addRect(areas.title);
  QLinearGradient title(0, 0, 0, kTitleHeight);
  title.setColorAt(0, palette::kBrightBlue);
  title.setColorAt(1, palette::kDeepBlue);
  painter.fillPath(outline.intersected(band), title);
  // A 2 px accent line along the band's bottom edge.
  painter.fillRect(QRect(0, kTitleHeight - 2, width(), 2), palette::kAccent);

  painter.drawPixmap(14, 9, DrawnEmblem(28));
  QFont productFont = font();
  productFont.setPixelSize(18);
  productFont.setBold(true);
  painter.setFont(productFont);
  painter.setPen(Qt::white);
  // The caption starts at x 52, right of the 28 px emblem drawn at x 14, and is clipped to 360 px.
  painter.drawText(QRect(52, 0, 360, kTitleHeight - 2), Qt::AlignVCenter | Qt::AlignLeft,
                   DisplayText(form_.Form1.caption()));

  // Left column, with the web mark under its pages.
  painter.setPen(QPen(palette::kLine, 1));
  QLinearGradient column(areas.left.topLeft(), areas.left.bottomLeft());
  column.setColorAt(0, QColor(0xee, 0xf2, 0xfa));
  column.setColorAt(1, palette::kColumn);
  painter.setBrush(column);
  // The half-pixel inset puts the 1 px pen on pixel centers so the border stays sharp under
  // antialiasing.
  painter.drawRoundedRect(QRectF(areas.left).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
  painter.setPen(palette::kLine);
  painter.drawLine(areas.webMark.left() + 10, areas.webMark.top(), areas.webMark.right() - 10,
                   areas.webMark.top());
  // The 22 px emblem at x+12 leaves the host text room from x+42 onwards.
  painter.drawPixmap(areas.webMark.left() + 12, areas.webMark.top() + 10, DrawnEmblem(22));
  QFont webFont = font();
  webFont.setPixelSize(11);
  painter.setFont(webFont);
  painter.setPen(palette::kDeepBlue);
  painter.drawText(areas.webMark.adjusted(42, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   WebHost());

  // Content area with the right page's header.
  painter.setPen(QPen(palette::kLine, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(areas.right).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
  // A rounded rectangle plus a plain one from 8 px down gives rounded top and square bottom
  // corners; simplified() merges them, since the default odd-even fill would leave their overlap
  // unfilled.
  QPainterPath headerPath;
  headerPath.addRoundedRect(QRectF(areas.rightHeader), 6, 6);
  headerPath.addRect(QRectF(areas.rightHeader).adjusted(0, 8, 0, 0));
  QLinearGradient header(areas.rightHeader.topLeft(), areas.rightHeader.bottomLeft());
  header.setColorAt(0, QColor(0xe9, 0xf0, 0xfc));
  header.setColorAt(1, Qt::white);
  painter.fillPath(headerPath.simplified(), header);
  // The rule under the header fades from bright blue to transparent.
  QLinearGradient rule(areas.rightHeader.bottomLeft(), areas.rightHeader.bottomRight());
  rule.setColorAt(0, palette::kBrightBlue);
  rule.setColorAt(1, QColor(0x2b, 0x5c, 0xc0, 0));
  painter.fillRect(QRect(areas.rightHeader.left() + 12, areas.rightHeader.bottom() - 1,
                         areas.rightHeader.width() - 24, 2),
                   rule);
  QFont headerFont = font();
  headerFont.setPixelSize(16);
  headerFont.setBold(true);
  painter.setFont(headerFont);
  painter.setPen(palette::kDeepBlue);
  // A negative index means no active page, so there is no title to draw.
  if (form_.nbRight.activeIndex() >= 0) {
    painter.drawText(areas.rightHeader.adjusted(16, 0, -12, -2), Qt::AlignVCenter | Qt::AlignLeft,
                     DisplayText(form_.nbRight.activePage().header()));
  }

  // The outline last, over everything drawn.
  painter.setBrush(Qt::NoBrush);
  // Inside the mask, which keeps only whole pixels within the outline.
  painter.setPen(QPen(palette::kDeepBlue, 1.2));
  QPainterPath edge;
  edge.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1.5, -1.5), kCornerRadius - 1,
                      kCornerRadius - 1);
  painter.drawPath(edge);
}

}  // namespace qtui
