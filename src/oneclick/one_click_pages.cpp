/*
 * Declares the layouts of the window's three notebook pages. The page names given to addPage
 * ("Default", "snbExecute", "snbReport") are the names the other methods pass to setActivePage.
 * Labels that need only text are made inside the page. Labels, buttons and the status bar owned by
 * the window are placed by reference, so their handlers and captions stay with the window.
 */
#include "oneclick/one_click_form.h"

namespace oneclick {

using namespace ui::layout;

void TForm2::DeclareDefaultPage() {
  // The start page, shown when the window opens and after Back.
  ui::Page& page = nbOneClick.addPage("Default");
  // These labels are made first so that they can be made bold before the layout holds them.
  ui::Label& note = page.make<ui::Label>("lblOneClickNote", "Note:");
  note.setBold(true);
  ui::Label& modules = page.make<ui::Label>("lblOneClickModules", "Change options of each module:");
  modules.setBold(true);
  ui::Label& select =
      page.make<ui::Label>("lblOneClickSelect", "Select which module you want to execute:");
  select.setBold(true);
  // The "\r\n" in the texts breaks the labels into lines; the rows indent the tool links by 16 and
  // push them left with a trailing stretch.
  page.layout = column(
      {item(page.make<ui::Label>("lblOneClickTitle",
                                 "Welcome to Sparvane Utilities 1-Click Maintenance Tool",
                                 ui::LabelTone::Heading)),
       item(page.make<ui::Label>(
           "lblOneClickExplain",
           "You can repair your Internet Explorer and system affected by malicious code, erase "
           "your \r\nprivacy data and clean up your hard drive easily and quickly.\r\nOptions for "
           "this utility are the same as in each individual module, so it is advisable to check "
           "\r\neach module options before you run 1-Click Maintenance. Just in earch module "
           "select options \r\nyou want to execute and click Save.")),
       item(note),
       item(page.make<ui::Label>("lblOneClickNoteText",
                                 "You won't be asked to confirm any repair/deletion/remove, all "
                                 "those cannot be \r\nreversed.")),
       spacing(4), item(modules),
       row({spacing(16), item(lblIERepairSettings), spacing(24), item(lblSysRepairSettings),
            stretch()}),
       row({spacing(16), item(lblHistorySettings), spacing(24), item(lblDiskCleanerSettings),
            stretch()}),
       spacing(4), item(select), row({spacing(16), item(lblOneClickSettings), stretch()}),
       stretch(),
       item(page.make<ui::Label>("lblOneClickContinue",
                                 "To continue, click the \"Execute\" button below")),
       row({stretch(), item(xpbOneClickExecute), item(xpbOneClickClose)})});
}

// The page shown while the run goes on: the status bar reports progress, and Back, Next and Cancel
// sit at the bottom right.
void TForm2::DeclareExecutePage() {
  ui::Page& page = nbOneClick.addPage("snbExecute");
  // The hidden result list has no place in the layout: it is never shown.
  page.layout = column(
      {item(page.make<ui::Label>("lblOneClickRunning", "1-Click Maintenance is running now",
                                 ui::LabelTone::Heading)),
       item(page.make<ui::Label>(
           "lblOneClickRunningText",
           "Repairing Internet Explorer and System or Scaning and deleting history or junk files "
           "now.\r\nThis process may take some time, please be patient.")),
       stretch(), item(sbOneClickStatus),
       row({stretch(), item(xpbOneClickBack), item(xpbOneClickNext), item(xpbOneClickRunCancel)})});
}

void TForm2::DeclareReportPage() {
  // The page shown after a run that was not cancelled.
  ui::Page& page = nbOneClick.addPage("snbReport");
  // Each tool's heading, with its result line under it.
  auto line = [&page](const char* name, const char* heading, ui::Label& result) {
    // The heading is bold; the result label is one of the window's own, so RecordResults and
    // ResetReport can change its caption.
    ui::Label& head = page.make<ui::Label>(name, heading);
    head.setBold(true);
    return column({item(head), row({spacing(16), item(result), stretch()})});
  };
  // The four results appear in the tool order of the run, under a title, with Back and Close at
  // the bottom right.
  page.layout =
      column({item(page.make<ui::Label>("lblOneClickFinished", "1-Click Maintenance finished",
                                        ui::LabelTone::Heading)),
              spacing(4), line("lblReportIERepairer", "IE Repairer:", Label1),
              line("lblReportSysRepairer", "System Repairer:", Label3),
              line("lblReportHistoryCleaner", "History Cleaner:", Label5),
              line("lblReportDiskCleaner", "Disk Cleaner:", Label7), stretch(),
              row({stretch(), item(xpbOneClickFinishBack), item(xpbOneClickFinishClose)})});
}

}  // namespace oneclick
