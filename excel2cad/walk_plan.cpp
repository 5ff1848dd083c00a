#include "excel2cad/walk_plan.h"

#include <algorithm>
#include <string>

#include "automation/a1_address.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

std::vector<TWalkLine> everyLine(std::int32_t first, std::int32_t count) {
  std::vector<TWalkLine> lines(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t k = 0; k < lines.size(); ++k)
    lines[k].Line = first + static_cast<std::int32_t>(k);
  return lines;
}

// The lines of first..last to visit: each used line and its two neighbours.
std::vector<std::int32_t> visitedLines(const SafeArray& used, std::int32_t first,
                                       std::int32_t last) {
  std::vector<std::int32_t> lines;
  for (double value : used.toDoubles()) {
    const auto line = static_cast<std::int32_t>(value);
    for (std::int32_t near = line - 1; near <= line + 1; ++near)
      if (near >= first && near <= last && (lines.empty() || near > lines.back()))
        lines.push_back(near);
  }
  return lines;
}

// Whether rows (columns) from..to include one of a height (width) above 0.
bool gapShows(const Variant& sheet, const TExcelRangeInfo& info, bool rows, std::int32_t from,
              std::int32_t to) {
  const std::string address =
      rows ? CellAddress(info.FirstColumn, from) + ":" + CellAddress(info.FirstColumn, to)
           : CellAddress(from, info.FirstRow) + ":" + CellAddress(to, info.FirstRow);
  return sheet.get("Range", {Arg(address)}).get(rows ? "Height" : "Width").toDouble() > 0.0;
}

std::vector<TWalkLine> withGaps(const Variant& sheet, const TExcelRangeInfo& info, bool rows,
                                const std::vector<std::int32_t>& lines) {
  std::vector<TWalkLine> walk;
  walk.reserve(lines.size());
  std::int32_t next = rows ? info.FirstRow : info.FirstColumn;
  for (std::int32_t line : lines) {
    walk.push_back({line, line > next && gapShows(sheet, info, rows, next, line - 1)});
    next = line + 1;
  }
  return walk;
}

}  // namespace

std::optional<TCellPosition> FirstPassedOver(const TWalkPlan& plan, const TExcelRangeInfo& info) {
  const auto firstGap = [](const std::vector<TWalkLine>& lines, std::int32_t first,
                           std::int32_t count) -> std::optional<std::int32_t> {
    std::int32_t next = first;
    for (const TWalkLine& line : lines) {
      if (line.Line != next) return next;
      next = line.Line + 1;
    }
    return next < first + count ? std::optional<std::int32_t>(next) : std::nullopt;
  };
  if (std::optional<std::int32_t> row = firstGap(plan.Rows, info.FirstRow, info.RowCount))
    return TCellPosition{*row, info.FirstColumn};
  if (std::optional<std::int32_t> column =
          firstGap(plan.Columns, info.FirstColumn, info.ColumnCount))
    return TCellPosition{info.FirstRow, *column};
  return std::nullopt;
}

TWalkPlan DenseWalk(const TExcelRangeInfo& info) {
  return {everyLine(info.FirstRow, info.RowCount), everyLine(info.FirstColumn, info.ColumnCount)};
}

TWalkPlan PlanWalk(const Variant& excelApplication, const TExcelRangeInfo& info) {
  const std::int64_t cells = std::int64_t{info.RowCount} * info.ColumnCount;
  if (cells <= kLargeSelectionCells) return DenseWalk(info);
  const Variant sheet = excelApplication.get("ActiveSheet");
  SafeArray usedRows;
  SafeArray usedColumns;
  try {
    const std::int32_t sheetRows = sheet.get("Rows").get("Count").toInt32();
    const std::int32_t sheetColumns = sheet.get("Columns").get("Count").toInt32();
    // Grown by one line each side: a neighbour's line on a shared edge shows in a blank cell.
    const std::string grown =
        CellAddress(std::max(info.FirstColumn - 1, 1), std::max(info.FirstRow - 1, 1)) + ":" +
        CellAddress(std::min(info.LastColumn() + 1, sheetColumns),
                    std::min(info.LastRow() + 1, sheetRows));
    const Variant range = sheet.get("Range", {Arg(grown)});
    usedRows = range.get("UsedRows").array();
    usedColumns = range.get("UsedColumns").array();
  } catch (const AutomationError&) {
    return DenseWalk(info);  // a sheet that cannot name its used lines is walked cell by cell
  }
  return {
      withGaps(sheet, info, true, visitedLines(usedRows, info.FirstRow, info.LastRow())),
      withGaps(sheet, info, false, visitedLines(usedColumns, info.FirstColumn, info.LastColumn()))};
}

}  // namespace gw::excel2cad
