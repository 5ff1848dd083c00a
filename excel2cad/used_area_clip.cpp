/*
 * Narrows a selection that spans the active sheet's whole height or width to its overlap with the
 * sheet's used range, and passes any other selection back as it is. The helper asks the sheet for
 * its row or column count only when the selection could span it. When clipping, the overlap is
 * computed in 64 bits. The clipped range's width and height are then read from the sheet, and the
 * outcome is shown on the port's status line before messages are pumped. An empty overlap gives no
 * result.
 */
#include "excel2cad/used_area_clip.h"

#include <algorithm>
#include <string>

#include "automation/a1_address.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

Variant activeSheet(const Variant& excelApplication) {
  return excelApplication.get("ActiveSheet");
}

// Whether `count` rows (columns) from the first are all the active sheet has of them.
bool spansWholeSheet(const Variant& excelApplication, std::int32_t first, std::int32_t count,
                     std::int32_t fewest, const char* member) {
  if (first != 1 || count < fewest) return false;
  return count == activeSheet(excelApplication).get(member).get("Count").toInt32();
}

}  // namespace

std::optional<TExcelRangeInfo> ClipWholeRowsAndColumns(const Variant& excelApplication,
                                                       const TExcelRangeInfo& info,
                                                       automation::WindowPort& port) {
  const bool wholeHeight =
      spansWholeSheet(excelApplication, info.FirstRow, info.RowCount, kFewestSheetRows, "Rows");
  const bool wholeWidth = spansWholeSheet(excelApplication, info.FirstColumn, info.ColumnCount,
                                          kFewestSheetColumns, "Columns");
  // Neither dimension spans the sheet, so the selection returns untouched and UsedRange is never
  // read.
  if (!wholeHeight && !wholeWidth) return info;

  const Variant used = activeSheet(excelApplication).get("UsedRange");
  const std::int32_t usedRow = used.get("Row").toInt32();
  const std::int32_t usedColumn = used.get("Column").toInt32();
  const std::int32_t usedRows = used.get("Rows").get("Count").toInt32();
  const std::int32_t usedColumns = used.get("Columns").get("Count").toInt32();

  // In 64 bits: the last row or column of an area near the sheet's end must not wrap.
  const std::int64_t top = std::max<std::int64_t>(info.FirstRow, usedRow);
  const std::int64_t left = std::max<std::int64_t>(info.FirstColumn, usedColumn);
  // Example: whole rows 1..1048576 with a used range at Row 3 and Rows.Count 5 give top max(1,3)=3
  // and bottom min(1048576, 3+5-1)=7, so RowCount is 5.
  const std::int64_t bottom =
      std::min<std::int64_t>(info.LastRow(), std::int64_t{usedRow} + usedRows - 1);
  const std::int64_t right =
      std::min<std::int64_t>(info.LastColumn(), std::int64_t{usedColumn} + usedColumns - 1);
  // Example: whole columns E:F against a used range B2:D7 give left 5 and right 4. Nothing
  // overlaps, so no range is returned.
  if (top > bottom || left > right) {
    port.setStatusText(kNothingUsedStatus);
    port.pumpMessages();
    return std::nullopt;
  }

  TExcelRangeInfo clipped;
  // The casts cannot lose anything, because each bound lies between the selection's and the used
  // range's own 32-bit lines.
  clipped.FirstRow = static_cast<std::int32_t>(top);
  clipped.FirstColumn = static_cast<std::int32_t>(left);
  clipped.RowCount = static_cast<std::int32_t>(bottom - top + 1);
  clipped.ColumnCount = static_cast<std::int32_t>(right - left + 1);
  const std::string address = automation::CellAddress(clipped.FirstColumn, clipped.FirstRow) + ":" +
                              automation::CellAddress(clipped.LastColumn(), clipped.LastRow());
  // Width and Height are measured on the clipped address, so the original selection's metrics are
  // not carried over.
  const Variant range = activeSheet(excelApplication).get("Range", {Arg(address)});
  clipped.Width = range.get("Width").toDouble();
  clipped.Height = range.get("Height").toDouble();
  port.setStatusText(std::string(kUsedAreaStatus) + address + ".");
  port.pumpMessages();
  return clipped;
}

}  // namespace gw::excel2cad
