/*
 * Saves the Wine registry after each finished top-level handler and on demand, showing the reason
 * for any failure in an error box.
 */
#include "program/registry_saving.h"

#include "platform/error.h"

namespace program {

RegistrySaving::RegistrySaving(ui::Application& application, platform::WineRegistry& registry)
    : application_(application),
      registry_(registry),
      connection_(application.handlerFinished.connect([this] { SaveNow(); })) {}

void RegistrySaving::SaveNow() {
  if (!registry_.Save()) application_.showError(platform::Error(registry_.SaveError()));
}

}  // namespace program
