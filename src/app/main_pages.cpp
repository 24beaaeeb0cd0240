/*
 * Builds the page layouts of the main window's two notebooks: the left one holds each tool's
 * button panels, and the right one holds the content pages those buttons lead to. DeclareLeftPages
 * fills the button groups and the left pages, with the System Repairer's action panel as a
 * notebook of its own inside its page. DeclareRightPages adds every right page by name, then hands
 * the start, Welcome and settings pages to their own builders, which look pages up by those names.
 * Labels and panels that handlers touch later are members of TForm1; the rest are made on the page
 * where they appear.
 */
#include "app/machine_texts.h"
#include "app/main_form.h"

namespace app {

using namespace ui::layout;

namespace {

// Stacks the given buttons top to bottom in the order listed, so the list order is the order the
// user sees.
ui::LayoutNode Buttons(std::initializer_list<ui::Button*> buttons) {
  std::vector<ui::LayoutNode> items;
  for (ui::Button* button : buttons) items.push_back(item(*button));
  return column(std::move(items));
}

// Makes a panel on the page itself, for panels no handler needs to reach later; the IE Repairer
// and History Cleaner action panels are members instead, because nbRightPageChanged changes their
// height.
ui::LayoutNode Panel(ui::Page& page, std::string name, std::string caption,
                     std::vector<ui::LayoutNode> children) {
  return panel(page.make<ui::Panel>(std::move(name), std::move(caption)), std::move(children));
}

}  // namespace

void TForm1::DeclareLeftPages() {
  for (ui::Button* button : {&sgbMainWelcome, &sgbRepair, &sgbClean, &sgbSettings}) {
    bgMain.add(*button);
  }
  for (ui::Button* button : {&sgbIERepairQS, &sgbIERepairView, &sgbIERepairIEOptions,
                             &sgbIERepairContextMenu, &sgbIERepairToolbar}) {
    bgIERepair.add(*button);
  }
  for (ui::Button* button : {&sgbSysRepairQS, &sgbSysRepairGeneral, &sgbSysRepairOEM}) {
    bgSysRepair.add(*button);
  }
  for (ui::Button* button :
       {&sgbHistoryCleanQS, &sgbHistoryCleanTypedUrls, &sgbHistoryCleanCookies}) {
    bgHistoryClean.add(*button);
  }
  // Each group starts with its first button pressed, matching the pages the window opens on:
  // snbDefault with snbWelcome, and each tool's Quick Start page.
  bgMain.press(sgbMainWelcome);
  bgIERepair.press(sgbIERepairQS);
  bgSysRepair.press(sgbSysRepairQS);
  bgHistoryClean.press(sgbHistoryCleanQS);

  // Left page names pair with right page names through ShowPages; snbDefault is the Start Pages
  // panel shared by the Welcome, Repairing Tools and Cleaning Tools views.
  ui::Page& start = nbLeft.addPage("snbDefault");
  start.layout = column({Panel(start, "rpMain", "Start Pages",
                               {Buttons({&sgbMainWelcome, &sgbRepair, &sgbClean, &sgbSettings})}),
                         stretch()});

  ui::Page& disk = nbLeft.addPage("snbDiskCleaner");
  disk.layout = column({Panel(disk, "rpDiskCleaner", "Disk Cleaner",
                              {Buttons({&sgbDiskCleanScan, &sgbDiskCleanRemove,
                                        &sgbDiskCleanSettings, &sgbDiskCleanBack})}),
                        stretch()});

  ui::Page& ie = nbLeft.addPage("snbIERepair");
  ie.layout = column(
      {Panel(ie, "rpIERepair", "IE Repairer",
             {Buttons({&sgbIERepairQS, &sgbIERepairView, &sgbIERepairIEOptions,
                       &sgbIERepairContextMenu, &sgbIERepairToolbar})}),
       panel(rpIERepairAction,
             {Buttons({&sgbIERepairActionRepair, &sgbIERepairActionSave, &sgbIERepairActionBack})}),
       stretch()});

  // The System Repairer's action buttons change with its view, so they sit in a notebook of their
  // own with one page per view; snbQuickStart is active first, matching the pressed Quick Start
  // button.
  ui::Page& oem = nbSysRepairAction.addPage("snbOEM");
  oem.layout = Panel(oem, "rpOEMAction", "Action",
                     {Buttons({&sgbSysRepairActionClear, &sgbSysRepairActionSave,
                               &sgbSysRepairActionReset, &sgbSysRepairActionBack})});
  ui::Page& quickStart = nbSysRepairAction.addPage("snbQuickStart");
  quickStart.layout =
      Panel(quickStart, "rpSysRepairQSAction", "Action",
            {Buttons({&sgbSysRepairQSClean, &sgbSysRepairQSSave, &sgbSysRepairQSBack})});
  ui::Page& general = nbSysRepairAction.addPage("snbGeneral");
  general.layout = Panel(general, "rpGeneralAction", "Action",
                         {Buttons({&sgbGeneralActionSave, &sgbGeneralActionBack})});
  nbSysRepairAction.setActivePage("snbQuickStart");

  // The action notebook goes below the tool's button panel, and the stretch takes the remaining
  // height.
  ui::Page& sys = nbLeft.addPage("snbSysRepair");
  sys.layout = column({Panel(sys, "rpSysRepair", "System Repair",
                             {Buttons({&sgbSysRepairQS, &sgbSysRepairGeneral, &sgbSysRepairOEM})}),
                       item(nbSysRepairAction), stretch()});

  ui::Page& history = nbLeft.addPage("snbClean");
  history.layout = column(
      {Panel(history, "rpHistoryClean", "History Cleaner",
             {Buttons({&sgbHistoryCleanQS, &sgbHistoryCleanTypedUrls, &sgbHistoryCleanCookies})}),
       panel(rpHistoryCleanAction,
             {Buttons({&sgbHistoryCleanActionClean, &sgbHistoryCleanActionSave,
                       &sgbHistoryCleanActionBack})}),
       stretch()});

  ui::Page& settings = nbLeft.addPage("snbSettings");
  settings.layout =
      column({item(tvSettings), Panel(settings, "rpSettingsAction", "Action",
                                      {Buttons({&xpbSettingsOk, &xpbSettingsBack})})});

  ui::Page& empty = nbLeft.addPage("snbEmptyFolder");
  empty.layout = column({Panel(empty, "rpEmptyFolder", "Empty Folder Finder",
                               {Buttons({&bgEmptyFolderScan, &bgEmptyFolderRemove,
                                         &bgEmptyFolderSettings, &bgEmptyFolderBack})}),
                         stretch()});

  ui::Page& emptySettings = nbLeft.addPage("snbEmptyFolderSettings");
  emptySettings.layout =
      column({Panel(emptySettings, "rpEmptyFolderSettings", "Empty Folder Settings",
                    {Buttons({&sgbEmptyFolderSettingsOk})}),
              stretch()});
}

void TForm1::DeclareRightPages() {
  // Each pair is a page name and its header; handlers and the page builders below find pages by
  // these names, so a rename has to be made everywhere the name is used.
  static const std::pair<const char*, const char*> kPages[] = {
      {"snbDefault", "Repairing Tools"},
      {"snbIERepair", "Quick Start"},
      {"snbSysRepair", "Quick Start"},
      {"snbCleanQuickStart", "Quick Start"},
      {"snbSettings", "General"},
      {"snbIEView", "View"},
      {"snbInternetOptions", "Internet Options"},
      {"snbContextMenu", "Context Menu"},
      {"snbToolbar", "Toolbar"},
      {"snbGeneral", "General"},
      {"snbOEM", "OEM Info"},
      {"snbCookies", "Cookies"},
      {"snbTypedUrls", "Typed URLs"},
      {"snbOneClick", "1-Click"},
      {"snbClean", "Cleaning Tools"},
      {"snbDiskCleaner", "Disk Cleaner"},
      {"snbSelectDisk", "Drives"},
      {"snbTypeOfFiles", "Type of Files"},
      {"snbWelcome", "Welcome"},
      {"snbEmptyFolder", "Empty Folders Finder"},
      {"snbEmptyFolderSettings", "Empty Folder Finder - Settings"},
  };
  for (const auto& [name, header] : kPages) nbRight.addPage(name, header);
  nbRight.setActivePage("snbWelcome");
  // These builders run only after every page exists, since each one looks its page up with
  // nbRight.page.
  DeclareStartPages();
  DeclareWelcomePage();
  DeclareSettingsPages();
}

void TForm1::DeclareStartPages() {
  // Each link is the member's hot label over a plain description label named after it, for example
  // lblIERepairText, with 12 units of space below.
  auto link = [](ui::Page& page, ui::Label& label, std::string description) {
    return column({item(label),
                   item(page.make<ui::Label>(label.name() + "Text", std::move(description))),
                   spacing(12)});
  };
  ui::Page& repairing = nbRight.page("snbDefault");
  repairing.layout = column(
      {link(repairing, lblIERepair,
            "Repair the Internet Explorer settings that web pages and malicious code have "
            "changed."),
       link(repairing, lblSysRepair,
            "Undo the restrictions that malicious code has placed on the registry and the shell."),
       stretch()});

  ui::Page& cleaning = nbRight.page("snbClean");
  cleaning.layout = column(
      {link(cleaning, lblHistory,
            "Erase cookies, typed addresses, the browser's cache and history, and other traces."),
       link(cleaning, lblDiskCleaner, "Find the junk files on your drives and remove them."),
       link(cleaning, lblEmptyFolderFinder, "Find the folders that hold no files and remove them."),
       stretch()});
}

void TForm1::DeclareWelcomePage() {
  ui::Page& welcome = nbRight.page("snbWelcome");
  ui::Label& summary = welcome.make<ui::Label>("lblSummary", "Summary\xEF\xBC\x9A");
  summary.setBold(true);
  // Each line is a caption, the member label that carries its result, and a stretch that keeps
  // both to the left.
  auto line = [&welcome](const char* name, const char* text, ui::Label& result) {
    return row({item(welcome.make<ui::Label>(name, text)), item(result), stretch()});
  };
  std::vector<ui::LayoutNode> lines{
      item(summary),
      item(welcome.make<ui::PictureBox>("imgSummarySeparator", ui::PictureBox::Role::Separator)),
      line("lblLastIERepair", "Last IE Repairer", lblIERepairResult),
      line("lblLastSysRepair", "Last System Repairer", lblSysRepairResult),
      line("lblLastHistoryClean", "Last History Cleaner", lblHistoryCleanResult),
      line("lblLastDiskClean", "Last Disk Cleaner", lblDiskCleanResult)};
  // Where there is a choice of machines, the user always sees which one the tools act on.
  if (services.machines) {
    // The caption is set once here, from the machine in use at start-up.
    lblMachineInUse.setCaption(MachineInUseText(services.machines->InUse()));
    lines.push_back(line("lblMachine", "Machine in use", lblMachineInUse));
  }
  lines.push_back(stretch());
  // The 1-Click button sits at the bottom right, below the stretch that takes the free space.
  lines.push_back(row({stretch(), item(xpbOneClick)}));
  welcome.layout = column(std::move(lines));
}

}  // namespace app
