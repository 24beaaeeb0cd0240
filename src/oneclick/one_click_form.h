#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/notebook.h"
#include "ui/status_bar.h"
#include "ui/window.h"

namespace oneclick {

// The 1-Click Maintenance window: runs the options marked in each tool in one pass, without
// asking, records the run and reports it.
class TForm2 : public app::OneClickWindowLink {
 public:
  explicit TForm2(app::TForm1& main);
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  ui::Window Form2{"Form2", 620, 430};
  ui::Notebook nbOneClick{"nbOneClick"};

  // --- "Default"
  ui::Label lblIERepairSettings{"lblIERepairSettings", "IE Repairer settings", ui::LabelTone::Hot};
  ui::Label lblSysRepairSettings{"lblSysRepairSettings", "System Repairer settings",
                                 ui::LabelTone::Hot};
  ui::Label lblHistorySettings{"lblHistorySettings", "History Eraser settings", ui::LabelTone::Hot};
  ui::Label lblDiskCleanerSettings{"lblDiskCleanerSettings", "Disk Cleaner settings",
                                   ui::LabelTone::Hot};
  ui::Label lblOneClickSettings{"lblOneClickSettings", "1-Click settings", ui::LabelTone::Hot};
  ui::Button xpbOneClickExecute{"xpbOneClickExecute", "&Execute"};
  ui::Button xpbOneClickClose{"xpbOneClickClose", "&Close"};

  // --- "snbExecute"
  ui::StatusBar sbOneClickStatus{"sbOneClickStatus"};
  ui::StatusPane& spStatus1;
  ui::Button xpbOneClickRunCancel{"xpbOneClickRunCancel", "&Cancel"};
  ui::Button xpbOneClickNext{"xpbOneClickNext", "&Next"};
  ui::Button xpbOneClickBack{"xpbOneClickBack", "&Back"};
  // The junk files the disk step found, as the Disk Cleaner lists them; never shown.
  ui::ListView lvDiskCleaner{"lvDiskCleaner"};

  // --- "snbReport"
  ui::Label Label1{"Label1"};
  ui::Label Label3{"Label3"};
  ui::Label Label5{"Label5"};
  ui::Label Label7{"Label7"};
  ui::Button xpbOneClickFinishBack{"xpbOneClickFinishBack", "&Back"};
  ui::Button xpbOneClickFinishClose{"xpbOneClickFinishClose", "&Close"};

  // --- the run
  bool OneClickCancelled = false;
  std::int32_t FoundFileCount = 0;
  std::int64_t FoundSizeKB = 0;
  int IECount = 0;
  int SystemCount = 0;
  int HistoryCount = 0;
  // Read from the list files at every disk step: the run works from the saved lists.
  std::vector<std::string> DefaultMasks;
  std::vector<std::string> MaskList;
  std::vector<std::string> UncheckedMasks;

  void ShowDefaultPage() override;
  void ShowWindow() override;
  void StopRun() override;

  void xpbOneClickExecuteClick();
  void xpbOneClickRunCancelClick();
  void CleanDisk();
  void xpbOneClickBackClick();
  void xpbOneClickNextClick();
  void xpbOneClickCloseClick();

  // --- the links of "Default"
  void lblIERepairSettingsClick();
  void lblSysRepairSettingsClick();
  void lblHistorySettingsClick();
  void lblDiskCleanerSettingsClick();
  void lblOneClickSettingsClick();

 private:
  void DeclareDefaultPage();
  void DeclareExecutePage();
  void DeclareReportPage();
  void ConnectHandlers();
  void ConnectLinks();

  // Lists the junk files of the checked drives by the saved masks, into the hidden list.
  void RunDiskStep();
  // Writes the Summary and the result lines of the tools whose count is above 0.
  void RecordResults(const std::string& time);
  // The result lines' texts before any run.
  void ResetReport();
  // Both ReturnPages become the marker by which the main window's settings come back here.
  void MarkReturnToOneClick();
  void ShowMainWindow();
  // Opens a tool's quick-start page through the main window's own link to it.
  void OpenQuickStartSettings(ui::Label& toolLink);

  app::TForm1& main_;
};

}  // namespace oneclick
