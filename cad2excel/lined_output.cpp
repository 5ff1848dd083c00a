#include "cad2excel/lined_output.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "automation/a1_address.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "platform/automation.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = "GaugeCAD";
constexpr const char* kOutputStatus = "正在向Excel输出表格...";
constexpr const char* kFinishedStatus = "完成制表.";
constexpr double kMaxColumnCharacters = 255.0;

int progressOf(std::size_t i, std::size_t n) {
  if (n <= 1) return 100;
  return static_cast<int>(
      roundHalfEven(static_cast<double>(i) / static_cast<double>(n - 1) * 100.0));
}

std::string columnAddress(std::int32_t column) {
  const std::string letters = ColumnLetters(column);
  return letters + ":" + letters;
}

// ColumnWidth counts characters of the sheet's standard font and a column's Width in points
// follows it by a slope and a padding of its own: both are measured on the first column.
class ColumnWidthScale {
 public:
  ColumnWidthScale(const Variant& sheet, std::int32_t column) {
    const Variant range = sheet.get("Columns", {columnAddress(column).c_str()});
    range.put("ColumnWidth", 10.0);
    const double ten = range.get("Width").toDouble();
    range.put("ColumnWidth", 20.0);
    const double twenty = range.get("Width").toDouble();
    slope_ = (twenty - ten) / 10.0;
    padding_ = ten - 10.0 * slope_;
    if (!(slope_ > 0.0) || !std::isfinite(padding_))
      throw run::ConversionError("无法换算工作表的列宽");
  }
  double characters(double points) const {
    const double characters = (points - padding_) / slope_;
    return std::clamp(std::round(characters * 100.0) / 100.0, 0.0, kMaxColumnCharacters);
  }

 private:
  double slope_ = 0.0;
  double padding_ = 0.0;
};

void writeSizes(const Variant& sheet, std::int32_t startRow, std::int32_t startColumn,
                const LinedTable& table) {
  for (std::size_t r = 0; r < table.rowHeights.size(); ++r) {
    const std::string row = std::to_string(startRow + static_cast<std::int32_t>(r));
    sheet.get("Rows", {(row + ":" + row).c_str()}).put("RowHeight", table.rowHeights[r]);
  }
  if (table.columnWidths.empty()) return;
  const ColumnWidthScale scale(sheet, startColumn);
  for (std::size_t c = 0; c < table.columnWidths.size(); ++c) {
    const std::int32_t column = startColumn + static_cast<std::int32_t>(c);
    sheet.get("Columns", {columnAddress(column).c_str()})
        .put("ColumnWidth", scale.characters(table.columnWidths[c]));
  }
}

void mergeCells(const Variant& sheet, std::int32_t startRow, std::int32_t startColumn,
                const LinedTable& table) {
  for (const GridArea& area : table.merged) {
    const std::string address =
        ColumnLetters(startColumn + area.left) + std::to_string(startRow + area.top) + ":" +
        ColumnLetters(startColumn + area.right) + std::to_string(startRow + area.bottom);
    sheet.get("Range", {address.c_str()}).call("Merge");
  }
}

}  // namespace

OutputEnd WriteLinedTable(const run::RunState& state, run::WindowPort& port,
                          const TACADTexts& texts, const LinedTable& table) {
  const Variant& excel = state.excelApplication;
  const std::int32_t startRow = run::integerOption(port, "EditRs");
  const std::int32_t startColumn = run::integerOption(port, "EditCs");
  const std::int32_t horizontal = HorizontalAlignmentValue(port.itemIndex("ComboBoxH"));
  const std::int32_t vertical = VerticalAlignmentValue(port.itemIndex("ComboBoxV"));
  // The whole table must fit the sheet's numbers before anything is written.
  const std::string tableRange = TableRangeAddress(startColumn, startRow, table.size);
  port.setStatusText(kOutputStatus);
  port.pumpMessages();
  port.setGauge(kGauge, 0);

  FormatRunTable runs;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    WriteCellText(excel, texts[i], CellOf(texts[i], startRow, startColumn, table.size.Rows), runs);
    if (state.cancelFlag) return OutputEnd::Cancelled;
    port.setGauge(kGauge, progressOf(i, texts.size()));
    port.pumpMessages();
  }

  const Variant sheet = excel.get("ActiveSheet");
  writeSizes(sheet, startRow, startColumn, table);
  mergeCells(sheet, startRow, startColumn, table);
  port.setGauge(kGauge, 100);
  port.setStatusText(kFinishedStatus);
  port.pumpMessages();
  FormatTableRange(excel, port, tableRange, horizontal, vertical);
  return OutputEnd::Finished;
}

}  // namespace gw::cad2excel
