
/*
 * Drives the program's windows through the Qt front end, one page at a time, and checks each shown
 * page for layout faults that need no eyes. FaultsOf walks every visible descendant of a window
 * and hands each to checkers chosen by its Qt class. The checkers append messages naming the
 * widget with Name to one shared QStringList. Shoot lets layouts settle, saves the picture, and
 * prefixes each fault with the picture's name, so Report shows which page failed. The fixture
 * applies the program look and fills the machine list and the Welcome summaries with long text
 * before any test builds ProgramWindows.
 */
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/summary.h"
#include "platform/memory/memory_machine_list.h"
#include "qt/display_text.h"
#include "qt/program_look.h"
#include "qt/program_windows.h"
#include "qt/qt_dialogs.h"
#include "qt_app.h"
#include "support/test_machine.h"

// Every page of every window, shown offscreen at the window's size. Each is written as a
// picture to the build folder's screenshots/ for a person to look at, and checked for what
// needs no eyes: no scroll bar, every text with the room its font needs, every widget inside
// its parent.

namespace {

// Names a widget by object name, falling back to its class name, and adds its parent when that is
// named. A nameless label in grpOptions, for example, reads "QLabel in grpOptions".
QString Name(const QWidget& widget) {
  QString name = widget.objectName();
  if (name.isEmpty()) name = QString::fromLatin1(widget.metaObject()->className());
  if (const QWidget* parent = widget.parentWidget(); parent && !parent->objectName().isEmpty())
    name += QStringLiteral(" in ") + parent->objectName();
  return name;
}

// What a label's text needs at the label's width: its own lines unwrapped when it has some
// (a line wrapped and then broken short reads ragged), else as the label wraps it.
QSize TextNeeds(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QString text = label.text();
  // Text with its own line breaks, or a label that does not wrap, is measured line by line at full
  // length, with no wrapping.
  if (text.contains(QLatin1Char('\n')) || !label.wordWrap()) return metrics.size(0, text);
  // The very tall rectangle leaves the height free, so only the contents width decides where the
  // text wraps.
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, label.contentsRect().width(), 100000),
                                             Qt::TextWordWrap, text);
  return wrapped.size();
}

void CheckLabel(const QLabel& label, QStringList& faults) {
  if (label.text().isEmpty()) return;
  const QSize needs = TextNeeds(label);
  // Compares against the contents rectangle, the room left inside the label's frame and margins.
  const QSize has = label.contentsRect().size();
  if (needs.width() > has.width() || needs.height() > has.height()) {
    // Only the first 40 characters of the text go into the message, which keeps long captions
    // readable in the report.
    faults << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                  .arg(Name(label), label.text().left(40))
                  .arg(needs.width())
                  .arg(needs.height())
                  .arg(has.width())
                  .arg(has.height());
  }
}

void CheckButton(const QAbstractButton& button, QStringList& faults) {
  if (button.text().isEmpty()) return;
  // The button text is converted through the two qtui text helpers before it is measured.
  const int textWidth = button.fontMetrics().horizontalAdvance(
      qtui::WithoutMnemonics(qtui::ModelText(button.text())));
  // A plain button needs 8 pixels beyond its text. A check box needs its indicator width instead,
  // so a 50-pixel text with a 13-pixel indicator needs 63.
  int needs = textWidth + 8;
  if (qobject_cast<const QCheckBox*>(&button)) {
    needs = textWidth + button.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button);
  }
  if (needs > button.width()) {
    faults << QStringLiteral("%1: \"%2\" needs %3 wide, has %4")
                  .arg(Name(button), button.text())
                  .arg(needs)
                  .arg(button.width());
  }
}

void CheckGroupTitle(const QGroupBox& box, QStringList& faults) {
  const int needs =
      box.fontMetrics().horizontalAdvance(qtui::WithoutMnemonics(qtui::ModelText(box.title())));
  // Sixteen pixels are allowed beside the title for the frame's corners and margins.
  if (needs + 16 > box.width()) {
    faults << QStringLiteral("%1: title \"%2\" cut").arg(Name(box), box.title());
  }
}

