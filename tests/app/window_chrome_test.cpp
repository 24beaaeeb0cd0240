/*
 * Drives the started program's main window through a TestMachine, whose fakes record what the
 * program asks of the outside world. Shell requests land in machine.shell.requests and message
 * boxes in machine.dialogs.boxes, while machine.shell.result, results and error decide what each
 * request returns. Each test builds a fresh machine, calls start() and then acts only through the
 * forms it returns, so no state passes between tests. Shell results and error texts are set before
 * the click they should affect, because the program reads them while it handles that click.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(TitleBar, MinimizeGoesToTheTaskBarAndTurnsTheTraySwitchOff) {
  TestMachine machine;
  // The profile is stored before start() so that the starting program reads it from there.
  machine.files.Put(machine.profilePath(), "[General]\r\nItem2=1\r\n");
  app::TForm1& form = machine.start().form1;
  form.ctiTrayIcon.doubleClick();

  form.ibMinimize.click();

  EXPECT_EQ(form.Form1.state(), ui::WindowState::Minimized);
  EXPECT_FALSE(form.ctiTrayIcon.minimizeToTray());
  // A double-click on the tray icon brings the minimized window back to showing.
  form.ctiTrayIcon.doubleClick();
  EXPECT_TRUE(form.Form1.showing());
}

TEST(TitleBar, MiniToTrayHidesTheWindowAndItsTaskBarButton) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // The tray icon stays hidden until the window is sent to the tray.
  EXPECT_FALSE(form.ctiTrayIcon.visible());

  form.ibMiniToTray.click();
  EXPECT_EQ(form.Form1.state(), ui::WindowState::Hidden);
  EXPECT_FALSE(form.Form1.taskbarButton());
  EXPECT_TRUE(form.ctiTrayIcon.visible());

  int broughtToFront = 0;
  // The counter must reach exactly one: the double-click raises the window once, as well as
  // showing it and restoring its task bar button.
  auto connection = form.Form1.broughtToFront.connect([&] { ++broughtToFront; });
  form.ctiTrayIcon.doubleClick();
  EXPECT_TRUE(form.Form1.showing());
  EXPECT_TRUE(form.Form1.taskbarButton());
  EXPECT_EQ(broughtToFront, 1);
}

TEST(TitleBar, CloseEndsTheProgramWithoutAsking) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  form.ibClose.click();
  EXPECT_EQ(form.Form1.state(), ui::WindowState::Closed);
  // No box at all is recorded, so closing asks for no confirmation.
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST(HelpMenu, ItemsAskTheShellToOpenTheirTargets) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  int popups = 0;
  auto connection = form.PopupMenu1.popupRequested.connect([&] { ++popups; });
  // The help button shows its menu by raising popupRequested, which is counted here once per
  // click.
  form.FlatButton1.click();
  EXPECT_EQ(popups, 1);

  std::vector<std::string> names;
  for (const auto& item : form.PopupMenu1.items()) names.push_back(item->name());
  // N1 and N2 sit between the items; only the four items with targets are clicked below, and
  // About1 is tested on its own.
  EXPECT_EQ(names, (std::vector<std::string>{"Help1", "N1", "Website1", "Support1", "Feedback1",
                                             "N2", "About1"}));

  for (const char* name : {"Help1", "Website1", "Support1", "Feedback1"}) {
    form.PopupMenu1.item(name).click();
  }
  form.lblWebSite.click();
  // The five requests come in click order: the four menu items, then the main window's web label,
  // which opens the same address as Website1.
  ASSERT_EQ(machine.shell.requests.size(), 5u);
  // The help file beside the program, wherever it was started from.
  EXPECT_EQ(machine.shell.requests[0].file, machine.system.executableFolder + "sparvane.chm");
  // The help file opens with the plain open verb, no parameters and no working folder.
  EXPECT_EQ(machine.shell.requests[0].verb, "open");
  EXPECT_EQ(machine.shell.requests[0].parameters, "");
  EXPECT_EQ(machine.shell.requests[0].directory, "");
  EXPECT_EQ(machine.shell.requests[1].file, app::kWebAddress);
  EXPECT_EQ(machine.shell.requests[2].file, std::string("mailto:") + app::kSupportAddress);
  EXPECT_EQ(machine.shell.requests[3].file, std::string("mailto:") + app::kFeedbackAddress);
  EXPECT_EQ(machine.shell.requests[4].file, app::kWebAddress);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

// Where nothing opens the help file, or it is missing, the help's HTML pages open instead,
// without a box; only when those cannot be opened either does a box say what to install.
TEST(HelpMenu, HelpFallsBackToItsPagesAndSaysWhatToInstallWhenNothingOpens) {
  // Each case gives the shell result for the help file and then for its pages; 42 stands for a
  // result the program takes as success, since no box follows it.
  struct Case {
    int helpFile;
    int pages;
    const char* box;  // nullptr: none
  };
  // Only the no-association result adds a line on what to install; a missing file gives the
  // shell's error text alone after the first line.
  const Case kCases[] = {
      {platform::SE_ERR_NOASSOC, 42, nullptr},
      {platform::SE_ERR_FNF, 42, nullptr},
      {platform::SE_ERR_NOASSOC, platform::SE_ERR_NOASSOC,
       "The help could not be opened.\rNo program for it.\rInstall a viewer for .chm help files "
       "(such as xchm) or a web browser, then try again."},
      {platform::SE_ERR_FNF, platform::SE_ERR_FNF,
       "The help could not be opened.\rNo program for it."},
  };
  for (const Case& c : kCases) {
    TestMachine machine;
    app::TForm1& form = machine.start().form1;
    const std::string helpFile = machine.system.executableFolder + "sparvane.chm";
    const std::string pages = machine.system.executableFolder + "help\\index.html";
    // Results are looked up by the requested file, so the help file and its pages can fail
    // differently within one click.
    machine.shell.results = {{helpFile, c.helpFile}, {pages, c.pages}};
    machine.shell.error = "No program for it.";

    form.PopupMenu1.item("Help1").click();

    // The pages are only tried after the help file fails, and every case fails the help file, so
    // each click makes exactly two requests.
    ASSERT_EQ(machine.shell.requests.size(), 2u) << c.helpFile;
    EXPECT_EQ(machine.shell.requests[0].file, helpFile);
    EXPECT_EQ(machine.shell.requests[1].file, pages);
    if (c.box) {
      ASSERT_EQ(machine.dialogs.errors().size(), 1u);
      EXPECT_EQ(machine.dialogs.errors()[0].text, c.box);
      EXPECT_EQ(machine.dialogs.errors()[0].caption, "Sparvane Utilities 2006");
    } else {
      // The streamed text is built only when the expectation fails, which happens only when a box
      // exists, so boxes[0] is then in range.
      EXPECT_TRUE(machine.dialogs.boxes.empty()) << machine.dialogs.boxes[0].text;
    }
  }
}

// Without an opener at all the help's pages cannot open either: one box names the opener's cure.
TEST(HelpMenu, WithoutAnOpenerTheBoxNamesWhatToInstall) {
  TestMachine machine;
  app::TForm1& form = machine.start().form1;
  // shell.result applies to every request, so the fallback to the pages fails as well and the help
  // click yields a single box.
  machine.shell.result = platform::SE_ERR_NOOPENER;
  machine.shell.error = "xdg-open was not found, so nothing can be opened: install xdg-utils.";

  form.PopupMenu1.item("Help1").click();
  form.PopupMenu1.item("Website1").click();

  EXPECT_EQ(machine.shell.requests.size(), 2u);
  const auto errors = machine.dialogs.errors();
  ASSERT_EQ(errors.size(), 2u);
  // With no opener the box ends with the shell's own error, which already names the cure, and adds
  // no install line of its own.
  EXPECT_EQ(errors[0].text, "The help could not be opened.\r" + machine.shell.error);
  EXPECT_EQ(errors[1].text, "The web site https://www.sparvane.example/ could not be opened.\r" +
                                machine.shell.error);
}

// Every address the menu, the main window and the About window open says so when it cannot.
TEST(HelpMenu, AnAddressTheShellCannotOpenGetsABoxNamingWhatToInstall) {
  TestMachine machine;
  program::Program& program = machine.start();
  // Every request now fails with no association: web addresses get advice to install a browser,
  // mailto addresses advice to install a mail program.
  machine.shell.result = platform::SE_ERR_NOASSOC;
  machine.shell.error = "Nothing opens it.";
  const std::string web =
      "The web site https://www.sparvane.example/ could not be opened.\r"
      "Nothing opens it.\rInstall a web browser, then try again.";
  const std::string support =
      "The mail address support@sparvane.example could not be opened.\r"
      "Nothing opens it.\rInstall a mail program, then try again.";
  const std::string feedback =
      "The mail address feedback@sparvane.example could not be opened.\r"
      "Nothing opens it.\rInstall a mail program, then try again.";
  app::TForm1& form = program.form1;
  struct Case {
    const char* name;
    std::function<void()> click;
    std::string box;
  };
  // The About window's labels are clicked without first showing it; lblWeb gives the same box text
  // as the web menu item.
  const Case kCases[] = {
      {"Website1", [&] { form.PopupMenu1.item("Website1").click(); }, web},
      {"Support1", [&] { form.PopupMenu1.item("Support1").click(); }, support},
      {"Feedback1", [&] { form.PopupMenu1.item("Feedback1").click(); }, feedback},
      {"lblWebSite", [&] { form.lblWebSite.click(); }, web},
      {"lblWeb", [&] { program.form3.lblWeb.click(); }, web},
      {"lblSupport", [&] { program.form3.lblSupport.click(); }, support},
  };
  for (const Case& c : kCases) {
    // Boxes are cleared before each click so that errors() holds only the one box that click
    // produced.
    machine.dialogs.boxes.clear();
    c.click();
    ASSERT_EQ(machine.dialogs.errors().size(), 1u) << c.name;
    EXPECT_EQ(machine.dialogs.errors()[0].text, c.box) << c.name;
  }
}

TEST(HelpMenu, AboutShowsTheAboutWindowWhoseLinksOpenThroughTheShell) {
  TestMachine machine;
  program::Program& program = machine.start();
  program.form1.PopupMenu1.item("About1").click();
  // About opens beside the main window, which stays showing.
  EXPECT_TRUE(program.form3.Form3.showing());
  EXPECT_TRUE(program.form1.Form1.showing());

  program.form3.lblWeb.click();
  program.form3.lblSupport.click();
  ASSERT_EQ(machine.shell.requests.size(), 2u);
  EXPECT_EQ(machine.shell.requests[0].file, app::kWebAddress);
  EXPECT_EQ(machine.shell.requests[1].file, std::string("mailto:") + app::kSupportAddress);
}

TEST(OneClickButton, ShowsTheOneClickWindowOnItsFirstPage) {
  TestMachine machine;
  program::Program& program = machine.start();
  program.form1.xpbOneClick.click();
  EXPECT_TRUE(program.form2.Form2.showing());
  EXPECT_EQ(program.form2.nbOneClick.activeName(), "Default");
  // The main window's right-hand notebook stays on its welcome page while the One Click window
  // opens.
  EXPECT_EQ(program.form1.nbRight.activeName(), "snbWelcome");
}

}  // namespace
