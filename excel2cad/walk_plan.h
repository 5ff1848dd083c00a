// The cells the drawing pass visits. A selection of ordinary size is visited cell by cell. One
// of more cells than kLargeSelectionCells, often nearly all of them blank (a whole sheet with a
// value in its first and its last cell), is visited only at the cells that hold something, their
// four neighbours and the cells a merged area is read at: a blank cell with no line of its own
// draws at most the lines its neighbours have on the edges they share with it, and walking
// billions of them took hours.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// A selection of more cells than this asks the sheet which of its cells are used.
inline constexpr std::int64_t kLargeSelectionCells = std::int64_t{1} << 16;

struct TCellPosition {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  bool operator==(const TCellPosition&) const = default;
};

// The rows to visit, ascending, each with its columns, ascending.
class TWalkPlan {
 public:
  // Every cell of the selection.
  static TWalkPlan dense(const TExcelRangeInfo& info);
  // The cells given, in any order and repeated, each inside the selection.
  static TWalkPlan sparse(std::vector<TCellPosition> cells);

  bool isDense() const { return dense_; }
  std::size_t rowCount() const { return rows_.size(); }
  std::int32_t row(std::size_t index) const { return rows_[index]; }
  std::span<const std::int32_t> columns(std::size_t index) const;
  std::uint64_t cellCount() const;

 private:
  bool dense_ = false;
  std::vector<std::int32_t> rows_;
  // Dense: every column, shared by every row. Sparse: the rows' columns one after another,
  // the row at index k from starts_[k].
  std::vector<std::int32_t> columns_;
  std::vector<std::size_t> starts_;
};

// Whether rows (columns) passed over between two visited cells include one that shows (of a
// height or width above 0), read from the sheet as `Range(rows).Height` (`.Width`) once per
// span of rows (columns).
class TShownGaps {
 public:
  TShownGaps(const Variant& excelApplication, const TExcelRangeInfo& info)
      : excelApplication_(excelApplication), info_(info) {}
  bool anyRowShown(std::int32_t first, std::int32_t last);
  bool anyColumnShown(std::int32_t first, std::int32_t last);

 private:
  const Variant& excelApplication_;
  TExcelRangeInfo info_;
  std::map<std::pair<std::int32_t, std::int32_t>, bool> rows_;
  std::map<std::pair<std::int32_t, std::int32_t>, bool> columns_;
};

// A cell of the selection the plan does not visit, if any.
std::optional<TCellPosition> FirstPassedOver(const TWalkPlan& plan, const TExcelRangeInfo& info);

// For a selection of more than kLargeSelectionCells: the cells the sheet's `UsedCells` names
// over the selection grown by one line on each side, with their four neighbours; for each
// merged area `MergedAreas` names, its part's first column in each of its rows and, where the
// part reaches them, the selection's last column and its last shown one (ReadShownEnd) in each
// of its rows (where the pass reads a merged area); all as far as they lie in the selection. A
// sheet that does not answer those members, a selection with more used cells than a fifth of
// its cells, and any smaller selection, are walked densely.
TWalkPlan PlanWalk(const Variant& excelApplication, const TExcelRangeInfo& info);

}  // namespace gw::excel2cad
