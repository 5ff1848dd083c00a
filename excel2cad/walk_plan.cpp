/*
 * Decides which cells the drawing pass visits. PlanWalk returns a dense plan for small selections,
 * for a sheet that cannot name its used cells, and when at least a fifth of the cells are used.
 * Otherwise it reads used cells and merged areas over the selection grown by one line. It then
 * collects those cells, their neighbours, the next shown lines and merged-area read points, each
 * clipped to the selection, and TWalkPlan::sparse orders them into rows of column runs. TNextShown
 * and TShownGaps cache the sheet's answers about hidden lines. FirstPassedOver reports the first
 * selection cell a plan skips.
 */
#include "excel2cad/walk_plan.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>

#include "automation/a1_address.h"
#include "excel2cad/shared_lines.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

// Row-then-column order lets sparse drop duplicates with unique and keeps each row's columns
// contiguous and ascending.
bool rowMajor(const TCellPosition& a, const TCellPosition& b) {
  return std::tie(a.Row, a.Column) < std::tie(b.Row, b.Column);
}

// The numbers of an array the sheet handed out, as whole numbers.
std::vector<std::int32_t> wholeNumbers(const Variant& array) {
  std::vector<std::int32_t> numbers;
  // The cast truncates each double toward zero.
  for (double value : array.array().toDoubles())
    numbers.push_back(static_cast<std::int32_t>(value));
  return numbers;
}

// The next shown row (column) after a row (column) of the selection, or the one after the
// selection's last when none is; each line's showing is read once, as its Height (Width).
class TNextShown {
 public:
  // Holds the application variant by reference, so an instance must not outlive it.
  TNextShown(const Variant& excelApplication, const TExcelRangeInfo& info)
      : excelApplication_(excelApplication), info_(info) {}
  std::int32_t row(std::int32_t from) { return next(from, true); }
  std::int32_t column(std::int32_t from) { return next(from, false); }

 private:
  // Example: rows 5 and 6 are hidden, from is 4 and the last row is 10. Rows 5 and 6 read a height
  // of 0 and row 7 shows, so the result is 7, cached under 4. If no line shows up to the last one,
  // the result is last+1, which the planner's visit discards.
  std::int32_t next(std::int32_t from, bool rows) {
    auto& found = rows ? nextRow_ : nextColumn_;
    if (auto it = found.find(from); it != found.end()) return it->second;
    const std::int32_t last = rows ? info_.LastRow() : info_.LastColumn();
    std::int32_t line = from + 1;
    while (line <= last && !shows(line, rows)) ++line;
    found.emplace(from, line);
    return line;
  }
  bool shows(std::int32_t line, bool rows) {
    auto& known = rows ? rowShows_ : columnShows_;
    if (auto it = known.find(line); it != known.end()) return it->second;
    // One cell in the selection's first column (row) is probed; its Height (Width) is 0 exactly
    // when its line is hidden.
    const std::string address = rows ? automation::CellAddress(info_.FirstColumn, line)
                                     : automation::CellAddress(line, info_.FirstRow);
    const bool shown = excelApplication_.get("ActiveSheet")
                           .get("Range", {Arg(address)})
                           .get(rows ? "Height" : "Width")
                           .toDouble() > 0.0;
    known.emplace(line, shown);
    return shown;
  }

  const Variant& excelApplication_;
  TExcelRangeInfo info_;
  std::unordered_map<std::int32_t, std::int32_t> nextRow_, nextColumn_;
  std::unordered_map<std::int32_t, bool> rowShows_, columnShows_;
};

}  // namespace

// A dense plan stores one shared column list, so columns() ignores the row index.
TWalkPlan TWalkPlan::dense(const TExcelRangeInfo& info) {
  TWalkPlan plan;
  plan.dense_ = true;
  for (std::int32_t row = info.FirstRow; row <= info.LastRow(); ++row) plan.rows_.push_back(row);
  for (std::int32_t column = info.FirstColumn; column <= info.LastColumn(); ++column)
    plan.columns_.push_back(column);
  return plan;
}

