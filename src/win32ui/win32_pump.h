#pragma once

#include "ui/dialogs.h"

namespace win32ui {

// Lets pending window messages run while a long handler works (PeekMessageA), the dialog
// manager's keys included, so a click on Stop or Cancel reaches a running scan. Scans ask once
// per folder and removals once per row; messages are delivered at the screen's pace.
class Win32Pump : public ui::MessagePump {
 public:
  void ProcessMessages() override;
};

// The program's message loop: runs until the main window's close posts the quit message, and
// returns its exit code.
int RunMessageLoop();

}  // namespace win32ui
