#pragma once

#include <memory>
#include <string>

#include "ui/label.h"
#include "win32ui/build_options.h"
#include "win32ui/control_view.h"

namespace win32ui {

// What a label shows at a width. A label of a column wraps its text; a text that carries its
// own line breaks shows with those breaks alone where its longest line fits, and where it does
// not, its lines run together as one paragraph, so the label never shows a line wrapped in the
// middle and then broken short.
class LabelText {
 public:
  void set(std::string text, bool wraps);
  const std::string& source() const { return source_; }
  const std::string& shownAt(HFONT font, int width) const;
  // As wide as the longest line.
  int naturalWidth(HFONT font) const;
  int heightFor(HFONT font, int width) const;

 private:
  std::string source_;
  std::string joined_;
  bool wraps_ = false;
  bool ownBreaks_ = false;
};

// A label's view: plain text as a static control, a label that takes clicks (a link, a hot
// label) as a window of its own that Tab reaches and Space or Enter presses. The text shows
// literally (no mnemonic); tone and font follow the model, and a click reaches the model's label.
std::unique_ptr<View> MakeLabelView(ui::Label& label, HWND parent, const BuildOptions& options,
                                    Placement placement);

// A control of a kind no view knows: its caption as a static text, so it is at least seen.
std::unique_ptr<View> MakeCaptionView(ui::Control& control, HWND parent,
                                      const BuildOptions& options, Placement placement);

}  // namespace win32ui
