/*
 * Builds the Qt label for a model label and dresses it again from the model on each change: font,
 * colours and cursor first, then the caption. A wrapping caption with its own breaks is also kept
 * in a joined form, with each break and the blanks around it made one space. The view shows the
 * broken form where its longest line fits the contents width, else the joined one, and chooses
 * again on every resize. A left click released inside the label reaches the model as its click.
 */
#include "qt/label_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QRegularExpression>

#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/drawn_art.h"
#include "qt/model_call.h"
#include "qt/owned.h"

namespace qtui {

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// A label of a column. A text that carries its own line breaks shows with those breaks alone
// where its longest line fits; where it does not, its lines run together as one paragraph, so
// the label never shows a line wrapped in the middle and then broken short.
class LabelView : public QLabel {
 public:
  LabelView(ui::Label& label, bool wraps, QWidget* parent)
      : QLabel(parent), label_(label), wraps_(wraps) {
    setWordWrap(wraps_);
  }

  void setSource(const QString& text) {
    source_ = text;
    ownBreaks_ = wraps_ && text.contains(QLatin1Char('\n'));
    if (ownBreaks_) {
      static const QRegularExpression kBreaks(QStringLiteral("\\s*\\n\\s*"));
      joined_ = text.trimmed();
      joined_.replace(kBreaks, QStringLiteral(" "));
    }
    showFor(contentsRect().width());
    updateGeometry();
  }

  QSize sizeHint() const override {
    if (!ownBreaks_) return QLabel::sizeHint();
    // As wide as the longest line, so a layout that can gives the lines their room.
    const QSize text = fontMetrics().size(0, source_);
    return text + QSize(extraWidth(), extraHeight());
  }

  int heightForWidth(int width) const override {
    if (!ownBreaks_) return QLabel::heightForWidth(width);
    const int inner = width - extraWidth();
    // The height is left open, so the rectangle's height is whatever the shown text needs at that
    // inner width; an inner width of zero or less is measured as 1.
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, qMax(inner, 1), 100000), kTextFlags, shownAt(inner));
    return needed.height() + extraHeight();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    // The text is chosen before QLabel handles the resize, so it lays out what is shown at the new
    // width.
    showFor(contentsRect().width());
    QLabel::resizeEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      CallModel([this] { label_.click(); });
    }
  }

 private:
  int extraWidth() const {
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
  }
  int extraHeight() const {
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom() + 2 * margin();
  }

  // Flags 0 keep the explicit breaks, so this width is the longest line's.
  bool linesFit(int width) const { return fontMetrics().size(0, source_).width() <= width; }

  const QString& shownAt(int width) const {
    return !ownBreaks_ || linesFit(width) ? source_ : joined_;
  }

  void showFor(int width) {
    const QString& shown = shownAt(width);
    if (text() != shown) setText(shown);
  }

  ui::Label& label_;
  bool wraps_;
  bool ownBreaks_ = false;
  QString source_;
  QString joined_;
};

void Dress(LabelView& view, const ui::Label& label, const QFont& baseFont) {
  QFont font = baseFont;
  font.setBold(label.bold() || label.tone() == ui::LabelTone::Heading);
  font.setUnderline(label.underline());
  if (label.tone() == ui::LabelTone::Heading) {
    // A heading is 1.3 times the base point size, or 12 points where the base font is sized in
    // pixels and reports no point size.
    font.setPointSizeF(baseFont.pointSizeF() > 0 ? baseFont.pointSizeF() * 1.3 : 12);
  }
  view.setFont(font);
  // After the font: which lines fit depends on it.
  view.setSource(DisplayText(label.caption()));

  QPalette colours = view.palette();
  switch (label.tone()) {
    case ui::LabelTone::Link:
      colours.setColor(QPalette::WindowText, palette::kLinkBlue);
      break;
    case ui::LabelTone::Hot:
    case ui::LabelTone::Heading:
      colours.setColor(QPalette::WindowText, palette::kDeepBlue);
      break;
    case ui::LabelTone::Normal:
      colours.setColor(QPalette::WindowText, palette::kInk);
      break;
  }
  view.setPalette(colours);
  const bool clickable = label.tone() == ui::LabelTone::Link || label.tone() == ui::LabelTone::Hot;
  if (clickable) {
    view.setCursor(Qt::PointingHandCursor);
  } else {
    view.unsetCursor();
  }
}

}  // namespace

QLabel* MakeLabelView(ui::Label& label, QWidget* parent, Placement placement) {
  // Only a label in a column wraps, and a link never does.
  const bool wraps = placement == Placement::InColumn && label.tone() != ui::LabelTone::Link;
  auto* view = Owned<LabelView>(label, wraps, parent);
  view->setTextFormat(Qt::PlainText);
  const QFont baseFont = view->font();
  // The base font is taken once, before Dress first changes it, so heading sizes never compound
  // over repeated dressing.
  Link(*view, label, [view, &label, baseFont] { Dress(*view, label, baseFont); });
  return view;
}

}  // namespace qtui
