#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <set>

#include "qt/display_text.h"
#include "qt/drawn_art.h"
#include "qt/message_box_look.h"

namespace qtui {

namespace {

// A hidden or tool window cannot carry a dialog.
QWidget* DialogParent() {
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() ? active : nullptr;
}

// Paints the window a box stood over as soon as the box is gone: the handler that asked may
// run long (a removal after its confirmation), and the box would stay drawn over the window
// until that window's next full paint.
void RepaintUnder(QWidget* parent) {
  if (!parent || !parent->isVisible()) return;
  // The display takes the box away first, so the paint lands where it stood. No click is
  // taken in here: the handler that asked has not gone on yet.
  QApplication::sync();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  parent->window()->repaint();
  QApplication::sync();
}

// "*.bmp" as "*.[bB][mM][pP]": file dialogs may match names with letter case.
QString AnyCasePattern(const QString& extension) {
  QString pattern = QStringLiteral("*.");
  for (QChar c : extension) {
    if (c.isLetter()) {
      pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace

QStringList PicturePatterns() {
  std::set<QString> extensions;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    extensions.insert(QString::fromLatin1(format).toLower());
  }
  QStringList patterns;
  for (const QString& extension : extensions) patterns.push_back(AnyCasePattern(extension));
  return patterns;
}

int TitleBarWidth(const QString& title, const QFont& font) {
  // Title bars set their text larger and bold, beside the window's icon and its buttons.
  QFont titleFont = font;
  titleFont.setBold(true);
  if (font.pointSizeF() > 0) titleFont.setPointSizeF(font.pointSizeF() * 1.25);
  constexpr int kIconAndButtons = 160;
  return QFontMetrics(titleFont).horizontalAdvance(title) + kIconAndButtons;
}

QString PictureFilter() {
  return QStringLiteral("Pictures (") + PicturePatterns().join(QLatin1Char(' ')) +
         QStringLiteral(");;All files (*)");
}

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view caption,
                                            unsigned flags, QWidget* parent) {
  const MessageBoxLook look = LookOfMessageBox(flags);
  const QString shown = DisplayText(text);
  auto box =
      std::make_unique<QMessageBox>(look.icon, DisplayText(caption), shown, look.buttons, parent);
  box->setTextFormat(Qt::PlainText);
  // Read out by assistive tools as the box's name and text.
  box->setAccessibleName(DisplayText(caption));
  box->setAccessibleDescription(shown);
  box->setDefaultButton(look.defaultButton);
  box->setEscapeButton(look.escapeButton);
  box->setWindowIcon(DrawnAppIcon());
  if (look.topmost) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  // The box wraps its text at half the screen's width: a short question would take two lines,
  // and lines the text breaks itself would come out ragged.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Within what the box allows itself on any screen.
    const int room = screen ? qMin(screen->availableGeometry().width() * 3 / 4, 900) : 600;
    label->setMinimumWidth(qMin(label->fontMetrics().size(0, shown).width(), room));
  }
  return box;
}

std::unique_ptr<QInputDialog> MakeInputBox(std::string_view caption, std::string_view prompt,
                                           std::string_view defaultText, QWidget* parent) {
  auto box = std::make_unique<QInputDialog>(parent);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(DisplayText(caption));
  box->setLabelText(DisplayText(prompt));
  box->setTextValue(DisplayText(defaultText));
  // The box keeps to its layout's size, so the room goes to the line it asks for.
  if (auto* line = box->findChild<QLineEdit*>()) {
    const QMargins margins = box->layout() ? box->layout()->contentsMargins() : QMargins();
    line->setMinimumWidth(TitleBarWidth(box->windowTitle(), box->font()) - margins.left() -
                          margins.right());
  }
  return box;
}

int QtDialogs::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  QWidget* parent = DialogParent();
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, caption, flags, parent);
  box->exec();
  RepaintUnder(parent);
  return ResultOfMessageBox(LookOfMessageBox(flags), box->standardButton(box->clickedButton()));
}

std::optional<std::string> QtDialogs::InputBox(std::string_view caption, std::string_view prompt,
                                               std::string_view defaultText) {
  QWidget* parent = DialogParent();
  const std::unique_ptr<QInputDialog> box = MakeInputBox(caption, prompt, defaultText, parent);
  const bool accepted = box->exec() == QDialog::Accepted;
  RepaintUnder(parent);
  if (!accepted) return std::nullopt;
  return ModelText(box->textValue());
}

std::optional<std::string> QtDialogs::OpenPicture(std::string_view title) {
  // The patterns are long; the filter shows by its name alone.
  const QString chosen =
      QFileDialog::getOpenFileName(DialogParent(), DisplayText(title), QString(), PictureFilter(),
                                   nullptr, QFileDialog::HideNameFilterDetails);
  if (chosen.isEmpty()) return std::nullopt;
  const std::string path = ModelText(chosen);
  return toWindows_ ? toWindows_(path) : path;
}

}  // namespace qtui
