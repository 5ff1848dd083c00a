// Writing the layout of a worksheet part: column widths (<cols>, spans split and joined as
// needed), row heights, default sizes, merged areas, the selection and the used range.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

#include "standins/sheet/worksheet.h"
#include "standins/sheet/xlsx/sheet_rows.h"

namespace gw::sheet::xlsx {

// Rewrites <cols> so that each column has the model's width and hidden state, keeping what
// else a column carries (style, outline level). Only columns listed in `wanted` or `old`
// change.
void writeColumns(pugi::xml_node worksheet, const std::vector<Worksheet::ColumnSize>& wanted,
                  const std::vector<Worksheet::ColumnSize>& old, double defaultWidthPoints);
// Sets ht/customHeight/hidden of the rows whose size changed.
void writeRowSizes(SheetRows& rows, const std::vector<Worksheet::RowSize>& wanted,
                   const std::vector<Worksheet::RowSize>& old);
void writeDefaultSizes(pugi::xml_node worksheet, double rowHeight, double columnWidth,
                       bool rowChanged, bool columnChanged);
void writeMerges(pugi::xml_node worksheet, const std::vector<Area>& merges);
void writeSelection(pugi::xml_node worksheet, const std::vector<Area>& areas, CellRef active);
// The used range over the cells the part holds (keys as in file_state.h).
void writeDimension(pugi::xml_node worksheet, const std::vector<std::uint64_t>& cellKeys);

}  // namespace gw::sheet::xlsx
