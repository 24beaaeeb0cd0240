#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/dialogs.h"

namespace win32ui {

// The program's questions to the user as Windows asks them: MessageBoxA with the program's own
// flags, an input box, and the picture-open dialog (GetOpenFileNameA). Each stands over the
// active window, and that window is painted again as soon as the box is answered: the handler
// that asked may run long (a removal after its confirmation), and the box would stay drawn over
// the window until its next paint.
class Win32Dialogs : public ui::Dialogs {
 public:
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
  std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                      std::string_view defaultText) override;
  std::optional<std::string> OpenPicture(std::string_view title) override;
};

// The answer a message box of these flags gives when it could not be shown: the one that
// changes nothing (No, Cancel).
int UnansweredResult(unsigned flags);

}  // namespace win32ui
