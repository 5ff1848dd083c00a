#include "cad2excel/sheet_output.h"

#include <algorithm>
#include <limits>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "cad2excel/shown_value.h"
#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = automation::controls::GaugeCAD;
constexpr double kPointsPerRowGap = 15.0;
// The tallest row the spreadsheet takes; a text far below the others (a title, a footnote)
// would ask for more, which the spreadsheet refuses.
constexpr double kMaxRowHeight = 409.5;

std::int32_t toSheetNumber(std::int64_t value, const char* what) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw automation::ConversionError(std::string("表格的") + what + " " + std::to_string(value) +
                                      " 超出了工作表的范围");
  }
  return static_cast<std::int32_t>(value);
}

void applyRun(const Variant& excel, SheetCell cell, const FormatRun& run) {
  Variant font = excel.get("ActiveSheet")
                     .get("Cells", {cell.Row, cell.Column})
                     .get("Characters", {named("Start", run.Start), named("Length", run.Length)})
                     .get("Font");
  switch (static_cast<RunKind>(run.Kind)) {
    case RunKind::Superscript:
      font.put("Superscript", true);
      break;
    case RunKind::Subscript:
      font.put("Subscript", true);
      break;
    case RunKind::Underline:
      font.put("Underline", xlUnderlineStyleSingle);
      break;
  }
}

}  // namespace

int OutputProgress(std::size_t i, std::size_t n) {
  if (n <= 1) return 100;
  return static_cast<int>(
      roundHalfEven(static_cast<double>(i) / static_cast<double>(n - 1) * 100.0));
}

void WriteCellText(const Variant& excel, const TACADTextitem& text, SheetCell cell,
                   FormatRunTable& runs) {
  const std::u16string value = CellText(text, runs);
  excel.get("ActiveSheet").get("Cells", {cell.Row, cell.Column}).call("Clear");
  const ShownValue shown = ShownValueOf(value, !runs[0].isFree());
  // The format goes first: the spreadsheet reads what is written by the cell's format.
  if (shown.kind != ShownValue::Kind::Entry) {
    excel.get("ActiveSheet")
        .get("Cells", {cell.Row, cell.Column})
        .put("NumberFormat", Variant(shown.format));
  }
  excel.get("ActiveSheet")
      .put("Cells", {cell.Row, cell.Column},
           shown.kind == ShownValue::Kind::Number ? Variant(shown.number) : Variant(value));
  for (const FormatRun& run : runs) {
    if (run.isFree()) break;
    applyRun(excel, cell, run);
  }
}

namespace {

// The cell's text, then the height of its sheet row.
void writeText(const Variant& excel, const TACADTextitem& text, SheetCell cell,
               FormatRunTable& runs) {
  WriteCellText(excel, text, cell, runs);
  const std::string rowRange = std::to_string(cell.Row) + ":" + std::to_string(cell.Row);
  excel.get("ActiveSheet").get("Rows", {rowRange.c_str()}).call("select");
  excel.get("Selection").put("RowHeight", std::min(text.RowGap * kPointsPerRowGap, kMaxRowHeight));
  if (text.RowGap > 1.0) {
    excel.get("Selection").put("VerticalAlignment", static_cast<std::int16_t>(xlTop));
  }
}

}  // namespace

void FormatTableRange(const Variant& excel, const automation::WindowPort& port,
                      const std::string& range, std::int32_t horizontal, std::int32_t vertical) {
  excel.get("ActiveSheet").get("Range", {range.c_str()}).call("Select");
  excel.get("Selection").put("HorizontalAlignment", horizontal);
  excel.get("Selection").put("VerticalAlignment", vertical);
  if (port.checked(automation::controls::CBAutoCols))
    excel.get("Selection").get("Columns").call("AutoFit");
  if (port.checked(automation::controls::CBAutoRows))
    excel.get("Selection").get("Rows").call("AutoFit");
  excel.get("ActiveSheet").get("Cells", {1, 1}).call("select");
}

std::int32_t HorizontalAlignmentValue(int itemIndex) {
  switch (itemIndex) {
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

OutputEnd WriteTable(const automation::RunState& state, automation::WindowPort& port,
                     const TACADTexts& texts, TableSize size) {
  const Variant& excel = state.excelApplication;
  const std::int32_t startRow = automation::integerOption(port, automation::controls::EditRs);
  const std::int32_t startColumn = automation::integerOption(port, automation::controls::EditCs);
  const std::int32_t horizontal =
      HorizontalAlignmentValue(port.itemIndex(automation::controls::ComboBoxH));
  const std::int32_t vertical =
      VerticalAlignmentValue(port.itemIndex(automation::controls::ComboBoxV));
  port.setStatusText(kOutputStatus);
  port.pumpMessages();
  port.setGauge(kGauge, 0);

  FormatRunTable runs;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    writeText(excel, texts[i], CellOf(texts[i], startRow, startColumn, size.Rows), runs);
    if (state.cancelFlag) return OutputEnd::Cancelled;
    port.setGauge(kGauge, OutputProgress(i, texts.size()));
    port.pumpMessages();
  }

  port.setGauge(kGauge, 100);
  port.setStatusText(kFinishedStatus);
  port.pumpMessages();
  FormatTableRange(excel, port, TableRangeAddress(startColumn, startRow, size), horizontal,
                   vertical);
  return OutputEnd::Finished;
}

}  // namespace gw::cad2excel
