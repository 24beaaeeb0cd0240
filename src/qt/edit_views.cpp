#include "qt/edit_views.h"

#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <memory>

#include "qt/control_link.h"
#include "qt/display_text.h"
#include "qt/model_call.h"
#include "qt/owned.h"

namespace qtui {

namespace {

// A memo asks for a few lines and grows into whatever room its page has left.
class MemoView : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  QSize sizeHint() const override {
    constexpr int kLines = 4;
    QSize hint = QPlainTextEdit::sizeHint();
    const int lines = fontMetrics().lineSpacing() * kLines + 2 * frameWidth() +
                      horizontalScrollBar()->sizeHint().height() +
                      static_cast<int>(2 * document()->documentMargin());
    hint.setHeight(qMin(hint.height(), lines));
    return hint;
  }
};

}  // namespace

QLineEdit* MakeEditFieldView(ui::EditField& field, QWidget* parent) {
  auto* view = Owned<QLineEdit>(parent);
  ControlLink& link = Link(*view, field, [view, &field] {
    view->setReadOnly(field.readOnly());
    const QString text = DisplayText(field.text());
    if (view->text() != text) {
      QSignalBlocker block(view);
      view->setText(text);
    }
  });
  QObject::connect(view, &QLineEdit::textEdited, view, [view, &link, &field](const QString& text) {
    QPointer<QLineEdit> alive(view);
    CallModel([&] { field.type(ModelText(text)); });
    if (alive) link.apply();
  });
  return view;
}

QPlainTextEdit* MakeMemoView(ui::Memo& memo, QWidget* parent) {
  auto* view = Owned<MemoView>(parent);
  // Long lines stay whole, as the file keeps them, with scroll bars in both directions.
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // While the user types, the widget's text is the truth: the model drops a trailing line break
  // the user has only begun.
  auto typing = std::make_shared<bool>(false);
  Link(*view, memo, [view, &memo, typing] {
    view->setReadOnly(memo.readOnly());
    if (*typing) return;
    const QString text = DisplayText(memo.text());
    if (view->toPlainText() != text) {
      QSignalBlocker block(view);
      view->setPlainText(text);
    }
  });
  QObject::connect(view, &QPlainTextEdit::textChanged, view, [view, &memo, typing] {
    *typing = true;
    CallModel([&] { memo.type(ModelText(view->toPlainText())); });
    *typing = false;
  });
  return view;
}

}  // namespace qtui
