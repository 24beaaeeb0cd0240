/*
 * Box and grid layouts over LayoutItem. BoxLayout lines up its shown items down or across, with
 * spacing between solid items and margins around them. It fixes widths first, then heights at
 * those widths, and ShareRoom splits room that is too much or too little among the items.
 * FieldGrid puts captions in one column as wide as the widest caption and fields beside them, each
 * line as high as its taller part. Hidden items take neither room nor spacing.
 */
#include "win32ui/layout.h"

#include <algorithm>
#include <numeric>

namespace win32ui {

namespace {

int Width(const RECT& area) {
  return area.right - area.left;
}

int Height(const RECT& area) {
  return area.bottom - area.top;
}

// Gives `amount` to the chosen items in proportion to their weights, the remainder of the
// division to the last of them.
void Give(std::vector<int>& sizes, int amount, const std::vector<int>& weights) {
  // For example, 10 pixels over weights 1, 0 and 2 give shares of 3 and 6, and the 1 left over
  // goes to the last weighted item: +3, +0, +7. Nothing is given when the weights sum to zero or
  // less, or when the amount is not positive.
  const long long total = std::accumulate(weights.begin(), weights.end(), 0LL);
  if (total <= 0 || amount <= 0) return;
  int given = 0;
  int last = -1;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (weights[i] <= 0) continue;
    // The product is taken in long long so that amount times weight cannot overflow int.
    const int share = static_cast<int>(amount * static_cast<long long>(weights[i]) / total);
    sizes[i] += share;
    given += share;
    last = static_cast<int>(i);
  }
  // The remainder of the integer division goes to the last weighted item, so the shares add up to
  // exactly `amount`.
  if (last >= 0) sizes[static_cast<std::size_t>(last)] += amount - given;
}

}  // namespace

std::vector<int> ShareRoom(int room, const std::vector<int>& wanted, const std::vector<int>& least,
                           const std::vector<Growth>& growth, const std::vector<int>& stretch) {
  std::vector<int> sizes = wanted;
  const int asked = std::accumulate(wanted.begin(), wanted.end(), 0);
  const std::size_t count = sizes.size();
  // Extra room goes by stretch factors. When no item has one, it goes to items whose growth is
  // Wanted, and only when there are none of those, to Allowed ones. Fixed items grow only when
  // stretched, and with no candidate at all the extra room stays unused.
  if (room >= asked) {
    std::vector<int> weights(count, 0);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
      weights[i] = std::max(stretch[i], 0);
      any = any || weights[i] > 0;
    }
    for (Growth kind : {Growth::Wanted, Growth::Allowed}) {
      if (any) break;
      for (std::size_t i = 0; i < count; ++i) {
        weights[i] = growth[i] == kind ? 1 : 0;
        any = any || weights[i] > 0;
      }
    }
    Give(sizes, room - asked, weights);
    return sizes;
  }
  // With too little room, each item gives up in proportion to what it has above its least.
  // Example: wanted 100 and 60, least 40 and 60, room 130: slack is 60 and 0, so the first loses
  // 30 and the sizes are 70 and 60.
  std::vector<int> slack(count, 0);
  int totalSlack = 0;
  for (std::size_t i = 0; i < count; ++i) {
    slack[i] = std::max(wanted[i] - least[i], 0);
    totalSlack += slack[i];
  }
  // No item goes below its least, so the sizes may still add up to more than the room.
  const int taken = std::min(asked - room, totalSlack);
  std::vector<int> cut(count, 0);
  Give(cut, taken, slack);
  for (std::size_t i = 0; i < count; ++i) sizes[i] -= cut[i];
  return sizes;
}

void MoveWindowTo(HWND hwnd, const RECT& area) {
  RECT now{};
  GetWindowRect(hwnd, &now);
  // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client
  // coordinates makes them comparable with `area`, and an unchanged rectangle skips SetWindowPos.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&now), 2);
  if (EqualRect(&now, &area)) return;
  SetWindowPos(hwnd, nullptr, area.left, area.top, Width(area), Height(area),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

BoxLayout::BoxLayout(Direction direction, int spacing, Margins margins)
    : direction_(direction), spacing_(spacing), margins_(margins) {}

void BoxLayout::add(std::unique_ptr<LayoutItem> item) {
  items_.push_back(std::move(item));
}

// A box with no shown item counts as hidden itself.
bool BoxLayout::shown() const {
  return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->shown(); });
}

int BoxLayout::gaps() const {
  int solid = 0;
  for (const auto& item : items_) {
    if (item->shown() && !item->spacer()) ++solid;
  }
  // Three solid items with spacing 6 give 12; spacers and hidden items add no gap.
  return solid > 1 ? (solid - 1) * spacing_ : 0;
}

int BoxLayout::minimumWidth() const {
  return measuredWidth(&LayoutItem::minimumWidth);
}

int BoxLayout::preferredWidth() const {
  return measuredWidth(&LayoutItem::preferredWidth);
}

