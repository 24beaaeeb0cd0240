#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "win32ui/windows_api.h"

namespace win32ui {

// How an item takes room beyond what it asks for, along one direction: not at all, when there
// is some to spare, or before the others.
enum class Growth { Fixed, Allowed, Wanted };

// A thing a page lays out: a control's window, a box of others, a group or panel around a box.
// Windows has no layout of its own, so the renderer measures and places every item itself, in
// the coordinates of the window its item's window sits in.
class LayoutItem {
 public:
  LayoutItem() = default;
  virtual ~LayoutItem() = default;
  LayoutItem(const LayoutItem&) = delete;
  LayoutItem& operator=(const LayoutItem&) = delete;

  // A hidden item takes no room.
  virtual bool shown() const { return true; }
  // Spacers take room but leave no gap around themselves.
  virtual bool spacer() const { return false; }
  virtual int minimumWidth() const = 0;
  virtual int preferredWidth() const = 0;
  // The height the item asks for at a width, and the least it makes do with.
  virtual int heightFor(int width) const = 0;
  virtual int minimumHeightFor(int width) const { return heightFor(width); }
  virtual Growth growthAcross() const { return Growth::Allowed; }
  virtual Growth growthDown() const { return Growth::Fixed; }
  // A stretch's share of the room its box has to spare (0: none of its own).
  virtual int stretch() const { return 0; }
  virtual void place(const RECT& area) = 0;
};

struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Items one under another (a column) or side by side (a row), as Qt's box layouts set them:
// a gap between two items that show, room to spare to the stretches first, then to the items
// that want it, then to those that allow it; room too short taken from the items that can give
// some. Across the box an item fills the box where it may grow, and otherwise keeps its own
// size (at the left of a column, in the middle of a row).
class BoxLayout : public LayoutItem {
 public:
  enum class Direction { Down, Across };

  BoxLayout(Direction direction, int spacing, Margins margins = {});

  void add(std::unique_ptr<LayoutItem> item);
  const std::vector<std::unique_ptr<LayoutItem>>& items() const { return items_; }

  bool shown() const override;
  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  int minimumHeightFor(int width) const override;
  Growth growthAcross() const override;
  Growth growthDown() const override;
  void place(const RECT& area) override;

 private:
  // The widths of the items of a row, or of each item of a column, in `width`.
  std::vector<int> widthsIn(int width) const;
  // The items' widths and heights by `measure` (what they ask for, or the least), with the
  // gaps and margins.
  int measuredWidth(int (LayoutItem::*measure)() const) const;
  int measuredHeight(int width, int (LayoutItem::*measure)(int) const) const;
  int gaps() const;
  // What an item asks for along the box, the least it makes do with, and how it grows.
  struct Claim {
    int wanted;
    int least;
    Growth growth;
  };
  using ClaimOf = std::function<Claim(const LayoutItem& item, std::size_t index)>;
  // Shares `room` along the box among the items that show, by their claims and stretches; the
  // hidden ones get none.
  std::vector<int> share(int room, const ClaimOf& claimOf) const;

  Direction direction_;
  int spacing_;
  Margins margins_;
  std::vector<std::unique_ptr<LayoutItem>> items_;
};

// Fields with their captions, one under another, in two columns: the captions' as wide as the
// widest caption, so the fields line up beside them.
class FieldGrid : public LayoutItem {
 public:
  explicit FieldGrid(int spacing) : spacing_(spacing) {}

  void add(std::unique_ptr<LayoutItem> caption, std::unique_ptr<LayoutItem> field);

  bool shown() const override;
  int minimumWidth() const override;
  int preferredWidth() const override;
  int heightFor(int width) const override;
  Growth growthAcross() const override { return Growth::Allowed; }
  Growth growthDown() const override;
  void place(const RECT& area) override;

 private:
  struct Line {
    std::unique_ptr<LayoutItem> caption;
    std::unique_ptr<LayoutItem> field;
  };
  int captionWidth() const;
  int fieldWidth(const Line& line, int room) const;
  int lineHeight(const Line& line, int width) const;

  int spacing_;
  std::vector<Line> lines_;
};

// Empty room: a fixed amount, or a share of what is left.
class Spacer : public LayoutItem {
 public:
  // `pixels` along the box's direction; `stretch` 0 for fixed room.
  Spacer(BoxLayout::Direction direction, int pixels, int stretch)
      : direction_(direction), pixels_(pixels), stretch_(stretch) {}

  bool spacer() const override { return true; }
  int minimumWidth() const override { return across() ? pixels_ : 0; }
  int preferredWidth() const override { return across() ? pixels_ : 0; }
  int heightFor(int) const override { return across() ? 0 : pixels_; }
  Growth growthAcross() const override {
    return across() && stretch_ ? Growth::Wanted : Growth::Fixed;
  }
  Growth growthDown() const override {
    return !across() && stretch_ ? Growth::Wanted : Growth::Fixed;
  }
  int stretch() const override { return stretch_; }
  void place(const RECT&) override {}

 private:
  bool across() const { return direction_ == BoxLayout::Direction::Across; }
  BoxLayout::Direction direction_;
  int pixels_;
  int stretch_;
};

// Shares `room` among items that ask for `wanted` and make do with `least`: room to spare goes
// by stretch, then to the items that want it, then to those that allow it; room too short is
// taken from each in proportion to what it can give.
std::vector<int> ShareRoom(int room, const std::vector<int>& wanted, const std::vector<int>& least,
                           const std::vector<Growth>& growth, const std::vector<int>& stretch);

// Moves a window to `area` unless it stands there already.
void MoveWindowTo(HWND hwnd, const RECT& area);

}  // namespace win32ui
