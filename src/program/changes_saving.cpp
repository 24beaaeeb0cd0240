#include "program/changes_saving.h"

#include "platform/error.h"

namespace program {

ChangesSaving::ChangesSaving(ui::Application& application,
                             std::vector<platform::PendingChanges*> stores)
    : application_(application),
      stores_(std::move(stores)),
      connection_(application.handlerFinished.connect([this] { SaveNow(); })) {}

void ChangesSaving::SaveNow() {
  // Each store is saved whatever became of the others; one box tells every failure.
  std::string errors;
  for (platform::PendingChanges* store : stores_) {
    if (store->Save()) continue;
    if (!errors.empty()) errors += '\n';
    errors += store->SaveError();
  }
  if (!errors.empty()) application_.showError(platform::Error(errors));
}

}  // namespace program
