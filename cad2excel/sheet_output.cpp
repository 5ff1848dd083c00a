/*
 * Holds the steps of writing a rebuilt table into the worksheet: reading the start cell and
 * alignments, mapping a text's Row and Col to a sheet cell, building the range address, moving the
 * gauge and writing the rows. WriteTable reads the options and groups the texts per sheet row. It
 * builds the range address so an oversized table throws before any write, then writes the rows,
 * running writeRowHeight after each through afterRow. It formats the range only when not
 * cancelled.
 */
#include "cad2excel/sheet_output.h"

#include <algorithm>
#include <limits>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "cad2excel/sheet_rows.h"
#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = automation::controls::GaugeCAD;
constexpr double kPointsPerRowGap = 15.0;
// The tallest row the spreadsheet takes; a text far below the others (a title, a footnote)
// would ask for more, which the spreadsheet refuses.
constexpr double kMaxRowHeight = 409.5;

// Callers compute in 64 bits, so an overflowing row or column reaches here intact and throws
// ConversionError naming it.
std::int32_t toSheetNumber(std::int64_t value, const char* what) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw automation::ConversionError(std::string("表格的") + what + " " + std::to_string(value) +
                                      " 超出了工作表的范围");
  }
  return static_cast<std::int32_t>(value);
}

// The height the texts of a sheet row give it, as writing each text's height in turn leaves
// it: the last text's RowGap × 15 points, and top alignment of the whole row when one of its
// texts has a gap above 1.
void writeRowHeight(const Variant& sheet, const TACADTexts& texts, const SheetRowTexts& row) {
  // last is the highest text index among the row's cells, not the last cell in order.
  std::size_t last = 0;
  bool top = false;
  for (const RowCell& cell : row.cells) {
    last = std::max(last, cell.text);
    top = top || texts[cell.text].RowGap > 1.0;
  }
  const std::string rowRange = std::to_string(row.row) + ":" + std::to_string(row.row);
  const Variant rows = sheet.get("Rows", {rowRange.c_str()});
  // E.g. RowGap 2.5 gives 37.5 points; RowGap 40 would ask for 600 and is held at 409.5.
  rows.put("RowHeight", std::min(texts[last].RowGap * kPointsPerRowGap, kMaxRowHeight));
  if (top) rows.put("VerticalAlignment", static_cast<std::int16_t>(xlTop));
}

}  // namespace

int OutputProgress(std::size_t i, std::size_t n) {
  // Zero or one text gives 100 directly, with no division by zero. E.g. i 1 of n 5 gives 1 / 4 ×
  // 100 = 25.
  if (n <= 1) return 100;
  return static_cast<int>(
      roundHalfEven(static_cast<double>(i) / static_cast<double>(n - 1) * 100.0));
}

void FormatTableRange(const Variant& sheet, const automation::WindowPort& port,
                      const std::string& range, std::int32_t horizontal, std::int32_t vertical) {
  const Variant table = sheet.get("Range", {range.c_str()});
  table.put("HorizontalAlignment", horizontal);
  table.put("VerticalAlignment", vertical);
  // AutoFit comes after alignment, so its sizes override any set before.
  if (port.checked(automation::controls::CBAutoCols)) table.get("Columns").call("AutoFit");
  if (port.checked(automation::controls::CBAutoRows)) table.get("Rows").call("AutoFit");
  sheet.get("Cells", {1, 1}).call("select");
}

std::int32_t HorizontalAlignmentValue(int itemIndex) {
  switch (itemIndex) {
    // Item 0 and any index outside the list, such as -1, give left.
    case 1:
      return xlCenter;
    case 2:
      return xlRight;
    default:
      return xlLeft;
  }
}

std::int32_t VerticalAlignmentValue(int itemIndex) {
  switch (itemIndex) {
    case 0:
      return xlTop;
    case 2:
      return xlBottom;
    default:
      return xlCenter;
  }
}

