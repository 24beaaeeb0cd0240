/*
 * Keeps an open flag over Qt's shared clipboard. Opening fails when it is already open or when
 * there is no clipboard. Emptying needs it open and also clears the selection, and closing reports
 * whether it was open.
 */
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qtui {

bool QtClipboard::OpenClipboard() {
  if (open_ || QGuiApplication::clipboard() == nullptr) return false;
  open_ = true;
  return true;
}

bool QtClipboard::EmptyClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!open_ || clipboard == nullptr) return false;
  clipboard->clear(QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->clear(QClipboard::Selection);
  return true;
}

bool QtClipboard::CloseClipboard() {
  const bool wasOpen = open_;
  open_ = false;
  return wasOpen;
}

}  // namespace qtui
