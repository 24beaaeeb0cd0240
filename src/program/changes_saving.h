#pragma once

#include <vector>

#include "platform/pending_changes.h"
#include "ui/application.h"

namespace program {

// The machine's held changes (its registry files, its URL cache containers) are written at the
// end of every top-level handler, and whenever the program asks (after start-up, at exit). A
// save that fails shows its reason in an error box; the changes stay held for the next save.
class ChangesSaving {
 public:
  ChangesSaving(ui::Application& application, std::vector<platform::PendingChanges*> stores);
  ChangesSaving(const ChangesSaving&) = delete;
  ChangesSaving& operator=(const ChangesSaving&) = delete;

  void SaveNow();

 private:
  ui::Application& application_;
  std::vector<platform::PendingChanges*> stores_;
  ui::Connection connection_;
};

}  // namespace program
