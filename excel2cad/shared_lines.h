// The lines that neighbouring cells share, and the rows and columns a table shows.
#pragma once

#include <cstdint>
#include <vector>

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// The line drawn where two cells meet: the heavier of the cell's own line and its neighbour's
// (the greater weight, then a line over none, then a colour over automatic); the cell's own
// when the two weigh the same.
TCellBorder HeavierBorder(const TCellBorder& own, const TCellBorder& neighbour);

// What the drawing pass remembers of the shown cells met so far for the edges a later cell
// shares with them: the bottom line of the shown cell above each column of the selection and
// the right line of the shown cell to the left in the current row. Hidden rows and columns are
// passed over, so the line between their shown neighbours is decided by those two.
// A walk that passes over blank cells asks where it remembered last: a blank shown cell passed
// over would have been remembered without a line, ending the line shared across it.
class TSharedLines {
 public:
  explicit TSharedLines(const TExcelRangeInfo& info);

  void startRow() {
    left_ = TCellBorder{};
    leftColumn_ = firstColumn_ - 1;
  }
  const TCellBorder& above(std::int32_t column) const;
  const TCellBorder& left() const { return left_; }
  // The row remembered last over `column` (the one before the selection's first at the
  // start), and the column remembered last in the current row (the one before the first).
  std::int32_t aboveRow(std::int32_t column) const;
  std::int32_t leftColumn() const { return leftColumn_; }
  // No line above `column` (left of the next cell).
  void forgetAbove(std::int32_t column);
  void forgetLeft() { left_ = TCellBorder{}; }
  // Remembers a shown cell captured at `row`, `column`: its bottom line over the columns it
  // spans, and its right line unless it is merged across columns (its own right line is then
  // inside the area).
  void remember(const TExcelCellItem& cell, std::int32_t row, std::int32_t column);

 private:
  std::size_t slot(std::int32_t column) const {
    return static_cast<std::size_t>(column - firstColumn_);
  }

  std::int32_t firstColumn_;
  std::vector<TCellBorder> above_;
  std::vector<std::int32_t> aboveRow_;
  TCellBorder left_;
  std::int32_t leftColumn_;
};

// The last row and the last column of the selection that are shown (not hidden, of a height
// or width above 0), read from the end; the first row and column when none is.
struct TShownEnd {
  std::int32_t LastRow = 0;
  std::int32_t LastColumn = 0;
};
TShownEnd ReadShownEnd(const Variant& excelApplication, const TExcelRangeInfo& info);

}  // namespace gw::excel2cad
