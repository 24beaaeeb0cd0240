#include "app/main_form.h"
#include "app/summary.h"

namespace app {

void TForm1::OneClick(ui::StatusPane& pane) {
  const std::string time = GetTimeStr();
  // The saved 1-Click items choose the tools; each tool runs what its own list shows marked now.
  // The Disk Cleaner never runs unattended: it deletes what its scan finds without a look.
  auto run = [&pane](bool chosen, const QuickStartExecutor& executor) {
    return chosen && executor ? executor(false, pane) : 0;
  };
  const int ie = run(ProfileFlags.OneClick[0], quickStarts.RepairIE);
  const int system = run(ProfileFlags.OneClick[1], quickStarts.RepairSystem);
  const int history = run(ProfileFlags.OneClick[2], quickStarts.CleanHistory);
  {
    platform::PrivateProfile file = profile.Open();
    if (ie > 0) WriteSummary(file, kIERepairerRecord, ie, time);
    if (system > 0) WriteSummary(file, kSysRepairerRecord, system, time);
    if (history > 0) WriteSummary(file, kHistoryCleanerRecord, history, time);
  }
  ReportRefresh();
}

}  // namespace app