int BoxLayout::measuredWidth(int (LayoutItem::*measure)() const) const {
  int width = 0;
  for (const auto& item : items_) {
    if (!item->shown()) continue;
    const int itemWidth = (*item.*measure)();
    // Down takes the widest item; Across takes the sum of the widths, plus the gaps below.
    width = direction_ == Direction::Down ? std::max(width, itemWidth) : width + itemWidth;
  }
  if (direction_ == Direction::Across) width += gaps();
  return width + margins_.left + margins_.right;
}

std::vector<int> BoxLayout::widthsIn(int width) const {
  const int inner = std::max(width - margins_.left - margins_.right, 0);
  std::vector<int> widths(items_.size(), 0);
  if (direction_ == Direction::Down) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const LayoutItem& item = *items_[i];
      if (!item.shown()) continue;
      // In a column, Fixed items keep their preferred width, capped at the inner width; all others
      // take the whole inner width.
      widths[i] =
          item.growthAcross() == Growth::Fixed ? std::min(item.preferredWidth(), inner) : inner;
    }
    return widths;
  }
  // Across, the inner width less the gaps is shared out by the items' preferred and least widths.
  return share(inner - gaps(), [](const LayoutItem& item, std::size_t) {
    return Claim{item.preferredWidth(), item.minimumWidth(), item.growthAcross()};
  });
}

int BoxLayout::heightFor(int width) const {
  return measuredHeight(width, &LayoutItem::heightFor);
}

int BoxLayout::minimumHeightFor(int width) const {
  return measuredHeight(width, &LayoutItem::minimumHeightFor);
}

int BoxLayout::measuredHeight(int width, int (LayoutItem::*measure)(int) const) const {
  // Heights are taken at the widths the items will be placed at, so measuring agrees with place.
  const std::vector<int> widths = widthsIn(width);
  int height = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const LayoutItem& item = *items_[i];
    if (!item.shown()) continue;
    const int itemHeight = (item.*measure)(widths[i]);
    height = direction_ == Direction::Down ? height + itemHeight : std::max(height, itemHeight);
  }
  if (direction_ == Direction::Down) height += gaps();
  return height + margins_.top + margins_.bottom;
}

Growth BoxLayout::growthAcross() const {
  Growth growth = Growth::Fixed;
  for (const auto& item : items_) {
    // std::max keeps the greatest Growth value among the shown items.
    if (item->shown()) growth = std::max(growth, item->growthAcross());
  }
  return growth;
}

Growth BoxLayout::growthDown() const {
  Growth growth = Growth::Fixed;
  for (const auto& item : items_) {
    if (item->shown()) growth = std::max(growth, item->growthDown());
  }
  return growth;
}

void BoxLayout::place(const RECT& area) {
  const RECT inner{area.left + margins_.left, area.top + margins_.top, area.right - margins_.right,
                   area.bottom - margins_.bottom};
  const std::vector<int> widths = widthsIn(Width(area));
  if (direction_ == Direction::Across) {
    int x = inner.left;
    bool previous = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      LayoutItem& item = *items_[i];
      if (!item.shown()) continue;
      if (!item.spacer()) {
        if (previous) x += spacing_;
        previous = true;
      }
      // Across, each item is centred in the inner height. Wanted growth fills it; other items take
      // their height at their width, capped at the room. A 20-pixel item in 30 pixels of room sits
      // 5 pixels down.
      const int room = std::max(Height(inner), 0);
      const int height =
          item.growthDown() == Growth::Wanted ? room : std::min(item.heightFor(widths[i]), room);
      const int top = inner.top + (room - height) / 2;
      item.place({x, top, x + widths[i], top + height});
      x += widths[i];
    }
    return;
  }
  // Down, the inner height less the gaps is shared out by each item's height and least height at
  // its width.
  const std::vector<int> heights = share(std::max(Height(inner), 0) - gaps(), [&widths](
                                                                                  const LayoutItem&
                                                                                      item,
                                                                                  std::size_t i) {
    return Claim{item.heightFor(widths[i]), item.minimumHeightFor(widths[i]), item.growthDown()};
  });
  int y = inner.top;
  bool previous = false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    LayoutItem& item = *items_[i];
    if (!item.shown()) continue;
    if (!item.spacer()) {
      if (previous) y += spacing_;
      previous = true;
    }
    item.place({inner.left, y, inner.left + widths[i], y + heights[i]});
    y += heights[i];
  }
}

std::vector<int> BoxLayout::share(int room, const ClaimOf& claimOf) const {
  std::vector<int> wanted, least, stretch;
  std::vector<Growth> growth;
  // ShareRoom sees only the shown items; shownItems maps its results back, so hidden items get 0
  // at their own index.
  std::vector<std::size_t> shownItems;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const LayoutItem& item = *items_[i];
    if (!item.shown()) continue;
    const Claim claim = claimOf(item, i);
    shownItems.push_back(i);
    wanted.push_back(claim.wanted);
    least.push_back(claim.least);
    growth.push_back(claim.growth);
    stretch.push_back(item.stretch());
  }
  const std::vector<int> shared = ShareRoom(room, wanted, least, growth, stretch);
  std::vector<int> sizes(items_.size(), 0);
  for (std::size_t k = 0; k < shownItems.size(); ++k) sizes[shownItems[k]] = shared[k];
  return sizes;
}

