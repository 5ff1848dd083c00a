// The records of one Excel→ACAD run: the selection's metrics and one captured cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/cad_constants.h"
#include "platform/excel_constants.h"

namespace gw::excel2cad {

// Position, size and extent in points of the range selected in the spreadsheet.
struct TExcelRangeInfo {
  std::int32_t FirstColumn = 1;  // column A = 1
  std::int32_t FirstRow = 1;
  std::int32_t ColumnCount = 0;
  std::int32_t RowCount = 0;
  double Width = 0.0;   // points
  double Height = 0.0;  // points

  std::int32_t LastColumn() const { return FirstColumn + ColumnCount - 1; }
  std::int32_t LastRow() const { return FirstRow + RowCount - 1; }

  bool operator==(const TExcelRangeInfo&) const = default;
};

// One border of a cell as the drawing needs it.
struct TCellBorder {
  std::int32_t LineStyle = xlLineStyleNone;  // anything but xlLineStyleNone is drawn
  std::int32_t WeightClass = 0;              // 0 thin, 1 medium, 2 thick (thickness option)
  std::int32_t Colour = acByLayer;           // CAD colour number (colour option)

  bool isDrawn() const { return LineStyle != xlLineStyleNone; }
  bool operator==(const TCellBorder&) const = default;
};

// One captured cell: its merge area's geometry relative to the selection, alignment, font
// size, text and the six borders of the cell itself.
struct TExcelCellItem {
  std::string MergeAddress;  // "$B$3" or "$B$3:$D$5", as the spreadsheet gives it
  std::int32_t ColumnSpan = 1;
  double Width = 0.0;    // of the merge area, points
  double Height = 0.0;   // of the merge area, points
  double OffsetX = 0.0;  // from the selection's left edge to the merge area's, points
  double OffsetY = 0.0;  // from the selection's top edge down to the merge area's, points
  std::int32_t HorizontalAlignment = xlLeft;  // xlLeft, xlCenter or xlRight
  std::int32_t VerticalAlignment = xlCenter;  // xlTop, xlCenter or xlBottom
  std::int32_t FontSize = 0;                  // 0 when it could not be read
  std::u16string Text;                        // encoded or displayed, trimmed; empty: no text
  bool WrapText = false;                      // the text wraps at the cell's width
  bool UncomputedFormula = false;             // a formula the file holds no result of
  std::array<TCellBorder, 6> Borders{};       // by border index xlDiagonalDown .. xlEdgeRight

  bool isMerged() const { return MergeAddress.find(':') != std::string::npos; }
  const TCellBorder& border(std::int32_t index) const { return Borders.at(slot(index)); }
  TCellBorder& border(std::int32_t index) { return Borders.at(slot(index)); }

  bool operator==(const TExcelCellItem&) const = default;

 private:
  static std::size_t slot(std::int32_t index) {
    return static_cast<std::size_t>(index - xlDiagonalDown);
  }
};

}  // namespace gw::excel2cad