SheetCell CellOf(const TACADTextitem& text, std::int32_t startRow, std::int32_t startColumn,
                 std::int32_t rowCount) {
  // Row counts from the bottom: with start row 2 and 5 rows, Row 5 lands on sheet row 2 and Row 1
  // on row 6. Col 1 lands on the start column.
  const std::int64_t column = std::int64_t{text.Col} + startColumn - 1;
  const std::int64_t row = std::int64_t{startRow} + rowCount - text.Row;
  return SheetCell{toSheetNumber(row, "行号"), toSheetNumber(column, "列号")};
}

std::string TableRangeAddress(std::int32_t startColumn, std::int32_t startRow, TableSize size) {
  const std::int32_t lastColumn =
      toSheetNumber(std::int64_t{startColumn} + size.Columns - 1, "列号");
  const std::int32_t lastRow = toSheetNumber(std::int64_t{startRow} + size.Rows - 1, "行号");
  return automation::ColumnLetters(startColumn) + std::to_string(startRow) + ":" +
         automation::ColumnLetters(lastColumn) + std::to_string(lastRow);
}

std::u16string CellText(const TACADTextitem& captured, FormatRunTable& runs) {
  ClearRunTable(runs);
  // The runs of the format codes go first; each marker taken out then moves those behind it.
  const std::size_t codeRuns = std::min(captured.Runs.size(), runs.size());
  std::copy_n(captured.Runs.begin(), codeRuns, runs.begin());
  std::u16string text = captured.Text;
  for (RunKind kind : {RunKind::Superscript, RunKind::Subscript, RunKind::Underline})
    text = ExtractRunMarkers(std::move(text), kind, runs);
  return text;
}

SheetOutputOptions ReadSheetOutputOptions(const automation::WindowPort& port) {
  SheetOutputOptions options;
  options.StartRow = automation::integerOption(port, automation::controls::EditRs);
  options.StartColumn = automation::integerOption(port, automation::controls::EditCs);
  options.Horizontal = HorizontalAlignmentValue(port.itemIndex(automation::controls::ComboBoxH));
  options.Vertical = VerticalAlignmentValue(port.itemIndex(automation::controls::ComboBoxV));
  return options;
}

OutputEnd WriteSheetRows(const automation::RunState& state, automation::WindowPort& port,
                         const Variant& sheet, const TACADTexts& texts,
                         const std::vector<SheetRowTexts>& rows,
                         const std::function<void(const SheetRowTexts&)>& afterRow) {
  FormatRunTable runs;
  // written counts the cells written so far; e.g. 10 texts and a first row of 4 cells give
  // OutputProgress(3, 10) = 33.
  std::size_t written = 0;
  for (const SheetRowTexts& row : rows) {
    // Looked at before each row, the first included, so a cancel before output writes nothing.
    if (state.cancelFlag) return OutputEnd::Cancelled;
    WriteSheetRow(sheet, texts, row, runs);
    if (afterRow) afterRow(row);
    written += row.cells.size();
    port.setGauge(kGauge, OutputProgress(written - 1, texts.size()));
    port.pumpMessages();
  }
  return OutputEnd::Finished;
}

OutputEnd WriteTable(const automation::RunState& state, automation::WindowPort& port,
                     const TACADTexts& texts, TableSize size) {
  const SheetOutputOptions options = ReadSheetOutputOptions(port);
  const std::vector<SheetRowTexts> rows =
      TextsBySheetRow(texts, options.StartRow, options.StartColumn, size.Rows);
  const std::string tableRange = TableRangeAddress(options.StartColumn, options.StartRow, size);
  port.setStatusText(kOutputStatus);
  port.pumpMessages();
  port.setGauge(kGauge, 0);

  const Variant sheet = state.excelApplication.get("ActiveSheet");
  if (WriteSheetRows(state, port, sheet, texts, rows, [&](const SheetRowTexts& row) {
        // The height follows the row's texts at once, before the gauge moves.
        writeRowHeight(sheet, texts, row);
      }) == OutputEnd::Cancelled)
    return OutputEnd::Cancelled;

  port.setGauge(kGauge, 100);
  port.setStatusText(kFinishedStatus);
  port.pumpMessages();
  FormatTableRange(sheet, port, tableRange, options.Horizontal, options.Vertical);
  return OutputEnd::Finished;
}

}  // namespace gw::cad2excel