// Every item of a check list in sight shows whole: inside the list, and as high as its text
// wrapped at the list's width needs.
void CheckItems(const QListWidget& list, QStringList& faults) {
  const QRect viewport = list.viewport()->rect();
  const int indicator = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
  // The room each item's text has: the viewport width minus the check indicator and 8 more pixels.
  const int textWidth = viewport.width() - indicator - 8;
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* item = list.item(i);
    const QRect rect = list.visualItemRect(item);
    // qMax keeps the measuring rectangle at least one pixel wide even in a list narrower than its
    // indicator.
    const QRect text = list.fontMetrics().boundingRect(QRect(0, 0, qMax(textWidth, 1), 100000),
                                                       Qt::TextWordWrap, item->text());
    // An item fails when it sticks out of the viewport, when its wrapped text is wider than the
    // room, or when that text is taller than the item's row.
    if (!viewport.contains(rect) || text.width() > textWidth || text.height() > rect.height()) {
      faults << QStringLiteral("%1: item \"%2\" does not show whole").arg(Name(list), item->text());
    }
  }
}

// Scroll bars that show although the area asks for them only as needed. (A memo shows both
// always, as it is meant to.)
void CheckScrollBars(const QAbstractScrollArea& area, const QWidget& window, QStringList& faults) {
  // Visibility is judged relative to the window, so a bar under a hidden page does not count,
  // while a bar that would show does.
  if (area.horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
      area.horizontalScrollBar()->isVisibleTo(&window))
    faults << Name(area) + QStringLiteral(": horizontal scroll bar");
  if (area.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
      area.verticalScrollBar()->isVisibleTo(&window))
    faults << Name(area) + QStringLiteral(": vertical scroll bar");
}

// Everything a person would see wrong in `window` without looking at it.
QStringList FaultsOf(const QWidget& window) {
  QStringList faults;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Widgets hidden within this window are skipped. So are separate top-level windows parented to
    // it, which have geometry of their own.
    if (!widget->isVisibleTo(&window) || widget->isWindow()) continue;
    const QWidget* parent = widget->parentWidget();
    // The child's geometry is in its parent's coordinates, so it must lie within the parent's own
    // rectangle.
    if (parent && !parent->rect().contains(widget->geometry())) {
      faults << QStringLiteral("%1: outside its parent (%2,%3 %4x%5 in %6x%7)")
                    .arg(Name(*widget))
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(parent->width())
                    .arg(parent->height());
    }
    // These checks do not exclude each other. A QListWidget is also a scroll area, and a QCheckBox
    // is also a button, so such widgets meet two checkers.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(widget))
      CheckScrollBars(*area, window, faults);
    if (auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(*label, faults);
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(*button, faults);
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) CheckGroupTitle(*box, faults);
    if (auto* list = qobject_cast<const QListWidget*>(widget)) CheckItems(*list, faults);
  }
  return faults;
}

class PageLooksTest : public qt_testing::QtTest {
 protected:
  PageLooksTest() {
    // The look is applied before any window is built, so measurements use the program's own fonts
    // and style.
    qtui::ApplyProgramLook(qt_testing::TestApplication());
    // Makes the picture folder, and does nothing if it already exists.
    QDir().mkpath(folder);
    // A computer with a choice of machines, some of them with long names and folders.
    using platform::MachineKind;
    const std::string steam = "/home/bob/.local/share/Steam/steamapps/compatdata/";
    // The list holds an entry with an empty name and several with long names and deep folders, to
    // stretch whatever shows them.
    machines.machines = {
        {"", MachineKind::Embedded, false, "/home/bob/Programs/Sparvane/machine", false, false},
        {".wine", MachineKind::Wine, false, "/home/bob/.wine", true, false},
        {"Office 2010", MachineKind::Bottles, true,
         "/home/bob/.var/app/com.usebottles.bottles/data/bottles/bottles/Office-2010", false,
         false},
        {"The Elder Scrolls V: Skyrim Special Edition", MachineKind::Proton, false,
         steam + "489830/pfx", false, true},
        {"1245620", MachineKind::Proton, true, steam + "1245620/pfx", false, false}};
    // Sizes are shifted by 20 bits, so the first is 1234 × 1,048,576 = 1,293,942,784 bytes.
    machines.sizes = {{"/home/bob/.wine", 1234ull << 20}, {steam + "489830/pfx", 456ull << 20}};
    // The list is attached before start so it is in place when the machine starts.
    machine.services.machines = &machines;
    machine.start();
    // The longest lines the Welcome page shows.
    platform::PrivateProfile profile = form().profile.Open();
    app::WriteSummary(profile, app::kIERepairerRecord, 12, "2026/12/13 at 11:57:20");
    app::WriteSummary(profile, app::kSysRepairerRecord, 10, "2026/12/13 at 11:57:20");
    app::WriteSummary(profile, app::kHistoryCleanerRecord, 3, "2026/12/13 at 1:57:20");
    app::WriteSummary(profile, app::kDiskCleanerRecord, 1234, "2026/12/13 at 11:57:20",
                      "12345.678");
  }

