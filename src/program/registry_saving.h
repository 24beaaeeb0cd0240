#pragma once

#include "platform/machine/wine_registry.h"
#include "ui/application.h"

namespace program {

// Registry changes reach Wine's files at the end of every top-level handler, and whenever the
// program asks (after start-up, at exit). A save that fails shows its reason in an error box;
// the changes stay held for the next save.
class RegistrySaving {
 public:
  RegistrySaving(ui::Application& application, platform::WineRegistry& registry);
  RegistrySaving(const RegistrySaving&) = delete;
  RegistrySaving& operator=(const RegistrySaving&) = delete;

  void SaveNow();

 private:
  ui::Application& application_;
  platform::WineRegistry& registry_;
  ui::Connection connection_;
};

}  // namespace program
