/*
 * Checks the main window's page navigation against one table of triggers, then covers the narrower
 * rules around it: the system repairer's action notebook, action captions, where Settings returns
 * to, the settings tree, page-dependent panes, status hints, link labels and the select/unselect
 * pairs. Each table row carries an action on the started Program, the page names the left and
 * right notebooks must show afterwards and, when a radio button gets pressed, a getter for it.
 * Every test builds its own TestMachine and calls start(), so no state carries over between tests
 * or table rows. Checks read notebook page names, button state and the machine's recorded message
 * boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

// One row of the navigation table; the same rows feed both the per-trigger check and the
// page-coverage check.
struct Navigation {
  // Label for SCOPED_TRACE output; the per-trigger test also compares it with "sgbSettings" to
  // choose its lead-in clicks, so that row's name must stay exact.
  const char* trigger;
  // Clicks one or more controls on the started program; rows with several clicks open the needed
  // page first.
  std::function<void(program::Program&)> act;
  // Expected activeName() of nbLeft afterwards, and also counted as reached in the coverage test.
  const char* left;
  // Expected activeName() of nbRight afterwards, and also counted as reached in the coverage test.
  const char* right;
  // The radio button that shows pressed afterwards, if the navigation presses one.
  std::function<ui::Button&(app::TForm1&)> pressed;
};

// Builds a new vector on every call, so each test gets fresh lambdas with no shared state.
std::vector<Navigation> NavigationTable() {
  using P = program::Program;
  using F = app::TForm1;
  return {
      {"sgbMainWelcome", [](P& p) { p.form1.sgbMainWelcome.click(); }, "snbDefault", "snbWelcome",
       [](F& f) -> ui::Button& { return f.sgbMainWelcome; }},
      {"sgbRepair", [](P& p) { p.form1.sgbRepair.click(); }, "snbDefault", "snbDefault",
       [](F& f) -> ui::Button& { return f.sgbRepair; }},
      {"sgbClean", [](P& p) { p.form1.sgbClean.click(); }, "snbDefault", "snbClean",
       [](F& f) -> ui::Button& { return f.sgbClean; }},
      {"sgbSettings", [](P& p) { p.form1.sgbSettings.click(); }, "snbSettings", "snbSettings",
       nullptr},
      {"lblIERepair", [](P& p) { p.form1.lblIERepair.click(); }, "snbIERepair", "snbIERepair",
       [](F& f) -> ui::Button& { return f.sgbIERepairQS; }},
      {"sgbIERepairView", [](P& p) { p.form1.sgbIERepairView.click(); }, "snbIERepair", "snbIEView",
       [](F& f) -> ui::Button& { return f.sgbIERepairView; }},
      {"sgbIERepairIEOptions", [](P& p) { p.form1.sgbIERepairIEOptions.click(); }, "snbIERepair",
       "snbInternetOptions", [](F& f) -> ui::Button& { return f.sgbIERepairIEOptions; }},
      {"sgbIERepairContextMenu", [](P& p) { p.form1.sgbIERepairContextMenu.click(); },
       "snbIERepair", "snbContextMenu",
       [](F& f) -> ui::Button& { return f.sgbIERepairContextMenu; }},
      {"sgbIERepairToolbar", [](P& p) { p.form1.sgbIERepairToolbar.click(); }, "snbIERepair",
       "snbToolbar", [](F& f) -> ui::Button& { return f.sgbIERepairToolbar; }},
      {"sgbIERepairQS",
       [](P& p) {
         // The View click first puts another IE page on the right, so the QS click is checked as a
         // switch back to snbIERepair.
         p.form1.sgbIERepairView.click();
         p.form1.sgbIERepairQS.click();
       },
       "snbIERepair", "snbIERepair", [](F& f) -> ui::Button& { return f.sgbIERepairQS; }},
      {"sgbSysRepairQS",
       [](P& p) {
         // The OEM page is opened first so that the QS click has a different System Repairer page
         // to switch away from.
         p.form1.sgbSysRepairOEM.click();
         p.form1.sgbSysRepairQS.click();
       },
       "snbSysRepair", "snbSysRepair", [](F& f) -> ui::Button& { return f.sgbSysRepairQS; }},
      {"sgbHistoryCleanQS",
       [](P& p) {
         // The Cookies page is opened first; the QS click must then bring the right notebook to
         // snbCleanQuickStart.
         p.form1.sgbHistoryCleanCookies.click();
         p.form1.sgbHistoryCleanQS.click();
       },
       "snbClean", "snbCleanQuickStart", [](F& f) -> ui::Button& { return f.sgbHistoryCleanQS; }},
      {"lblSysRepair", [](P& p) { p.form1.lblSysRepair.click(); }, "snbSysRepair", "snbSysRepair",
       [](F& f) -> ui::Button& { return f.sgbSysRepairQS; }},
      {"sgbSysRepairGeneral", [](P& p) { p.form1.sgbSysRepairGeneral.click(); }, "snbSysRepair",
       "snbGeneral", [](F& f) -> ui::Button& { return f.sgbSysRepairGeneral; }},
      {"sgbSysRepairOEM", [](P& p) { p.form1.sgbSysRepairOEM.click(); }, "snbSysRepair", "snbOEM",
       [](F& f) -> ui::Button& { return f.sgbSysRepairOEM; }},
      {"lblHistory", [](P& p) { p.form1.lblHistory.click(); }, "snbClean", "snbCleanQuickStart",
       [](F& f) -> ui::Button& { return f.sgbHistoryCleanQS; }},
      {"sgbHistoryCleanTypedUrls", [](P& p) { p.form1.sgbHistoryCleanTypedUrls.click(); },
       "snbClean", "snbTypedUrls", [](F& f) -> ui::Button& { return f.sgbHistoryCleanTypedUrls; }},
      {"sgbHistoryCleanCookies", [](P& p) { p.form1.sgbHistoryCleanCookies.click(); }, "snbClean",
       "snbCookies", [](F& f) -> ui::Button& { return f.sgbHistoryCleanCookies; }},
      {"lblDiskCleaner", [](P& p) { p.form1.lblDiskCleaner.click(); }, "snbDiskCleaner",
       "snbDiskCleaner", nullptr},
      {"lblEmptyFolderFinder", [](P& p) { p.form1.lblEmptyFolderFinder.click(); }, "snbEmptyFolder",
       "snbEmptyFolder", nullptr},
      {"bgEmptyFolderSettings",
       [](P& p) {
         // The settings button belongs to the empty-folder page, so that page has to be open
         // before the button can be pressed.
         p.form1.lblEmptyFolderFinder.click();
         p.form1.bgEmptyFolderSettings.click();
       },
       "snbEmptyFolderSettings", "snbEmptyFolderSettings", nullptr},
      {"sgbEmptyFolderSettingsOk",
       [](P& p) {
         // Ok on the empty-folder settings page leads back to snbEmptyFolder on both notebooks,
         // not to the general Settings pages.
         p.form1.lblEmptyFolderFinder.click();
         p.form1.bgEmptyFolderSettings.click();
         p.form1.sgbEmptyFolderSettingsOk.click();
       },
       "snbEmptyFolder", "snbEmptyFolder", nullptr},
      {"sgbIERepairActionBack",
       [](P& p) {
         // Each Back row first opens the page that owns the Back button; these repair Back buttons
         // end on snbDefault on both sides with nothing pressed.
         p.form1.lblIERepair.click();
         p.form1.sgbIERepairActionBack.click();
       },
       "snbDefault", "snbDefault", nullptr},
      {"sgbSysRepairQSBack",
       [](P& p) {
         p.form1.lblSysRepair.click();
         p.form1.sgbSysRepairQSBack.click();
       },
       "snbDefault", "snbDefault", nullptr},
      {"sgbSysRepairActionBack",
       [](P& p) {
         p.form1.sgbSysRepairOEM.click();
         p.form1.sgbSysRepairActionBack.click();
       },
       "snbDefault", "snbDefault", nullptr},
      {"sgbGeneralActionBack",
       [](P& p) {
         p.form1.sgbSysRepairGeneral.click();
         p.form1.sgbGeneralActionBack.click();
       },
       "snbDefault", "snbDefault", nullptr},
      {"sgbHistoryCleanActionBack",
       [](P& p) {
         // Unlike the repair Back buttons, the History Back leaves snbClean on the right and
         // sgbClean pressed.
         p.form1.lblHistory.click();
         p.form1.sgbHistoryCleanActionBack.click();
       },
       "snbDefault", "snbClean", [](F& f) -> ui::Button& { return f.sgbClean; }},
      {"sgbDiskCleanBack",
       [](P& p) {
         p.form1.lblDiskCleaner.click();
         p.form1.sgbDiskCleanBack.click();
       },
       "snbDefault", "snbClean", [](F& f) -> ui::Button& { return f.sgbClean; }},
      {"bgEmptyFolderBack",
       [](P& p) {
         p.form1.lblEmptyFolderFinder.click();
         p.form1.bgEmptyFolderBack.click();
       },
       "snbDefault", "snbClean", [](F& f) -> ui::Button& { return f.sgbClean; }},
      {"sgbDiskCleanSettings",
       [](P& p) {
         // The disk cleaner's own settings button opens the shared snbSettings pages on both
         // notebooks.
         p.form1.lblDiskCleaner.click();
         p.form1.sgbDiskCleanSettings.click();
       },
       "snbSettings", "snbSettings", nullptr},
  };
}

// Every row gets a new machine, so one row's clicks cannot change the pages that another row
// starts from.
TEST(Navigation, EveryTriggerShowsItsPages) {
  for (const Navigation& step : NavigationTable()) {
    // Labels every failure in this iteration with the row's trigger name.
    SCOPED_TRACE(step.trigger);
    TestMachine machine;
    program::Program& program = machine.start();
    // Leave the start pages first, so every navigation is a real change.
    program.form1.sgbSettings.click();
    // The lead-in click already opened Settings, so the sgbSettings row would change nothing;
    // sgbRepair moves away first so that row's click is also a real change.
    if (std::string(step.trigger) == "sgbSettings") program.form1.sgbRepair.click();

    step.act(program);

    EXPECT_EQ(program.form1.nbLeft.activeName(), step.left);
    EXPECT_EQ(program.form1.nbRight.activeName(), step.right);
    // Rows with a null pressed getter skip the radio-button checks.
    if (step.pressed) {
      ui::Button& button = step.pressed(program.form1);
      EXPECT_TRUE(button.pressed());
      // The radio button must belong to a group whose pressed button is this one. ASSERT returns
      // from the whole test, so the remaining rows then go unchecked.
      ASSERT_NE(button.group(), nullptr);
      EXPECT_EQ(button.group()->pressedButton(), &button);
    }
    // No navigation may show a message box.
    EXPECT_TRUE(machine.dialogs.boxes.empty());
  }
}

// Every page that either notebook holds must be the expected page of some table row; the
// settings-tree pages are added by hand.
TEST(Navigation, EveryPageOfBothNotebooksIsReached) {
  std::set<std::string> left;
  std::set<std::string> right;
  for (const Navigation& step : NavigationTable()) {
    left.insert(step.left);
    right.insert(step.right);
  }
  // The settings tree reaches the rest.
  right.insert({"snbOneClick", "snbSelectDisk", "snbTypeOfFiles"});
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // Failures print the page name that no row reaches.
  for (const auto& page : form.nbLeft.pages())
    EXPECT_TRUE(left.count(page->name())) << page->name();
  for (const auto& page : form.nbRight.pages()) {
    EXPECT_TRUE(right.count(page->name())) << page->name();
  }
}

// The action notebook starts on snbQuickStart, each System Repairer button selects its own page,
// and the final QS click checks the way back.
TEST(Navigation, TheSystemRepairerActionNotebookFollowsItsPage) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  EXPECT_EQ(form.nbSysRepairAction.activeName(), "snbQuickStart");
  form.sgbSysRepairOEM.click();
  EXPECT_EQ(form.nbSysRepairAction.activeName(), "snbOEM");
  form.sgbSysRepairGeneral.click();
  EXPECT_EQ(form.nbSysRepairAction.activeName(), "snbGeneral");
  form.sgbSysRepairQS.click();
  EXPECT_EQ(form.nbSysRepairAction.activeName(), "snbQuickStart");
}

// Step holds references to form buttons, so the list can be built inline from the started form.
TEST(Navigation, ActionButtonCaptionsFollowThePage) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  struct Step {
    ui::Button& trigger;
    const char* caption;
  };
  // The IE steps all read one shared action button whose caption changes with the page; a leading
  // '&' marks the keyboard accelerator letter.
  ui::Button& ieAction = form.sgbIERepairActionRepair;
  // IEOptions appears twice so that, after a "&Delete" page, the caption has to return to "&Save".
  for (const Step& step :
       {Step{form.sgbIERepairView, "&Save"}, Step{form.sgbIERepairIEOptions, "&Save"},
        Step{form.sgbIERepairContextMenu, "&Delete"}, Step{form.sgbIERepairIEOptions, "&Save"},
        Step{form.sgbIERepairToolbar, "&Delete"}, Step{form.sgbIERepairQS, "&Repair"}}) {
    step.trigger.click();
    EXPECT_EQ(ieAction.caption(), step.caption) << step.trigger.name();
  }
  // The History page must be open before its Cookies button can be pressed; the History action
  // button then follows the same caption rule.
  form.lblHistory.click();
  form.sgbHistoryCleanCookies.click();
  EXPECT_EQ(form.sgbHistoryCleanActionClean.caption(), "&Delete");
  form.sgbHistoryCleanQS.click();
  EXPECT_EQ(form.sgbHistoryCleanActionClean.caption(), "&Clean");
}

// Opening Settings records the left and right pages it was opened from in ReturnPages, and Back
// returns to them.
TEST(ReturnPages, SettingsBackReturnsWhereTheSettingsWereOpenedFrom) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;

  form.lblDiskCleaner.click();
  form.sgbDiskCleanSettings.click();
  EXPECT_EQ(form.ReturnPages,
            (std::pair<std::string, std::string>{"snbDiskCleaner", "snbDiskCleaner"}));
  // Opening Settings from the disk cleaner also selects tree node 3.
  EXPECT_EQ(form.tvSettings.selectedIndex(), 3);
  form.xpbSettingsBack.click();
  EXPECT_EQ(form.nbLeft.activeName(), "snbDiskCleaner");
  EXPECT_EQ(form.nbRight.activeName(), "snbDiskCleaner");

  // When Settings is left through sgbRepair and then reopened, Back does not land on the Repair
  // pages; it shows the default/welcome pages with MainWelcome pressed.
  form.sgbSettings.click();
  form.sgbRepair.click();  // somewhere else in between
  form.sgbSettings.click();
  form.xpbSettingsBack.click();
  EXPECT_EQ(form.nbLeft.activeName(), "snbDefault");
  EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
  EXPECT_TRUE(form.sgbMainWelcome.pressed());
}

// A ReturnPages pair of "OneClick" makes Back show the second window and then the welcome pages.
TEST(ReturnPages, AVisitFromTheOneClickWindowGoesBackToIt) {
  TestMachine machine;
  program::Program& program = machine.start();
  app::TForm1& form = program.form1;
  form.ReturnPages = {"OneClick", "OneClick"};
  // The pages are set directly instead of through sgbSettings, because pressing Settings replaces
  // the marker (see the next test).
  form.nbLeft.setActivePage("snbSettings");
  form.nbRight.setActivePage("snbOneClick");

  form.xpbSettingsBack.click();

  EXPECT_TRUE(program.form2.Form2.showing());
  EXPECT_EQ(form.nbLeft.activeName(), "snbDefault");
  EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
  EXPECT_TRUE(form.sgbMainWelcome.pressed());
  // The marker stays until one of the Settings buttons is pressed.
  EXPECT_EQ(form.ReturnPages.first, "OneClick");
}

// sgbSettings overwrites the "OneClick" marker, so Back afterwards neither shows the second window
// nor leaves the welcome page.
TEST(ReturnPages, PressingSettingsDropsTheOneClickMarker) {
  TestMachine machine;
  program::Program& program = machine.start();
  app::TForm1& form = program.form1;
  form.ReturnPages = {"OneClick", "OneClick"};

  form.sgbSettings.click();
  form.xpbSettingsBack.click();

  EXPECT_FALSE(program.form2.Form2.showing());
  EXPECT_EQ(form.nbRight.activeName(), "snbWelcome");
}

TEST(SettingsTree, NodesChooseTheRightPage) {
  // Tree node index paired with the right-hand page that clicking it must show; nodes 2 and 3
  // share a page.
  const std::pair<int, const char*> kNodes[] = {
      {0, "snbSettings"},    {1, "snbOneClick"},    {2, "snbSelectDisk"},  {3, "snbSelectDisk"},
      {4, "snbTypeOfFiles"}, {5, "snbTypeOfFiles"}, {6, "snbTypeOfFiles"},
  };
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  form.sgbSettings.click();
  // Nodes 5 and 6 leave the page the previous node showed.
  for (const auto& [node, page] : kNodes) {
    form.tvSettings.click(node);
    EXPECT_EQ(form.nbRight.activeName(), page) << "node " << node;
    // No tree node changes the left notebook; it stays on snbSettings.
    EXPECT_EQ(form.nbLeft.activeName(), "snbSettings");
  }
}

// Leaving Settings and pressing it again keeps tree node 4 selected, yet the right notebook
// reopens on the top snbSettings page and not on node 4's page.
TEST(SettingsTree, SettingsKeepsTheTreeSelection) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  form.sgbSettings.click();
  form.tvSettings.click(4);
  form.sgbRepair.click();
  form.sgbSettings.click();
  EXPECT_EQ(form.nbRight.activeName(), "snbSettings");
  EXPECT_EQ(form.tvSettings.selectedIndex(), 4);
}

// Each row sets only the right page directly, then checks both save buttons, the heights of the
// two action panes (120 unless their save button shows) and the two counter panes.
TEST(PageChange, SaveButtonsAndCounterPanesShowOnlyOnTheirPages) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  struct Expect {
    const char* page;
    bool ieSave;
    int ieHeight;
    bool historySave;
    int historyHeight;
    bool counters;
  };
  // The final snbIEView row shows that another IE page hides the IE save button and restores the
  // 120 height.
  for (const Expect& e : {Expect{"snbWelcome", false, 120, false, 120, false},
                          Expect{"snbIERepair", true, 153, false, 120, false},
                          Expect{"snbCleanQuickStart", false, 120, true, 152, false},
                          Expect{"snbDiskCleaner", false, 120, false, 120, true},
                          Expect{"snbIEView", false, 120, false, 120, false}}) {
    form.nbRight.setActivePage(e.page);
    EXPECT_EQ(form.sgbIERepairActionSave.visible(), e.ieSave) << e.page;
    EXPECT_EQ(form.rpIERepairAction.height(), e.ieHeight) << e.page;
    EXPECT_EQ(form.sgbHistoryCleanActionSave.visible(), e.historySave) << e.page;
    EXPECT_EQ(form.rpHistoryCleanAction.height(), e.historyHeight) << e.page;
    EXPECT_EQ(form.spStatus2.visible(), e.counters) << e.page;
    EXPECT_EQ(form.spStatus3.visible(), e.counters) << e.page;
  }
}

// Entering a control puts its hint in spStatus1, leaving clears it, and the next control's hint
// replaces it.
TEST(StatusHint, TheHintOfTheControlUnderTheMouseShowsInTheFirstPane) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  form.ibMiniToTray.mouseEnter();
  EXPECT_EQ(form.spStatus1.text(), "Minimize to system tray");
  form.ibMiniToTray.mouseLeave();
  EXPECT_EQ(form.spStatus1.text(), "");
  form.lblWebSite.mouseEnter();
  EXPECT_EQ(form.spStatus1.text(), "Visit our website!");
}

TEST(LinkLabels, UnderlinedOnlyWhileTheMouseIsOverThem) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // All five link labels must follow the same rule: bold at all times, underlined only while the
  // mouse is over them.
  for (ui::Label* link : {&form.lblIERepair, &form.lblSysRepair, &form.lblHistory,
                          &form.lblDiskCleaner, &form.lblEmptyFolderFinder}) {
    link->mouseEnter();
    EXPECT_TRUE(link->bold() && link->underline()) << link->name();
    link->mouseLeave();
    EXPECT_TRUE(link->bold()) << link->name();
    EXPECT_FALSE(link->underline()) << link->name();
  }
}

// Three pairs belong to the tool objects on Program and one pair to the form; each must affect
// only its own list.
TEST(SelectAll, EachPairMarksAndUnmarksItsOwnList) {
  TestMachine machine;
  program::Program& program = machine.start();
  app::TForm1& form = program.form1;
  struct Pair {
    ui::Button& all;
    ui::Button& none;
    ui::CheckList& list;
  };
  for (const Pair& pair :
       {Pair{program.ieRepairer.xpbIESelAll, program.ieRepairer.xpbIEUnselAll,
             form.clbIEQuickStart},
        Pair{program.systemRepairer.xpbSysSelAll, program.systemRepairer.xpbSysUnselAll,
             form.clbSysRepairQS},
        Pair{program.historyCleaner.xpbCleanSelAll, program.historyCleaner.xpbCleanUnselAll,
             form.clbHistoryCleanQS},
        Pair{form.xpbCheckOneClick, form.xpbUncheckOneClick, form.clbOneClick}}) {
    SCOPED_TRACE(pair.list.name());
    // Without items the check loops would pass trivially; ASSERT ends the whole test on an empty
    // list.
    ASSERT_GT(pair.list.count(), 0);
    pair.all.click();
    for (int i = 0; i < pair.list.count(); ++i) EXPECT_TRUE(pair.list.checked(i));
    pair.none.click();
    for (int i = 0; i < pair.list.count(); ++i) EXPECT_FALSE(pair.list.checked(i));
    EXPECT_EQ(pair.all.hint(), "Select all the options");
    EXPECT_EQ(pair.none.hint(), "Unselect all the options");
  }
}

}  // namespace
