#include "qt/keyboard_use.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "qt/accessibility.h"
#include "qt/model_call.h"
#include "qt/owned.h"

namespace qtui {

namespace {

bool IsEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsSpace(const QKeyEvent& key) {
  return key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier;
}

// Buttons other than push buttons and check boxes are the title band's drawn ones.
bool DrawnButton(const QObject& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) &&
         !qobject_cast<const QPushButton*>(&widget) && !qobject_cast<const QCheckBox*>(&widget);
}

class KeyboardUse : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) return keyPressed(*watched, *event);
    if (event->type() == QEvent::Paint) return painted(*static_cast<QWidget*>(watched), *event);
    return false;
  }

 private:
  // Qt's push buttons take Space; Enter clicks them too, as on the desktop the program comes
  // from, where a focused button is the default one. Links take both.
  static bool keyPressed(QObject& watched, QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (key.isAutoRepeat()) return false;
    if (ui::Label* label = LinkLabelOf(watched)) {
      if (!IsEnter(key) && !IsSpace(key)) return false;
      CallModel([label] { label->click(); });
      return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(&watched);
    if (!button || qobject_cast<QCheckBox*>(button) || !IsEnter(key)) return false;
    button->click();
    return true;
  }

  // A focused link or drawn button shows a dotted frame, which neither draws for itself.
  static bool painted(QWidget& widget, QEvent& event) {
    if (!widget.hasFocus() || (!LinkLabelOf(widget) && !DrawnButton(widget))) return false;
    static_cast<QObject&>(widget).event(&event);
    QPainter painter(&widget);
    const QColor colour =
        DrawnButton(widget) ? QColor(Qt::white) : widget.palette().color(QPalette::WindowText);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
    return true;
  }
};

// Controls placed on the window itself rather than in its layout (the title band's buttons, the
// web link) follow on from one another in their places' order, top to bottom, left to right,
// rather than in the order they were made.
void OrderPlacedControls(QWidget& window) {
  std::vector<QWidget*> placed;
  for (QWidget* widget : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool inLayout = window.layout() && window.layout()->indexOf(widget) >= 0;
    if (LinkOf(*widget) && (widget->focusPolicy() & Qt::TabFocus) && !inLayout) {
      placed.push_back(widget);
    }
  }
  std::stable_sort(placed.begin(), placed.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  for (std::size_t i = 1; i < placed.size(); ++i) QWidget::setTabOrder(placed[i - 1], placed[i]);
}

}  // namespace

void AddKeyboardUse(QWidget& window) {
  auto* keyboard = Owned<KeyboardUse>(&window);
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!LinkOf(*widget)) continue;
    if (LinkLabelOf(*widget)) {
      widget->setFocusPolicy(Qt::TabFocus);
      widget->installEventFilter(keyboard);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // Picture and help buttons keep the focus where it is when clicked, but Tab reaches them.
      if (button->focusPolicy() == Qt::NoFocus) button->setFocusPolicy(Qt::TabFocus);
      button->installEventFilter(keyboard);
    }
  }
  OrderPlacedControls(window);
}

}  // namespace qtui
