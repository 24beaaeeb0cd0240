/*
 * Gathers the deleted addresses, each after a carriage return, and shows them under one heading in
 * a hint box.
 */
#include "history/deletion_report.h"

namespace history {

void DeletionReport::Deleting(const std::string& text) {
  report_ += '\r';
  report_ += text;
  form_.spStatus1.setText("Deleting " + text);
}

void DeletionReport::Show() {
  form_.spStatus1.setText("Completed !");
  form_.application.dialogs().MessageBox(
      "The next checked options have been successfully executed:\r" + report_, "Hint",
      ui::kHintFlags);
}

}  // namespace history
