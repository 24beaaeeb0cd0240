#pragma once

#include <QObject>

#include "ui/label.h"

namespace qtui {

class ControlLink;

// Gives the program's controls accessible interfaces whose actions do what a click does, through
// the same model call: buttons and check boxes are clicked, link labels pressed, rows of lists
// and trees ticked or chosen. Qt's own interfaces would only toggle a radio group's button's
// look, offer link labels nothing and select a row where its box should be ticked. Once, before
// the first window; more calls change nothing.
void InstallAccessibility();

// The link of a widget to its model control, if it has one.
ControlLink* LinkOf(const QObject& widget);
// The model's label when the widget shows a label that takes clicks (a link), else null.
ui::Label* LinkLabelOf(const QObject& widget);

}  // namespace qtui
