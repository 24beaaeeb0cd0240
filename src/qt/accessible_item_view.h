#pragma once

#include <QAbstractItemView>
#include <QAccessibleInterface>

namespace qtui {

// The accessible interface of a list, list view or tree of the program. Its children are
// numbered as Qt's item views number them in their accessibility events (a tree view counts a
// row of column headings first, shown or not), so that focus and selection reach the right
// row. A row's toggle action ticks or unticks its box, as a click on the box does; its press
// action chooses the row, as a click on it does.
QAccessibleInterface* MakeItemViewAccessible(QAbstractItemView& view);

}  // namespace qtui
