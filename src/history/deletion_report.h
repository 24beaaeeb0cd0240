#pragma once

#include <string>

#include "app/main_form.h"

namespace history {

// What a manager's Delete tells the user: each address on the status pane as it goes, then one
// box that lists them all.
class DeletionReport {
 public:
  explicit DeletionReport(app::TForm1& form) : form_(form) {}

  // Called just before `text` is deleted.
  void Deleting(const std::string& text);
  // "Completed !" on the status pane, and the box.
  void Show();

 private:
  app::TForm1& form_;
  std::string report_;
};

}  // namespace history
