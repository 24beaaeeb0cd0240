/*
 * Runs a tool's checked quick-start options in catalogue order and builds the text of its result
 * box.
 */
#include "app/quick_start_run.h"

namespace app {

QuickStartRun RunMarkedOptions(const ui::CheckList& list, OptionCatalogue catalogue,
                               ui::StatusPane& pane, const std::function<void(int)>& run) {
  QuickStartRun done;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const int index = static_cast<int>(i);
    // Catalogue entries past the end of the list count as unmarked: with 3 list items and 5
    // entries, entries 3 and 4 never run.
    if (index >= list.count() || !list.checked(index)) continue;
    const QuickStartOption& option = catalogue[i];
    ++done.count;
    done.ReportText += option.item;
    done.ReportText += '\r';
    pane.setText(option.before);
    run(index);
    pane.setText(option.after);
  }
  return done;
}

void ShowQuickStartReport(ui::Dialogs& dialogs, std::string_view tool, std::string ReportText) {
  if (ReportText.empty()) ReportText = "No option is selected";
  dialogs.MessageBox(
      std::string(tool) + " has successfully executed the next options:\r" + ReportText, "Hint",
      ui::kHintFlags);
}

}  // namespace app
