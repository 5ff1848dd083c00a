// The Border automation object: one line (Borders(index)) of a range. An edge index means
// the range's outer edge: Borders(7) of B3:D5 is the left line of B3, B4 and B5; the
// diagonals mean every cell's diagonal; the inside indexes mean every line between the
// range's cells: Borders(11) of B3:D5 is the right line of the cells of columns B and C and
// the left line of those of C and D (the same edges, seen from both sides). Reading a property
// gives what the cells along the line report one by one (a cell's line on a shared edge
// included, see Worksheet::border) when they agree, and Null (Empty) when they differ or when
// the range has no line of that kind inside it; writing sets it on every cell of the line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/border.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

// Borders(index) of a range takes a cell's line (kFirstBorderIndex..kLastBorderIndex) or one of
// the lines inside the range, xlInsideVertical and xlInsideHorizontal.
inline constexpr int kLastRangeBorderIndex = xlInsideHorizontal;

class BorderObject : public AutoObject<BorderObject> {
 public:
  static constexpr std::string_view kClassName = "Border";
  static const MemberTable<BorderObject>& members();
  // Made in the caller's body, as one is made for every border read.
  static std::shared_ptr<BorderObject> create(const SheetContext& context, AreaList areas,
                                              std::int32_t index) {
    return makePooled<BorderObject>(context, std::move(areas), index);
  }

  // Points this object at another line of the same cells.
  void moveTo(std::int32_t index) {
    index_ = index;
    answers_.reset();
  }

 private:
  friend struct PooledAllocator<BorderObject>;  // makes it in create()
  BorderObject(const SheetContext& context, AreaList areas, std::int32_t index);

  // What the cells along the line report for each property, Null where they differ.
  struct LineAnswers {
    Variant lineStyle, weight, colorIndex, color;
  };
  // The answers of the cells along the line, worked out in one walk when a property is first
  // read (a reader asks a line's style, weight and colours in turn) and kept while the sheet
  // and the line stay the same.
  const LineAnswers& answers() const;
  // A property's answer: `read` of one cell's line, or the line's answer.
  template <class Read>
  Variant common(Variant LineAnswers::*answer, const Read& read) const;
  // Changes the line of every cell along it, starting from the line as it is drawn now.
  void change(const std::function<void(Border&)>& edit);

  SheetContext context_;
  AreaList areas_;
  std::int32_t index_;  // kFirstBorderIndex..kLastRangeBorderIndex
  mutable std::optional<LineAnswers> answers_;
  mutable std::uint64_t answersAt_ = 0;  // the sheet's change count they were worked out at
};

}  // namespace gw::sheet
