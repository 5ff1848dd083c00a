// The table's texts written into the sheet a row at a time. Live, every call crosses into the
// spreadsheet, so the output makes few per text: neighbouring cells of a row are cleared and
// given their values in one call each, neighbours that need one number format get it in one
// call, and only the format runs go cell by cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cad2excel/format_runs.h"
#include "cad2excel/text_records.h"
#include "platform/variant.h"

namespace gw::cad2excel {

// A text and the sheet column it goes into.
struct RowCell {
  std::int32_t column = 0;
  std::size_t text = 0;  // index in the texts
  bool operator==(const RowCell&) const = default;
};

// The texts that go into one sheet row, by column.
struct SheetRowTexts {
  std::int32_t row = 0;
  std::vector<RowCell> cells;
  bool operator==(const SheetRowTexts&) const = default;
};

// The texts grouped by sheet row (see CellOf): the rows in the order their first text comes in
// `texts`, the texts of a row by column; of two texts in one cell (joining leaves none) the
// later one. Every cell is found before anything is written, so that a table beyond the
// sheet's numbers raises before the first cell changes.
std::vector<SheetRowTexts> TextsBySheetRow(const TACADTexts& texts, std::int32_t startRow,
                                           std::int32_t startColumn, std::int32_t rowCount);

// Writes the texts of one sheet row into `sheet`, each stretch of neighbouring cells in turn:
// Clear, the number formats the texts need to be shown as drawn (see ShownValueOf), the
// values, then each cell's format runs (see CellText; `runs` is the run table it fills). Cells
// beyond the smallest sheet of any version of the spreadsheet (65,536 rows, 256 columns) are
// written one by one through Cells, so that where the sheet ends the spreadsheet raises the
// error it raises for a cell.
void WriteSheetRow(const Variant& sheet, const TACADTexts& texts, const SheetRowTexts& row,
                   FormatRunTable& runs);

}  // namespace gw::cad2excel
