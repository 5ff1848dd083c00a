// Drawing a recorded table into the CAD program's model space, in the order the cells drew it.
#pragma once

#include <cstdint>
#include <functional>

#include "excel2cad/border_options.h"
#include "excel2cad/border_segment.h"
#include "excel2cad/table_drawing_record.h"

namespace gw::excel2cad {

struct TDrawingOut {
  const TCadTarget& Cad;
  const TBorderOptions& Options;
  // Looked at before each visit's items when set: a set flag stops the drawing there.
  const std::uint8_t* CancelFlag = nullptr;
  // Called after each visit's items (the window's message pump).
  std::function<void()> AfterVisit;
};

// Draws every visit of `record` and returns the number of visits drawn (all of them unless
// cancelled). Each table line is added once with the extent its borders give it (TLinePlan),
// unless the table's area already holds a polyline a border could continue: the borders are
// then drawn one by one, each lengthening what it continues in the drawing. A drawing stopped
// by Cancel or a failure leaves each line as far as the visits drawn had taken it.
std::size_t DrawRecordedTable(const TDrawingOut& out, const TTableDrawingRecord& record);

}  // namespace gw::excel2cad
