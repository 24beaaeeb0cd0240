/*
 * Builds the 1-Click window: a notebook of three pages, a status pane for progress, a hidden
 * checkable file list, and the buttons' handlers. Closing hides the window, lets the main window
 * refresh its report, and zeroes the run's counts and captions.
 */
#include "oneclick/one_click_form.h"

namespace oneclick {

TForm2::TForm2(app::TForm1& main)
    : spStatus1(sbOneClickStatus.addPane("spStatus1", 0)), main_(main) {
  Form2.setCaption("1-Click Maintenace");
  Form2.setPlacement(ui::WindowPlacement::OwnerCenter);
  DeclareDefaultPage();
  DeclareExecutePage();
  DeclareReportPage();
  Form2.content = ui::layout::column({ui::layout::item(nbOneClick)});
  lvDiskCleaner.setVisible(false);
  lvDiskCleaner.setCheckBoxes(true);
  lvDiskCleaner.setColumns({{"Name", 150, false}, {"Size", 80, true}, {"Location", 220, false}});
  // Next stays disabled until a run has finished.
  xpbOneClickNext.setEnabled(false);
  ResetReport();
  ConnectHandlers();
  ConnectLinks();
}

void TForm2::ConnectHandlers() {
  xpbOneClickExecute.onClick = [this] { xpbOneClickExecuteClick(); };
  xpbOneClickRunCancel.onClick = [this] { xpbOneClickRunCancelClick(); };
  xpbOneClickNext.onClick = [this] { xpbOneClickNextClick(); };
  // Both Back buttons share one handler, as do both Close buttons below.
  for (ui::Button* back : {&xpbOneClickBack, &xpbOneClickFinishBack}) {
    back->onClick = [this] { xpbOneClickBackClick(); };
  }
  for (ui::Button* close : {&xpbOneClickClose, &xpbOneClickFinishClose}) {
    close->onClick = [this] { xpbOneClickCloseClick(); };
  }
}

void TForm2::ShowDefaultPage() {
  nbOneClick.setActivePage("Default");
  ShowWindow();
}

void TForm2::ShowWindow() {
  Form2.restore();
  Form2.show();
  Form2.bringToFront();
}

void TForm2::xpbOneClickBackClick() {
  xpbOneClickNext.setEnabled(false);
  nbOneClick.setActivePage("Default");
}

void TForm2::xpbOneClickNextClick() {
  nbOneClick.setActivePage("snbReport");
}

void TForm2::xpbOneClickCloseClick() {
  Form2.hide();
  main_.ReportRefresh();
  ResetReport();
  // The counts go back to zero so that a later run starts from nothing.
  FoundFileCount = 0;
  FoundSizeKB = 0;
  IECount = 0;
  SystemCount = 0;
  HistoryCount = 0;
}

}  // namespace oneclick