  app::TForm1& form() { return machine.form(); }
  program::Program& program() { return machine.program(); }

  // Lets the layouts settle, writes the picture and returns what is wrong with the window.
  QStringList Shoot(QWidget& window, const QString& name) {
    // Three short waits give posted layout and resize events several turns of the loop to settle
    // before the grab.
    for (int i = 0; i < 3; ++i) QTest::qWait(5);
    // Streams the picture name on failure, so a failed save names the page.
    EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        << name.toStdString();
    QStringList faults = FaultsOf(window);
    // Each fault starts with the picture name, so one joined report can be read page by page.
    for (QString& fault : faults) fault.prepend(name + QStringLiteral(": "));
    return faults;
  }

  // The folder path comes from a build-time macro.
  const QString folder = QStringLiteral(SPARVANE_SCREENSHOTS);
  platform::MemoryMachineList machines;
  testing_support::TestMachine machine;
};

std::string Report(const QStringList& faults) {
  // One fault per line, ready to stream after a failed EXPECT.
  return faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PageLooksTest, EveryPageOfTheMainWindowShowsWhole) {
  qtui::ProgramWindows windows(program(), true);
  app::TForm1& f = form();
  struct Visit {
    const char* name;
    std::function<void()> open;
  };
  // Visits run in order, and each opens its page from wherever the one before it left the window.
  // Some, like sys-quick-start, click twice with the comma operator to get back to the right tab
  // first.
  const std::vector<Visit> visits = {
      {"welcome", [&] { f.sgbMainWelcome.click(); }},
      {"repairing-tools", [&] { f.sgbRepair.click(); }},
      {"ie-quick-start", [&] { f.lblIERepair.click(); }},
      {"ie-view", [&] { f.sgbIERepairView.click(); }},
      {"ie-internet-options", [&] { f.sgbIERepairIEOptions.click(); }},
      {"ie-context-menu", [&] { f.sgbIERepairContextMenu.click(); }},
      {"ie-toolbar", [&] { f.sgbIERepairToolbar.click(); }},
      {"sys-quick-start", [&] { f.sgbRepair.click(), f.lblSysRepair.click(); }},
      {"sys-general", [&] { f.sgbSysRepairGeneral.click(); }},
      {"sys-oem", [&] { f.sgbSysRepairOEM.click(); }},
      {"cleaning-tools", [&] { f.sgbClean.click(); }},
      {"history-quick-start", [&] { f.lblHistory.click(); }},
      {"history-typed-urls", [&] { f.sgbHistoryCleanTypedUrls.click(); }},
      {"history-cookies", [&] { f.sgbHistoryCleanCookies.click(); }},
      {"disk-cleaner", [&] { f.sgbClean.click(), f.lblDiskCleaner.click(); }},
      {"empty-folders", [&] { f.sgbClean.click(), f.lblEmptyFolderFinder.click(); }},
      {"empty-folder-settings", [&] { f.bgEmptyFolderSettings.click(); }},
  };
  QStringList faults;
  // Records the active page names of both notebooks after each visit, so pages no visit reaches
  // can be found at the end.
  std::set<std::string> leftSeen, rightSeen;
  auto seen = [&] {
    leftSeen.insert(f.nbLeft.activeName());
    rightSeen.insert(f.nbRight.activeName());
  };
  for (const Visit& visit : visits) {
    visit.open();
    seen();
    faults << Shoot(windows.main, QStringLiteral("main-") + QString::fromLatin1(visit.name));
  }
  f.sgbSettings.click();
  // Each settings tree node gets its own picture, named from the node's text with spaces turned to
  // hyphens; a node "Some Page" gives "main-settings-Some-Page".
  for (int node = 0; node < f.tvSettings.count(); ++node) {
    f.tvSettings.click(node);
    seen();
    faults << Shoot(windows.main, QStringLiteral("main-settings-") +
                                      QString::fromStdString(f.tvSettings.nodes()[node].text)
                                          .replace(QLatin1Char(' '), QLatin1Char('-')));
  }
  // One check after all visits, so every page's faults show in a single report instead of stopping
  // at the first.
  EXPECT_TRUE(faults.isEmpty()) << Report(faults);

  // A page no visit reaches would have no picture.
  for (const auto& page : f.nbLeft.pages())
    EXPECT_TRUE(leftSeen.count(page->name())) << page->name();
  for (const auto& page : f.nbRight.pages())
    EXPECT_TRUE(rightSeen.count(page->name())) << page->name();
}

