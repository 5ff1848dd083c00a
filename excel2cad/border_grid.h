// The six lines of each cell of the selection, read for as many cells at once as share them.
// The selection answers each of its outer edges, its diagonals and the lines between its rows
// and between its columns for all its cells; where those differ, a column of the selection
// answers the lines between its rows and its cells' left and right lines, and a row the lines
// between its columns and its cells' top, bottom and diagonal lines; only where those differ
// too is the cell itself asked.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "excel2cad/excel_records.h"
#include "excel2cad/table_reads.h"
#include "platform/variant.h"

namespace gw::excel2cad {

class TBorderGrid {
 public:
  TBorderGrid(TTableReads& reads, bool thicknessOption, bool colourOption)
      : reads_(reads), thickness_(thicknessOption), colour_(colourOption) {}

  // The six lines of the cell at `column`, `row` of the selection, whose range is `cell`, in
  // border-index order (as ReadCellBorder reads each from the cell).
  std::array<TCellBorder, 6> bordersOf(std::int32_t column, std::int32_t row, const Variant& cell);

 private:
  using Answer = std::optional<TCellBorder>;
  const Answer& ofSelection(std::int32_t index);
  const Answer& ofRow(std::int32_t row, std::int32_t index);
  const Answer& ofColumn(std::int32_t column, std::int32_t index);
  Answer read(const Variant& range, std::int32_t index) const;

  TTableReads& reads_;
  bool thickness_;
  bool colour_;
  std::map<std::int32_t, Answer> selection_;
  std::map<std::pair<std::int32_t, std::int32_t>, Answer> rows_;
  std::map<std::pair<std::int32_t, std::int32_t>, Answer> columns_;
};

}  // namespace gw::excel2cad
