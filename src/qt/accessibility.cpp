#include "qt/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>
#include <memory>

#include "qt/accessible_item_view.h"
#include "qt/control_link.h"
#include "qt/model_call.h"
#include "ui/label.h"

namespace qtui {

namespace {

// What a control is called: its caption, else (a picture button, a text-less link) its hint.
QString NameOf(const QWidget& widget) {
  return widget.accessibleName().isEmpty() ? widget.toolTip() : widget.accessibleName();
}

// A push button, a radio group's page button or a check box: its action is a click, so the
// model hears of it as of a mouse click; Qt's own would only flip a checkable button's look.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QAbstractButton& button)
      : QAccessibleWidget(&button, qobject_cast<QCheckBox*>(&button) ? QAccessible::CheckBox
                                                                     : QAccessible::Button) {}

  QString text(QAccessible::Text which) const override {
    switch (which) {
      case QAccessible::Name:
        return NameOf(*widget());
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button().text()).toString(QKeySequence::NativeText);
      default:
        return QAccessibleWidget::text(which);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button().isDown();
    if (button().isCheckable()) {
      state.checkable = true;
      state.checked = button().isChecked();
    }
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << clickAction();
    names << QAccessibleWidget::actionNames();
    return names;
  }

  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction()) {
      // Clicked shortly after, as Qt's own buttons are, so that a dialog the click opens does
      // not hold back the answer to the caller.
      if (widget()->isEnabled()) button().animateClick();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != clickAction()) return QAccessibleWidget::keyBindingsForAction(name);
    const QKeySequence mnemonic = QKeySequence::mnemonic(button().text());
    if (mnemonic.isEmpty()) return {};
    return {mnemonic.toString(QKeySequence::NativeText)};
  }

 private:
  QAbstractButton& button() const { return *static_cast<QAbstractButton*>(widget()); }
  // A check box is ticked, a button pressed.
  const QString& clickAction() const {
    return role() == QAccessible::CheckBox ? toggleAction() : pressAction();
  }
};

// A link label: pressing it is its click.
class LinkAccessible : public QAccessibleWidget {
 public:
  LinkAccessible(QLabel& view, ui::Label& label)
      : QAccessibleWidget(&view, QAccessible::Link), label_(label) {}

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return NameOf(*widget());
    return QAccessibleWidget::text(which);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    names << QAccessibleWidget::actionNames();
    return names;
  }

  void doAction(const QString& name) override {
    if (name != pressAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    if (!widget()->isEnabled()) return;
    // After the call has returned, as a button's click comes.
    ui::Label& label = label_;
    QTimer::singleShot(0, widget(), [&label] { CallModel([&label] { label.click(); }); });
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  ui::Label& label_;
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  ControlLink* link = LinkOf(*object);
  if (!link) return nullptr;
  if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    return std::make_unique<ButtonAccessible>(*button).release();
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(object)) return MakeItemViewAccessible(*view);
  if (ui::Label* label = LinkLabelOf(*object)) {
    return std::make_unique<LinkAccessible>(*static_cast<QLabel*>(object), *label).release();
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&Interface);
    return true;
  }();
  (void)installed;
}

ControlLink* LinkOf(const QObject& widget) {
  for (QObject* child : widget.children()) {
    if (auto* link = dynamic_cast<ControlLink*>(child)) return link;
  }
  return nullptr;
}

ui::Label* LinkLabelOf(const QObject& widget) {
  ControlLink* link = qobject_cast<const QLabel*>(&widget) ? LinkOf(widget) : nullptr;
  auto* label = link ? dynamic_cast<ui::Label*>(&link->control()) : nullptr;
  if (!label) return nullptr;
  const bool clickable =
      label->tone() == ui::LabelTone::Link || label->tone() == ui::LabelTone::Hot;
  return clickable ? label : nullptr;
}

}  // namespace qtui
