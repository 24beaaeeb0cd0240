/*
 * Converts text between the model's UTF-8 strings and Qt strings, and turns every carriage return,
 * alone or before a line feed, into a single line feed.
 */
#include "qt/display_text.h"

#include "ui/caption_text.h"

namespace qtui {

QString DisplayText(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      converted += '\n';
      // So "a\r\nb" and "a\rb" both show as "a\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      converted += text[i];
    }
  }
  return QString::fromUtf8(converted.data(), static_cast<qsizetype>(converted.size()));
}

QString WithoutMnemonics(std::string_view caption) {
  return DisplayText(ui::WithoutMnemonics(caption));
}

std::string ModelText(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace qtui