TWalkPlan TWalkPlan::sparse(std::vector<TCellPosition> cells) {
  std::sort(cells.begin(), cells.end(), rowMajor);
  // unique only removes adjacent repeats, so it relies on the sort above.
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  TWalkPlan plan;
  plan.columns_.reserve(cells.size());
  for (const TCellPosition& cell : cells) {
    // Example: cells (2,3), (2,5) and (4,1) give rows_ {2,4}, starts_ {0,2} and columns_ {3,5,1}.
    if (plan.rows_.empty() || plan.rows_.back() != cell.Row) {
      plan.rows_.push_back(cell.Row);
      plan.starts_.push_back(plan.columns_.size());
    }
    plan.columns_.push_back(cell.Column);
  }
  return plan;
}

std::span<const std::int32_t> TWalkPlan::columns(std::size_t index) const {
  if (dense_) return columns_;
  // In that example, columns(1) takes end = columns_.size() = 3 and returns subspan(2,1), which is
  // {1}. The index is not range-checked.
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : columns_.size();
  return std::span(columns_).subspan(starts_[index], end - starts_[index]);
}

std::uint64_t TWalkPlan::cellCount() const {
  // A dense count is the row count times the column count in 64 bits, which can exceed what the
  // sparse column list could hold.
  return dense_ ? std::uint64_t{rows_.size()} * columns_.size() : columns_.size();
}

bool TShownGaps::anyRowShown(std::int32_t first, std::int32_t last) {
  // try_emplace caches by the (first, last) pair; only a newly added pair queries the sheet. A
  // range height above 0 means at least one row in the span shows.
  const auto [at, added] = rows_.try_emplace({first, last}, false);
  if (added) {
    const std::string address = automation::CellAddress(info_.FirstColumn, first) + ":" +
                                automation::CellAddress(info_.FirstColumn, last);
    at->second =
        excelApplication_.get("ActiveSheet").get("Range", {Arg(address)}).get("Height").toDouble() >
        0.0;
  }
  return at->second;
}

bool TShownGaps::anyColumnShown(std::int32_t first, std::int32_t last) {
  const auto [at, added] = columns_.try_emplace({first, last}, false);
  if (added) {
    const std::string address = automation::CellAddress(first, info_.FirstRow) + ":" +
                                automation::CellAddress(last, info_.FirstRow);
    at->second =
        excelApplication_.get("ActiveSheet").get("Range", {Arg(address)}).get("Width").toDouble() >
        0.0;
  }
  return at->second;
}

// Walks the plan while tracking the next expected cell and returns the first mismatch. Example:
// selection rows 1-3 and columns 1-2, with a plan of rows {1,3}. Row 1 covers columns 1-2, so the
// expected row becomes 2, but the plan's next row is 3, giving (2,1). A dense plan yields nothing.
std::optional<TCellPosition> FirstPassedOver(const TWalkPlan& plan, const TExcelRangeInfo& info) {
  std::int32_t nextRow = info.FirstRow;
  for (std::size_t k = 0; k < plan.rowCount(); ++k) {
    if (plan.row(k) != nextRow) return TCellPosition{nextRow, info.FirstColumn};
    std::int32_t nextColumn = info.FirstColumn;
    for (std::int32_t column : plan.columns(k)) {
      if (column != nextColumn) return TCellPosition{nextRow, nextColumn};
      nextColumn = column + 1;
    }
    if (nextColumn <= info.LastColumn()) return TCellPosition{nextRow, nextColumn};
    nextRow = plan.row(k) + 1;
  }
  if (nextRow <= info.LastRow()) return TCellPosition{nextRow, info.FirstColumn};
  return std::nullopt;
}