void FieldGrid::add(std::unique_ptr<LayoutItem> caption, std::unique_ptr<LayoutItem> field) {
  lines_.push_back({std::move(caption), std::move(field)});
}

bool FieldGrid::shown() const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [](const Line& line) { return line.caption->shown() || line.field->shown(); });
}

int FieldGrid::captionWidth() const {
  int width = 0;
  for (const Line& line : lines_) {
    // The widest shown caption's preferred width; every line's caption column uses it.
    if (line.caption->shown()) width = std::max(width, line.caption->preferredWidth());
  }
  return width;
}

int FieldGrid::minimumWidth() const {
  int field = 0;
  for (const Line& line : lines_) {
    if (line.field->shown()) field = std::max(field, line.field->minimumWidth());
  }
  // The caption column always keeps its preferred width, so only the fields can make the minimum
  // smaller.
  return captionWidth() + spacing_ + field;
}

int FieldGrid::preferredWidth() const {
  int field = 0;
  for (const Line& line : lines_) {
    if (line.field->shown()) field = std::max(field, line.field->preferredWidth());
  }
  return captionWidth() + spacing_ + field;
}

int FieldGrid::fieldWidth(const Line& line, int room) const {
  // Fixed fields keep their preferred width, capped at the room; other fields fill it.
  return line.field->growthAcross() == Growth::Fixed ? std::min(line.field->preferredWidth(), room)
                                                     : room;
}

int FieldGrid::lineHeight(const Line& line, int width) const {
  const int caption = captionWidth();
  const int room = std::max(width - caption - spacing_, 0);
  int height = 0;
  if (line.caption->shown()) height = line.caption->heightFor(caption);
  if (line.field->shown()) height = std::max(height, line.field->heightFor(fieldWidth(line, room)));
  return height;
}

int FieldGrid::heightFor(int width) const {
  int height = 0;
  int shownLines = 0;
  for (const Line& line : lines_) {
    // A line counts only when its caption or its field is shown.
    if (!line.caption->shown() && !line.field->shown()) continue;
    height += lineHeight(line, width);
    ++shownLines;
  }
  return height + (shownLines > 1 ? (shownLines - 1) * spacing_ : 0);
}

Growth FieldGrid::growthDown() const {
  Growth growth = Growth::Fixed;
  for (const Line& line : lines_) {
    if (line.field->shown()) growth = std::max(growth, line.field->growthDown());
  }
  return growth;
}

void FieldGrid::place(const RECT& area) {
  const int caption = captionWidth();
  const int room = std::max(Width(area) - caption - spacing_, 0);
  std::vector<int> wanted, stretch;
  std::vector<Growth> growth;
  std::vector<Line*> shownLines;
  for (Line& line : lines_) {
    if (!line.caption->shown() && !line.field->shown()) continue;
    shownLines.push_back(&line);
    wanted.push_back(lineHeight(line, Width(area)));
    // Only a shown field's growth lets its line grow. Since the least passed below equals the
    // wanted height, no line is ever cut below its height.
    growth.push_back(line.field->shown() ? line.field->growthDown() : Growth::Fixed);
    stretch.push_back(0);
  }
  const int gapsHeight =
      shownLines.size() > 1 ? static_cast<int>(shownLines.size() - 1) * spacing_ : 0;
  const std::vector<int> heights =
      ShareRoom(Height(area) - gapsHeight, wanted, wanted, growth, stretch);
  int y = area.top;
  for (std::size_t k = 0; k < shownLines.size(); ++k) {
    Line& line = *shownLines[k];
    const int lineHeight = heights[k];
    if (line.caption->shown()) {
      const int height = std::min(line.caption->heightFor(caption), lineHeight);
      // The caption is centred in its line's height, and never taller than the line.
      const int top = y + (lineHeight - height) / 2;
      line.caption->place({area.left, top, area.left + caption, top + height});
    }
    if (line.field->shown()) {
      const int width = fieldWidth(line, room);
      // A field with Wanted growth fills the line's height; any other field keeps its own height
      // and is centred.
      const int height = line.field->growthDown() == Growth::Wanted
                             ? lineHeight
                             : std::min(line.field->heightFor(width), lineHeight);
      const int top = y + (lineHeight - height) / 2;
      const int left = area.left + caption + spacing_;
      line.field->place({left, top, left + width, top + height});
    }
    // Spacing follows every line, including the last, where nothing uses it.
    y += lineHeight + spacing_;
  }
}

}  // namespace win32ui
