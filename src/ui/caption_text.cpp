#include "ui/caption_text.h"

namespace ui {

// Copies a caption, dropping each single & and turning each && into one &: "R&&D &Tools" gives
// "R&D Tools", and a lone & at the end is dropped.
std::string WithoutMnemonics(std::string_view caption) {
  std::string plain;
  plain.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      plain += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      plain += '&';
      ++i;
    }
  }
  return plain;
}

}  // namespace ui
