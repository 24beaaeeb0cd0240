/*
 * Turns a run's counts into the report: RecordResults writes a summary record to the profile for
 * each tool that did something and sets that tool's result line. ResetReport puts back the lines
 * shown before any run.
 */
#include "app/summary.h"
#include "diskclean/junk_scan.h"
#include "oneclick/one_click_form.h"
#include "platform/user_locale.h"

namespace oneclick {

void TForm2::RecordResults(const std::string& time) {
  // A count of 0 writes nothing and leaves its line as an earlier run left it.
  platform::PrivateProfile profile = main_.profile.Open();
  auto record = [&](int count, const app::SummaryRecord& summary, ui::Label& line,
                    const char* text) {
    if (count <= 0) return;
    app::WriteSummary(profile, summary, count, time);
    // For example, a count of 3 gives "3 options were repaired.".
    line.setCaption(std::to_string(count) + text);
  };
  record(IECount, app::kIERepairerRecord, Label1, " options were repaired.");
  record(SystemCount, app::kSysRepairerRecord, Label3, " options were repaired.");
  record(HistoryCount, app::kHistoryCleanerRecord, Label5, " history options were deleted.");
  if (FoundFileCount > 0) {
    // The files found, written before any of them is deleted.
    const std::string megabytes =
        diskclean::Megabytes(FoundSizeKB, platform::DecimalSeparator(main_.services.registry));
    app::WriteSummary(profile, app::kDiskCleanerRecord, FoundFileCount, time, megabytes);
    Label7.setCaption(std::to_string(FoundFileCount) + " files were deleted that occupy " +
                      megabytes + " MB");
  }
}

void TForm2::ResetReport() {
  Label1.setCaption("0 options were repaired.");
  Label3.setCaption("0 options were repaired.");
  Label5.setCaption("0 history options were deleted.");
  Label7.setCaption("0 files were deleted that occupy 0 MB.");
}

}  // namespace oneclick
