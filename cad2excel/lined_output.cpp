/*
 * Writes a table rebuilt from its drawn lines into the active worksheet. The texts go row by row
 * through WriteSheetRows, then the LinedTable's row heights and column widths, then its merged
 * cells, and last the alignment and best fit of FormatTableRange. The table range address is built
 * before the sheet is touched, so a table beyond the sheet's numbers throws before any write.
 * Widths arrive in points while ColumnWidth takes characters, so ColumnWidthScale first measures
 * the conversion on the table's first column.
 */
#include "cad2excel/lined_output.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "cad2excel/sheet_output.h"
#include "cad2excel/sheet_rows.h"
#include "platform/automation.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = automation::controls::GaugeCAD;
constexpr double kMaxColumnCharacters = 255.0;

std::string columnAddress(std::int32_t column) {
  const std::string letters = automation::ColumnLetters(column);
  return letters + ":" + letters;
}

// ColumnWidth counts characters of the sheet's standard font and a column's Width in points
// follows it by a slope and a padding of its own: both are measured on the first column.
class ColumnWidthScale {
 public:
  // Probes by setting ColumnWidth to 10 and then 20 and reading Width each time; the column stays
  // at 20 until writeSizes writes it again. E.g. Width 57.75 and 110.25 give a slope of 5.25
  // points per character and a padding of 5.25.
  ColumnWidthScale(const Variant& sheet, std::int32_t column) {
    const Variant range = sheet.get("Columns", {columnAddress(column).c_str()});
    range.put("ColumnWidth", 10.0);
    const double ten = range.get("Width").toDouble();
    range.put("ColumnWidth", 20.0);
    const double twenty = range.get("Width").toDouble();
    slope_ = (twenty - ten) / 10.0;
    padding_ = ten - 10.0 * slope_;
    // The negated test also throws on a NaN slope, so characters never divides by zero or NaN.
    if (!(slope_ > 0.0) || !std::isfinite(padding_))
      throw automation::ConversionError("无法换算工作表的列宽");
  }
  double characters(double points) const {
    const double characters = (points - padding_) / slope_;
    // E.g. 110.25 points with the scale above give (110.25 − 5.25) / 5.25 = 20 characters. The
    // result is rounded to hundredths and held within 0 to 255.
    return std::clamp(std::round(characters * 100.0) / 100.0, 0.0, kMaxColumnCharacters);
  }

 private:
  double slope_ = 0.0;
  double padding_ = 0.0;
};

// Calls `write(first, last, size)` once for each run of neighbours of one size.
template <class Write>
void forEqualRuns(const std::vector<double>& sizes, Write write) {
  std::size_t first = 0;
  // Running i up to size flushes the last run, and an empty vector makes no call. E.g. {15, 15,
  // 20} calls write(0, 1, 15) then write(2, 2, 20). Sizes must match exactly to share a run.
  for (std::size_t i = 1; i <= sizes.size(); ++i) {
    if (i < sizes.size() && sizes[i] == sizes[first]) continue;
    write(static_cast<std::int32_t>(first), static_cast<std::int32_t>(i - 1), sizes[first]);
    first = i;
  }
}

// Row heights and column widths, rows and columns of one size in one call each.
void writeSizes(const Variant& sheet, std::int32_t startRow, std::int32_t startColumn,
                const LinedTable& table) {
  forEqualRuns(table.rowHeights, [&](std::int32_t first, std::int32_t last, double height) {
    const std::string rows =
        std::to_string(startRow + first) + ":" + std::to_string(startRow + last);
    sheet.get("Rows", {rows.c_str()}).put("RowHeight", height);
  });
  // Without columns the scale is never measured, so no column is resized.
  if (table.columnWidths.empty()) return;
  const ColumnWidthScale scale(sheet, startColumn);
  std::vector<double> characters;
  for (double points : table.columnWidths) characters.push_back(scale.characters(points));
  // Runs are found after rounding, so point widths that round to the same character count share
  // one call.
  forEqualRuns(characters, [&](std::int32_t first, std::int32_t last, double width) {
    const std::string columns = automation::ColumnLetters(startColumn + first) + ":" +
                                automation::ColumnLetters(startColumn + last);
    sheet.get("Columns", {columns.c_str()}).put("ColumnWidth", width);
  });
}

void mergeCells(const Variant& sheet, std::int32_t startRow, std::int32_t startColumn,
                const LinedTable& table) {
  for (const GridArea& area : table.merged) {
    // E.g. start cell B3 and an area with top 0, left 1, bottom 1, right 2 give "C3:D4".
    const std::string address = automation::ColumnLetters(startColumn + area.left) +
                                std::to_string(startRow + area.top) + ":" +
                                automation::ColumnLetters(startColumn + area.right) +
                                std::to_string(startRow + area.bottom);
    sheet.get("Range", {address.c_str()}).call("Merge");
  }
}

}  // namespace

OutputEnd WriteLinedTable(const automation::RunState& state, automation::WindowPort& port,
                          const TACADTexts& texts, const LinedTable& table) {
  const SheetOutputOptions options = ReadSheetOutputOptions(port);
  const std::int32_t startRow = options.StartRow, startColumn = options.StartColumn;
  // The whole table must fit the sheet's numbers before anything is written.
  const std::string tableRange = TableRangeAddress(startColumn, startRow, table.size);
  const std::vector<SheetRowTexts> rows =
      TextsBySheetRow(texts, startRow, startColumn, table.size.Rows);
  port.setStatusText(kOutputStatus);
  port.pumpMessages();
  port.setGauge(kGauge, 0);

  const Variant sheet = state.excelApplication.get("ActiveSheet");
  // A cancelled output returns before sizing and merging, so the rows already written keep only
  // their texts.
  if (WriteSheetRows(state, port, sheet, texts, rows) == OutputEnd::Cancelled)
    return OutputEnd::Cancelled;

  writeSizes(sheet, startRow, startColumn, table);
  mergeCells(sheet, startRow, startColumn, table);
  port.setGauge(kGauge, 100);
  port.setStatusText(kFinishedStatus);
  port.pumpMessages();
  FormatTableRange(sheet, port, tableRange, options.Horizontal, options.Vertical);
  return OutputEnd::Finished;
}

}  // namespace gw::cad2excel