TEST_F(PageLooksTest, TheWelcomePageKeepsToItsFrameWithLongSummaryLines) {
  qtui::ProgramWindows windows(program(), true);
  form().sgbMainWelcome.click();
  // Confirms the long summary line from the fixture is really on the page before its layout is
  // judged.
  ASSERT_EQ(form().lblHistoryCleanResult.caption(),
            "3 history options were deleted on 2026/12/13 at 1:57:20");
  EXPECT_TRUE(Shoot(windows.main, QStringLiteral("main-welcome-long")).isEmpty());
  auto* page = windows.main.findChild<QWidget*>(QStringLiteral("snbWelcome"));
  ASSERT_NE(page, nullptr);
  EXPECT_LE(page->width(), page->parentWidget()->width());
  auto* button = windows.main.findChild<QWidget*>(QStringLiteral("xpbOneClick"));
  // The button's rectangle mapped into page coordinates must fit inside the page's parent.
  const QRect shown = QRect(button->mapTo(page, QPoint(0, 0)), button->size());
  EXPECT_TRUE(page->parentWidget()->rect().contains(shown));
}

TEST_F(PageLooksTest, CaptionedFieldsLineUp) {
  qtui::ProgramWindows windows(program(), true);
  struct Case {
    ui::Button& open;
    const char* group;
  };
  const Case cases[] = {{form().sgbSysRepairGeneral, "grpGeneral"},
                        {form().sgbSysRepairOEM, "grpOEM"}};
  // Opens the system repair section first, since the two tab buttons below belong to it.
  form().lblSysRepair.click();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    c.open.click();
    QTest::qWait(5);
    auto* group = windows.main.findChild<QWidget*>(QString::fromLatin1(c.group));
    ASSERT_NE(group, nullptr);
    // Each group needs at least two fields for a comparison to mean anything.
    const QList<QLineEdit*> fields = group->findChildren<QLineEdit*>();
    ASSERT_GE(fields.size(), 2);
    for (const QLineEdit* field : fields) {
      // Every field must share the first field's left and right edges, so captions of any length
      // leave the fields in one column.
      EXPECT_EQ(field->x(), fields.front()->x()) << field->objectName().toStdString();
      EXPECT_EQ(field->geometry().right(), fields.front()->geometry().right());
    }
  }
}

TEST_F(PageLooksTest, EveryPageOfTheOneClickWindowAndTheAboutWindowShowsWhole) {
  qtui::ProgramWindows windows(program(), true);
  form().xpbOneClick.click();
  QStringList faults;
  for (const auto& page : program().form2.nbOneClick.pages()) {
    // Every page of the notebook gets a picture, whatever its count, named after the page.
    program().form2.nbOneClick.setActivePage(page->name());
    faults << Shoot(windows.oneClick,
                    QStringLiteral("oneclick-") + QString::fromStdString(page->name()));
  }
  form().About1Click();
  faults << Shoot(windows.about, QStringLiteral("about"));
  // The about window keeps a fixed size of 447 by 356.
  EXPECT_EQ(windows.about.size(), QSize(447, 356));
  EXPECT_TRUE(faults.isEmpty()) << Report(faults);
}

