// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "win32ui/layout.h"

namespace {

using win32ui::BoxLayout;
using win32ui::Growth;

// Each case lists one value per item in parallel vectors. In the first case, 160 minus the 100
// wanted leaves 60, split 1:3 between the two stretches as 15 and 45, so the Allowed item gets
// nothing. In the short case, 80 against 100 wanted is 20 short, and only the first item can give
// anything (60 minus 20 least), so it drops to 40. At room 10, every item stays at its least.
TEST(ShareRoomTest, RoomGoesToStretchesThenWantingThenAllowingItemsAndShortRoomComesFromSlack) {
  // The label printed when a case fails, so a failure names which rule broke.
  const struct {
    const char* what;
    int room;
    std::vector<int> wanted, least;
    std::vector<Growth> growth;
    std::vector<int> stretch;
    std::vector<int> expected;
  } cases[] = {
      {"stretches first, by factor",
       160,
       {50, 50, 0, 0},
       {50, 50, 0, 0},
       {Growth::Wanted, Growth::Allowed, Growth::Wanted, Growth::Wanted},
       {0, 0, 1, 3},
       {50, 50, 15, 45}},
      {"then the items that want it",
       130,
       {50, 50},
       {10, 10},
       {Growth::Allowed, Growth::Wanted},
       {0, 0},
       {50, 80}},
      {"then those that allow it",
       130,
       {50, 50},
       {10, 10},
       {Growth::Allowed, Growth::Fixed},
       {0, 0},
       {80, 50}},
      {"else left over", 130, {50, 50}, {10, 10}, {Growth::Fixed, Growth::Fixed}, {0, 0}, {50, 50}},
      {"short room from what each can give",
       80,
       {60, 40},
       {20, 40},
       {Growth::Wanted, Growth::Wanted},
       {0, 0},
       {40, 40}},
      {"no less than the least",
       10,
       {60, 40},
       {20, 40},
       {Growth::Wanted, Growth::Wanted},
       {0, 0},
       {20, 40}},
  };
  // Every vector in a case must have the same length, because ShareRoom reads them item by item.
  for (const auto& c : cases) {
    EXPECT_EQ(win32ui::ShareRoom(c.room, c.wanted, c.least, c.growth, c.stretch), c.expected)
        << c.what;
  }
}

// A fixed block that remembers where it was put.
class Block : public win32ui::LayoutItem {
 public:
  Block(int width, int height, Growth across, Growth down, bool shown = true)
      : width_(width), height_(height), across_(across), down_(down), shown_(shown) {}
  bool shown() const override { return shown_; }
  int minimumWidth() const override { return width_; }
  int preferredWidth() const override { return width_; }
  // The height does not depend on the width given, so column heights can be added up by hand in
  // the tests below.
  int heightFor(int) const override { return height_; }
  Growth growthAcross() const override { return across_; }
  Growth growthDown() const override { return down_; }
  // It only records the rectangle, so each test can read back where the layout put the block.
  void place(const RECT& area) override { placed = area; }
  RECT placed{};

 private:
  int width_, height_;
  Growth across_, down_;
  bool shown_;
};

// Adds a block to a box and gives it back, to look at where it went.
Block& Add(BoxLayout& box, int width, int height, Growth across, Growth down, bool shown = true) {
  auto block = std::make_unique<Block>(width, height, across, down, shown);
  // The reference is taken before the move, because after it the unique_ptr is empty; the box now
  // owns the block, and the reference stays good only while the box lives.
  Block& added = *block;
  box.add(std::move(block));
  return added;
}

// The margins are 2 at the sides and 3 at the top and bottom, going by the expectations: the width
// is 100 - 2 - 2 = 96 and the top is 3.
TEST(BoxLayoutTest, AColumnGapsShownItemsFillsItsWidthAndPutsLeftOverRoomInItsStretch) {
  BoxLayout column(BoxLayout::Direction::Down, 6, {2, 3, 2, 3});
  Block& top = Add(column, 40, 20, Growth::Allowed, Growth::Fixed);
  Add(column, 40, 20, Growth::Allowed, Growth::Fixed, false);
  Block& fixed = Add(column, 30, 10, Growth::Fixed, Growth::Fixed);
  column.add(std::make_unique<win32ui::Spacer>(BoxLayout::Direction::Down, 0, 1));
  Block& bottom = Add(column, 40, 20, Growth::Allowed, Growth::Fixed);
  // Gaps between the three that show; none around the stretch.
  EXPECT_EQ(column.heightFor(100), 3 + 20 + 6 + 10 + 6 + 20 + 3);
  // The height of 200 leaves 200 - 68 = 132 over the natural height. The spacer takes all of it,
  // which pushes the last block down to end 3 above the bottom.
  column.place({0, 0, 100, 200});
  EXPECT_EQ(top.placed.top, 3);
  EXPECT_EQ(top.placed.right - top.placed.left, 96);
  // The Fixed block keeps its 30 across while the Allowed one fills the 96.
  EXPECT_EQ(fixed.placed.right - fixed.placed.left, 30);
  EXPECT_EQ(fixed.placed.top, 3 + 20 + 6);
  EXPECT_EQ(bottom.placed.bottom, 200 - 3);
}

// With no margins given, the items touch the row's edges. The Wanted list takes the width left
// over, 300 - 75 - 6 = 219, so it ends at 300.
TEST(BoxLayoutTest, ARowCentresItemsDownAndFillsItsHeightWithThoseThatWantIt) {
  BoxLayout row(BoxLayout::Direction::Across, 6);
  Block& button = Add(row, 75, 23, Growth::Fixed, Growth::Fixed);
  Block& list = Add(row, 100, 50, Growth::Wanted, Growth::Wanted);
  EXPECT_EQ(row.preferredWidth(), 75 + 6 + 100);
  row.place({0, 0, 300, 101});
  // The fixed button is centred down the row: (101 - 23) / 2 = 39, with integer division.
  EXPECT_EQ(button.placed.top, (101 - 23) / 2);
  EXPECT_EQ(list.placed.top, 0);
  EXPECT_EQ(list.placed.bottom, 101);
  EXPECT_EQ(list.placed.right, 300);
}

}  // namespace