TWalkPlan PlanWalk(const Variant& excelApplication, const TExcelRangeInfo& info) {
  // Computed in 64 bits because a whole sheet, 1048576 rows by 16384 columns, exceeds 32-bit
  // range.
  const std::int64_t cells = std::int64_t{info.RowCount} * info.ColumnCount;
  if (cells <= kLargeSelectionCells) return TWalkPlan::dense(info);
  std::vector<std::int32_t> used;
  std::vector<std::int32_t> merged;
  try {
    const Variant sheet = excelApplication.get("ActiveSheet");
    const std::int32_t sheetRows = sheet.get("Rows").get("Count").toInt32();
    const std::int32_t sheetColumns = sheet.get("Columns").get("Count").toInt32();
    // Grown by one line each side: a neighbour's line on a shared edge shows in a blank cell.
    const std::string grown =
        automation::CellAddress(std::max(info.FirstColumn - 1, 1), std::max(info.FirstRow - 1, 1)) +
        ":" +
        automation::CellAddress(std::min(info.LastColumn() + 1, sheetColumns),
                                std::min(info.LastRow() + 1, sheetRows));
    const Variant range = sheet.get("Range", {Arg(grown)});
    // UsedCells is read as (row, column) pairs and MergedAreas as (top, left, bottom, right)
    // quadruples, matching the loops' strides. An incomplete trailing group is ignored.
    used = wholeNumbers(range.get("UsedCells"));
    merged = wholeNumbers(range.get("MergedAreas"));
  } catch (const AutomationError&) {
    return TWalkPlan::dense(info);  // a sheet that cannot name its used cells: every cell
  }

  // A selection whose cells are mostly used is walked whole: planning would visit them all.
  if (static_cast<std::int64_t>(used.size() / 2) * 5 >= cells) return TWalkPlan::dense(info);
  const std::int32_t shownLastColumn = ReadShownEnd(excelApplication, info).LastColumn;
  TNextShown nextShown(excelApplication, info);
  std::vector<TCellPosition> visits;
  // Positions outside the selection are dropped here. This covers neighbours of cells on the grown
  // border and next-shown results of last+1.
  auto visit = [&](std::int32_t row, std::int32_t column) {
    if (row >= info.FirstRow && row <= info.LastRow() && column >= info.FirstColumn &&
        column <= info.LastColumn())
      visits.push_back({row, column});
  };
  for (std::size_t k = 0; k + 1 < used.size(); k += 2) {
    const std::int32_t row = used[k], column = used[k + 1];
    visit(row, column);
    visit(row - 1, column);
    visit(row + 1, column);
    visit(row, column - 1);
    visit(row, column + 1);
    // Past hidden lines, the next shown cell draws the line this one shares with it.
    visit(nextShown.row(row), column);
    visit(row, nextShown.column(column));
  }
  for (std::size_t k = 0; k + 3 < merged.size(); k += 4) {
    // Each merged area is clipped to the selection before its rows are visited.
    const std::int32_t top = std::max(merged[k], info.FirstRow);
    const std::int32_t left = std::max(merged[k + 1], info.FirstColumn);
    const std::int32_t bottom = std::min(merged[k + 2], info.LastRow());
    const std::int32_t right = std::min(merged[k + 3], info.LastColumn());
    for (std::int32_t row = top; row <= bottom; ++row) {
      visit(row, left);
      if (right == info.LastColumn()) visit(row, right);
      // shownLastColumn is read once before the loops, and a row is visited at that column only
      // when the clipped area reaches it.
      if (left <= shownLastColumn && shownLastColumn <= right) visit(row, shownLastColumn);
    }
    // The area's bottom line is shared with the next shown cell below each of its columns.
    const std::int32_t below = nextShown.row(bottom);
    for (std::int32_t column = left; column <= right; ++column) visit(below, column);
  }
  // The visits are moved into sparse, which sorts them and removes duplicates.
  return TWalkPlan::sparse(std::move(visits));
}

}  // namespace gw::excel2cad
