/*
 * Tests the widget model the program's windows are built on: how errors from event handlers reach
 * the user, and how buttons, check boxes, notebooks, list views, connections, windows and memos
 * behave. The fixture builds an Application on scripted dialogs, which record every box shown, and
 * on a counting message pump whose pending action runs when messages are processed. Handlers are
 * plain lambdas set on controls. Signals are joined through connections kept alive by the test.
 * List view tests check change signals, selection through removals, and row order under random
 * inserts and removals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/error.h"
#include "support/counting_pump.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit_field.h"
#include "ui/list_view.h"
#include "ui/notebook.h"
#include "ui/window.h"

namespace {

using testing_support::CountingPump;
using testing_support::ScriptedDialogs;

// A row with a single cell holding its caption, which the list tests read back as cells[0].
ui::ListRow Row(std::string caption) {
  ui::ListRow row;
  row.cells = {std::move(caption)};
  return row;
}

// Every error reported by a handler goes to dialogs, captioned with the application's title.
class WidgetModel : public ::testing::Test {
 protected:
  ScriptedDialogs dialogs;
  CountingPump pump;
  ui::Application application{dialogs, pump, "Title"};
};

// An error thrown in a handler called from another handler passes through the outer one and is
// reported only once, by the outermost click.
TEST_F(WidgetModel, AnErrorEndsItsHandlerAtTheTopLevelOnly) {
  ui::Button outer("outer");
  ui::Button inner("inner");
  std::vector<std::string> steps;
  inner.onClick = [&] {
    steps.push_back("inner");
    throw platform::Error("broken");
  };
  outer.onClick = [&] {
    steps.push_back("outer");
    inner.click();
    steps.push_back("after inner");
  };

  outer.click();

  // The outer handler stopped where the error passed, so its last step never ran.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner"}));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "broken");
  EXPECT_EQ(dialogs.boxes[0].caption, "Title");
  EXPECT_EQ(dialogs.boxes[0].flags, ui::kErrorFlags);

  // The program goes on: the next click runs normally.
  inner.onClick = [&] { steps.push_back("again"); };
  // With inner no longer throwing, outer runs through to its last step.
  outer.click();
  EXPECT_EQ(steps.back(), "after inner");
}

// A click handled inside ProcessMessages counts as a handler of its own, so its error is reported
// there and the handler that pumped goes on.
TEST_F(WidgetModel, HandlersStartedByPendingMessagesAreTopLevelOfTheirOwn) {
  ui::Button scan("scan");
  ui::Button stop("stop");
  bool scanFinished = false;
  stop.onClick = [] { throw platform::Error("stop failed"); };
  // Runs when scan's handler processes messages, as a click waiting in the queue would.
  pump.pending = [&] { stop.click(); };
  scan.onClick = [&] {
    application.ProcessMessages();
    scanFinished = true;
  };

  scan.click();

  EXPECT_TRUE(scanFinished);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "stop failed");
}

// The true argument makes the group keep exactly one button pressed; a click on another moves the
// press to it.
TEST_F(WidgetModel, ARadioGroupKeepsOneButtonPressed) {
  ui::ButtonGroup group("bg", true);
  ui::Button a("a"), b("b"), c("c");
  for (ui::Button* button : {&a, &b, &c}) group.add(*button);
  group.press(a);

  b.click();
  EXPECT_FALSE(a.pressed());
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(group.pressedButton(), &b);

  c.setEnabled(false);
  // A disabled button's click is ignored, so the pressed button stays b.
  c.click();
  EXPECT_EQ(group.pressedButton(), &b);
}

TEST_F(WidgetModel, CheckBoxRunsItsClickRuleForEveryChangeOfState) {
  ui::CheckBox box("chk");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  // Setting the state the box already has runs no click rule; setChecked(true) and toggle each run
  // it once, leaving the box unchecked.
  box.setChecked(false);
  EXPECT_EQ(clicks, 0);
  box.setChecked(true);
  box.toggle();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(box.checked());
}

TEST_F(WidgetModel, NotebookAnnouncesRealPageChangesOnly) {
  ui::Notebook book("nb");
  book.addPage("one");
  book.addPage("two");
  int changes = 0;
  book.onPageChanged = [&] { ++changes; };
  EXPECT_EQ(book.activeName(), "one");

  // Choosing the page already active announces nothing; only the move to two counts.
  book.setActivePage("one");
  book.setActivePage("two");
  EXPECT_EQ(changes, 1);
  // An unknown page name throws.
  EXPECT_THROW(book.setActivePage("three"), std::logic_error);
}

TEST_F(WidgetModel, ListViewAnnouncesRowsOneByOneOrAsOneResetInAnUpdate) {
  ui::ListView list("lv");
  std::vector<std::string> events;
  // Outside an update, each single-row change sends its own signal with the first row and the
  // count.
  auto inserted = list.rowsInserted.connect([&](int first, int count) {
    events.push_back("insert " + std::to_string(first) + "+" + std::to_string(count));
  });
  auto removed = list.rowsRemoved.connect(
      [&](int first, int) { events.push_back("remove " + std::to_string(first)); });
  auto reset = list.rowsReset.connect([&] { events.push_back("reset"); });

  list.addRow(Row("a"));
  list.addRow(Row("b"));
  list.select(1);
  list.removeRow(0);
  // The selection follows its row: b moves from 1 to 0 when row 0 is removed.
  EXPECT_EQ(list.selectedIndex(), 0);
  // Inside an update the thousand inserts and the check send nothing; endUpdate sends one reset.
  list.beginUpdate();
  for (int i = 0; i < 1000; ++i) list.addRow(Row("x"));
  list.setChecked(5, true);
  list.endUpdate();

  EXPECT_EQ(events, (std::vector<std::string>{"insert 0+1", "insert 1+1", "remove 0", "reset"}));
  EXPECT_EQ(list.rowCount(), 1001);
  EXPECT_TRUE(list.checked(5));
}

TEST_F(WidgetModel, ListViewRemovesASetOfRowsInOnePass) {
  ui::ListView list("lv");
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) list.addRow(Row(name));
  int resets = 0, removals = 0;
  auto reset = list.rowsReset.connect([&] { ++resets; });
  auto removed = list.rowsRemoved.connect([&](int, int) { ++removals; });
  auto captions = [&] {
    std::string text;
    for (const ui::ListRow& row : list.rows()) text += row.cells[0];
    return text;
  };

  list.setSelectedIndex(3);  // d
  // Indexes may come unsorted and repeated; 4, 0 and 2 remove e, a and c in one pass with a single
  // reset and no removal signals.
  list.removeRows({4, 0, 2, 4});
  EXPECT_EQ(captions(), "bdf");
  // The selected row d shifts from index 3 to 1.
  EXPECT_EQ(list.selectedIndex(), 1);  // still d
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(removals, 0);

  // Removing the selected row leaves no selection.
  list.removeRows({1});
  EXPECT_EQ(list.selectedIndex(), -1);
  list.removeRows({});
  EXPECT_EQ(resets, 2);
  // Index 2 is out of range in a two-row list, so the call throws and neither row is removed.
  EXPECT_THROW(list.removeRows({0, 2}), std::out_of_range);
  EXPECT_EQ(captions(), "bf");

  // Many rows taken from above many kept ones: one pass, not one shift per row.
  list.clear();
  list.beginUpdate();
  // Every twentieth of the 200,000 rows is an x, 10,000 in all, which leaves 190,000 after the
  // removal.
  for (int i = 0; i < 200'000; ++i) list.addRow(Row(i % 20 == 0 ? "x" : "k"));
  list.endUpdate();
  std::vector<int> every20th;
  for (int i = 0; i < 200'000; i += 20) every20th.push_back(i);
  list.removeRows(std::move(every20th));
  EXPECT_EQ(list.rowCount(), 190'000);
  EXPECT_TRUE(std::none_of(list.rows().begin(), list.rows().end(),
                           [](const ui::ListRow& row) { return row.cells[0] == "x"; }));
}

TEST_F(WidgetModel, ListViewKeepsRowOrderThroughInsertsAndRemovalsAnywhere) {
  // Rows are kept around a movable insertion point; checked against a plain vector.
  ui::ListView list("lv");
  std::vector<std::string> expected;
  // A fixed seed makes every run take the same steps.
  std::mt19937 random(7);
  // The bound is inclusive: pick(n) gives 0 through n, so pick(size) can choose the end of the
  // list for an insert.
  auto pick = [&](std::size_t bound) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound)(random));
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string caption = std::to_string(step);
    // Rolls 0 to 4 insert a row, 5 and 6 remove one, 7 inserts a pair, and 8 and 9 replace one; an
    // empty list always inserts.
    const int roll = pick(9);
    if (roll < 5 || expected.empty()) {
      const int at = pick(expected.size());
      list.insertRow(at, Row(caption));
      expected.insert(expected.begin() + at, caption);
    } else if (roll < 7) {
      const int at = pick(expected.size() - 1);
      list.removeRow(at);
      expected.erase(expected.begin() + at);
    } else if (roll < 8) {
      const int at = pick(expected.size());
      list.insertRows(at, {Row(caption + "a"), Row(caption + "b")});
      expected.insert(expected.begin() + at, {caption + "a", caption + "b"});
    } else {
      const int at = pick(expected.size() - 1);
      list.setRow(at, Row(caption + "s"));
      expected[static_cast<std::size_t>(at)] = caption + "s";
    }
    if (step % 500 == 0) {
      const int first = pick(expected.size() - 1), second = pick(expected.size() - 1);
      list.removeRows({first, second});
      // Erasing the larger index first keeps the smaller one valid; when both picks are equal,
      // only one row is removed.
      for (int at : {std::max(first, second), std::min(first, second)}) {
        expected.erase(expected.begin() + at);
        if (first == second) break;
      }
    }
  }
  std::vector<std::string> shown;
  for (const ui::ListRow& row : list.rows()) shown.push_back(row.cells[0]);
  ASSERT_EQ(shown, expected);
  // Checks row() by index at every 97th row, besides the full walk through rows().
  for (int i = 0; i < list.rowCount(); i += 97) {
    EXPECT_EQ(list.row(i).cells[0], expected[static_cast<std::size_t>(i)]);
  }
}

TEST_F(WidgetModel, AConnectionEndsDeliveryAndMayOutliveItsControl) {
  int calls = 0;
  ui::Button live("live");
  ui::Connection connection = live.changed.connect([&] { ++calls; });
  live.setCaption("x");
  // Reset stops delivery, so the second caption change is not counted.
  connection.reset();
  live.setCaption("y");
  EXPECT_EQ(calls, 1);

  {
    auto button = std::make_unique<ui::Button>("b");
    // The connection outlives the button it joins; the button is destroyed at the closing brace.
    connection = button->changed.connect([&] { ++calls; });
  }
  connection.reset();  // the sanitizer build shows this touches nothing of the dead button
  EXPECT_EQ(calls, 1);
}

TEST_F(WidgetModel, ARefusedCloseKeepsTheWindowOpen) {
  ui::Window window("w", 100, 100);
  window.show();
  bool allow = false;
  window.onCloseQuery = [&](bool& canClose) { canClose = allow; };
  // The close query refuses, so the window stays showing.
  window.close();
  EXPECT_TRUE(window.showing());

  // A second request while the error box is open (a signal, the window manager) joins the close
  // being decided: the query does not run again.
  int queries = 0;
  window.onCloseQuery = [&](bool&) {
    ++queries;
    throw platform::Error("busy");
  };
  // Asks for a close again while the error box from the throwing query is open.
  dialogs.whileOpen = [&](const ScriptedDialogs::Box&) { window.close(); };
  window.close();
  EXPECT_EQ(queries, 1);
  EXPECT_TRUE(window.showing());
  EXPECT_EQ(dialogs.errors().size(), 1u);
  dialogs.whileOpen = nullptr;

  // With no close query set, close goes through to Closed.
  window.onCloseQuery = nullptr;
  window.close();
  EXPECT_EQ(window.state(), ui::WindowState::Closed);
}

TEST_F(WidgetModel, MemoSplitsTypedTextAtEveryKindOfLineBreak) {
  ui::Memo memo("memo");
  // Text is split at CRLF, LF and CR alike; the trailing break adds no empty line.
  memo.type("one\r\ntwo\nthree\rfour\r\n");
  EXPECT_EQ(memo.lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
  // Lines are joined back with CRLF, with none after the last.
  EXPECT_EQ(memo.text(), "one\r\ntwo\r\nthree\r\nfour");
  // Typing an empty text replaces what the memo held rather than adding to it.
  memo.type("");
  EXPECT_TRUE(memo.lines().empty());
}

}  // namespace
