#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/option_catalogue.h"
#include "ui/check_list.h"
#include "ui/dialogs.h"
#include "ui/status_bar.h"

namespace app {

// What a quick start ran: how many options, and their captions, each followed by a CR.
struct QuickStartRun {
  int count = 0;
  std::string ReportText;
};

// Runs the options marked in `list` at this moment, in catalogue order: each one's "before" line
// shows on `pane`, `run` does it (given its catalogue index), then its "after" line shows. An
// error raised by `run` ends the run there.
QuickStartRun RunMarkedOptions(const ui::CheckList& list, OptionCatalogue catalogue,
                               ui::StatusPane& pane, const std::function<void(int)>& run);

// The result box of a tool's quick start: what ran, or "No option is selected".
void ShowQuickStartReport(ui::Dialogs& dialogs, std::string_view tool, std::string ReportText);

}  // namespace app