TEST_F(PageLooksTest, TheAboutWindowClosesByItsButtonAndByEscape) {
  qtui::ProgramWindows windows(program(), true);
  form().About1Click();
  QTest::qWait(5);
  auto* ok = windows.about.findChild<QPushButton*>(QStringLiteral("xpbAboutOk"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isVisible());
  ok->click();
  // Closing is checked on both sides: the model form no longer shows, and the Qt window is hidden.
  EXPECT_FALSE(program().form3.Form3.showing());
  EXPECT_FALSE(windows.about.isVisible());

  form().About1Click();
  QTest::qWait(5);
  // Activates the window before the Escape key is sent to it.
  windows.about.activateWindow();
  QTest::keyClick(&windows.about, Qt::Key_Escape);
  EXPECT_FALSE(program().form3.Form3.showing());
  EXPECT_FALSE(windows.about.isVisible());
}

// The boxes the program shows, as it shows them: the texts are the program's own.
TEST_F(PageLooksTest, MessageBoxesAndInputBoxesShowTheirTextsAndTitlesWhole) {
  qtui::ProgramWindows windows(program(), true);
  app::TForm1& f = form();
  // The test machine's dialogs record each box and input prompt the program asks for, and answer
  // from the queue in answers.
  auto& dialogs = machine.dialogs;
  f.lblIERepair.click();
  ui::CheckAll(f.clbIEQuickStart);
  f.sgbIERepairActionRepair.click();  // the question, then the result
  f.sgbRepair.click();
  f.lblSysRepair.click();
  f.sgbSysRepairOEM.click();
  // Queues a No answer for the next question, so the clear is declined after its box is recorded.
  dialogs.answers = {ui::IDNO};
  f.sgbSysRepairActionClear.click();
  diskclean::JunkFileTypes& types = program().diskCleaner.fileTypes;
  types.clbFileTypes.select(0);
  dialogs.answers = {ui::IDNO};
  types.xpbRemoveFileType.click();
  types.xpbAddFileType.click();
  types.xpbEditFileType.click();
  // Together the steps above must have raised four message boxes and two input prompts, or the
  // pictures below would not cover them.
  ASSERT_EQ(dialogs.boxes.size(), 4u);
  ASSERT_EQ(dialogs.inputPrompts.size(), 2u);

  QStringList faults;
  int number = 0;
  for (const auto& shown : dialogs.boxes) {
    // Rebuilds each recorded box with the same text, caption and flags over the main window, so
    // its layout can be judged.
    auto box = qtui::MakeMessageBox(shown.text, shown.caption, shown.flags, &windows.main);
    box->show();
    faults << Shoot(*box, QStringLiteral("box-%1-%2").arg(++number).arg(box->windowTitle()));
  }
  for (const std::string& input : dialogs.inputPrompts) {
    // A recorded prompt holds three fields separated by '|'. The first is also the title that is
    // measured below and used in the picture's name.
    const QStringList parts = QString::fromStdString(input).split(QLatin1Char('|'));
    auto box = qtui::MakeInputBox(qtui::ModelText(parts[0]), qtui::ModelText(parts[1]),
                                  qtui::ModelText(parts[2]), &windows.main);
    box->show();
    faults << Shoot(*box, QStringLiteral("input-") + QString(parts[0]).replace(' ', '-'));
    // A title bar gives its text a bold font beside an icon and three buttons.
    QFont title = box->font();
    title.setBold(true);
    // A 200-pixel title, for example, needs 200 + 72 + 24 = 296 pixels of box width.
    const int needs = QFontMetrics(title).horizontalAdvance(parts[0]) + 3 * 24 + 24;
    EXPECT_GE(box->width(), needs) << parts[0].toStdString();
  }
  EXPECT_TRUE(faults.isEmpty()) << Report(faults);
}

}  // namespace
