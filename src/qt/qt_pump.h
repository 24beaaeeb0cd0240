#pragma once

#include "ui/dialogs.h"
#include "ui/pace.h"

namespace qtui {

using ui::Pace;
using ui::ScreenPace;

// Lets Qt deliver pending events while a long handler runs. Scans ask once per folder and
// removals once per row; events are delivered at the screen's pace.
class QtPump : public ui::MessagePump {
 public:
  void ProcessMessages() override;
};

}  // namespace qtui
