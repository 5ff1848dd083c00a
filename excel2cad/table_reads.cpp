/*
 * Reads what a table conversion needs from the spreadsheet while keeping the number of automation
 * calls low. The sheet, the selection, row and column ranges, span widths and heights, and shared
 * property answers are each fetched on first use and cached for the run. A shared property is
 * asked first of the whole selection, then of the cell's column, then of its row. The merged areas
 * are listed once and indexed by cell. runFormats narrows which character formats are asked per
 * cell.
 */
#include "excel2cad/table_reads.h"

#include <algorithm>

#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::excel2cad {

namespace {

std::string spanAddress(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn,
                        std::int32_t lastRow) {
  // A single cell gives one address; a span gives the two corner addresses joined by a colon.
  std::string address = automation::CellAddress(firstColumn, firstRow);
  if (firstColumn != lastColumn || firstRow != lastRow)
    address += ":" + automation::CellAddress(lastColumn, lastRow);
  return address;
}

std::int64_t cellKey(std::int32_t column, std::int32_t row) {
  // The column is cast to unsigned so that its sign bits cannot spill into the row half; for
  // example, column 3, row 2 gives (2 << 32) | 3.
  return (std::int64_t{row} << 32) | static_cast<std::uint32_t>(column);
}

// A flag property a range answers False for when no cell has it (and Null when some have it).
bool answersNone(const std::optional<Variant>& answer) {
  // A missing answer cannot prove that no cell has the flag.
  if (!answer) return false;
  if (answer->type() == VarType::Bool) return !answer->toBool();
  // A numeric zero is read as False, as some spreadsheets answer with numbers.
  return answer->isNumeric() && answer->toDouble() == 0.0;
}

// What `range` answers for `property` (a path such as "Font.Size"), or nothing when its cells
// differ or it cannot say: a spreadsheet that cannot answer for several cells at once is asked
// cell by cell.
std::optional<Variant> answerOf(const Variant& range, const std::string& property) {
  try {
    Variant value = range;
    std::size_t from = 0;
    // Each dotted part is fetched in turn, so "Font.Size" gets Font and then its Size.
    for (std::size_t dot; (dot = property.find('.', from)) != std::string::npos; from = dot + 1)
      value = value.get(property.substr(from, dot - from));
    value = value.get(property.substr(from));
    if (!IsMixedAnswer(value)) return value;
  } catch (const AutomationError&) {
  }
  // A mixed answer and a failed read both end here as nothing.
  return std::nullopt;
}

}  // namespace

TTableReads::TTableReads(const Variant& excelApplication, const TExcelRangeInfo& info,
                         bool wholeSelection)
    : excelApplication_(excelApplication), info_(info), wholeSelection_(wholeSelection) {}

const Variant& TTableReads::sheet() {
  // An empty variant marks that the sheet has not yet been fetched.
  if (sheet_.isEmpty()) sheet_ = excelApplication_.get("ActiveSheet");
  return sheet_;
}

Variant TTableReads::range(const std::string& address) {
  return sheet().get("Range", {Arg(address)});
}

const Variant& TTableReads::selection() {
  if (selection_.isEmpty())
    selection_ =
        range(spanAddress(info_.FirstColumn, info_.FirstRow, info_.LastColumn(), info_.LastRow()));
  return selection_;
}

double TTableReads::columnsWidth(std::int32_t left, std::int32_t right) {
  // try_emplace stores a placeholder of 0.0; only the first call for a span reads the width,
  // measured along the selection's first row.
  const auto [at, added] = widths_.try_emplace({left, right}, 0.0);
  if (added)
    at->second =
        range(spanAddress(left, info_.FirstRow, right, info_.FirstRow)).get("Width").toDouble();
  return at->second;
}

double TTableReads::rowsHeight(std::int32_t top, std::int32_t bottom) {
  const auto [at, added] = heights_.try_emplace({top, bottom}, 0.0);
  if (added)
    at->second = range(spanAddress(info_.FirstColumn, top, info_.FirstColumn, bottom))
                     .get("Height")
                     .toDouble();
  return at->second;
}

const Variant& TTableReads::rowRange(std::int32_t row) {
  auto [at, added] = rowRanges_.try_emplace(row);
  if (added) at->second = range(spanAddress(info_.FirstColumn, row, info_.LastColumn(), row));
  return at->second;
}

const Variant& TTableReads::columnRange(std::int32_t column) {
  auto [at, added] = columnRanges_.try_emplace(column);
  if (added) at->second = range(spanAddress(column, info_.FirstRow, column, info_.LastRow()));
  return at->second;
}

std::optional<Variant> TTableReads::shared(const std::string& property) {
  // This is not cached, so a walk over a few cells does no selection reads.
  if (!wholeSelection_) return std::nullopt;
  // Nothing is cached as well, so a property the cells differ in is not asked of the selection
  // again.
  const auto [at, added] = shared_.try_emplace(property);
  if (added) at->second = answerOf(selection(), property);
  return at->second;
}

std::optional<Variant> TTableReads::shared(const std::string& property, std::int32_t column,
                                           std::int32_t row) {
  if (std::optional<Variant> all = shared(property)) return all;
  if (!wholeSelection_) return std::nullopt;
  // A column of a selection of one row is a cell, as is a row of a selection of one column.
  if (info_.RowCount > 1 && info_.ColumnCount > 1) {
    const auto [at, added] = columnShared_.try_emplace({column, property});
    if (added) at->second = answerOf(columnRange(column), property);
    // Only a real answer from the column is returned; otherwise the row is asked.
    if (at->second) return at->second;
  }
  if (info_.ColumnCount > 1 && info_.RowCount > 1) {
    const auto [at, added] = rowShared_.try_emplace({row, property});
    if (added) at->second = answerOf(rowRange(row), property);
    // The row's answer is returned even when it is nothing, in which case the caller asks the
    // cell.
    return at->second;
  }
  return std::nullopt;
}

void TTableReads::readMergedAreas() {
  // Unknown is set first, so each early return below leaves the merges unknown.
  merges_ = Merges::Unknown;
  if (!wholeSelection_) return;
  // A selection answering False for MergeCells has no merged cells, so every cell is its own area.
  if (answersNone(shared("MergeCells"))) {
    merges_ = Merges::None;
    return;
  }
  std::vector<double> numbers;
  try {
    numbers = selection().get("MergedAreas").array().toDoubles();
  } catch (const AutomationError&) {
    return;  // a spreadsheet without the list: each cell names its own merged area
  }
  const automation::TCellArea whole{info_.FirstColumn, info_.FirstRow, info_.LastColumn(),
                                    info_.LastRow()};
  // Numbers come in groups of four (first row, first column, last row, last column), and an
  // incomplete trailing group is skipped.
  for (std::size_t k = 0; k + 3 < numbers.size(); k += 4) {
    const automation::TCellArea area{
        static_cast<std::int32_t>(numbers[k + 1]), static_cast<std::int32_t>(numbers[k]),
        static_cast<std::int32_t>(numbers[k + 3]), static_cast<std::int32_t>(numbers[k + 2])};
    // Only the part of an area inside the selection is indexed, but the whole area is kept for its
    // address.
    const std::optional<automation::TCellArea> part = automation::CommonArea(area, whole);
    if (!part) continue;
    for (std::int32_t row = part->Top; row <= part->Bottom; ++row)
      for (std::int32_t column = part->Left; column <= part->Right; ++column)
        areaOfCell_[cellKey(column, row)] = areas_.size();
    areas_.push_back(area);
  }
  merges_ = Merges::Listed;
}

std::optional<std::string> TTableReads::knownMergeAddress(std::int32_t column, std::int32_t row) {
  if (merges_ == Merges::Unread) readMergedAreas();
  if (merges_ == Merges::Unknown) return std::nullopt;
  if (merges_ == Merges::Listed) {
    if (auto it = areaOfCell_.find(cellKey(column, row)); it != areaOfCell_.end())
      return automation::AbsoluteAddress(areas_[it->second]);
  }
  // With no merges, or with a cell in no listed area, the cell is its own merged area.
  return automation::AbsoluteAddress({column, row, column, row});
}

namespace {

TRunFormats formatsOf(const std::optional<Variant>& superscript,
                      const std::optional<Variant>& subscript,
                      const std::optional<Variant>& underline) {
  TRunFormats formats;
  formats.Superscript = !answersNone(superscript);
  formats.Subscript = !answersNone(subscript);
  // Anything but a numeric "none", including no answer, counts as possibly underlined.
  formats.Underline = !(underline && underline->isNumeric() &&
                        underline->toDouble() == static_cast<double>(xlUnderlineStyleNone));
  return formats;
}

}  // namespace

TRunFormats TTableReads::runFormats() {
  if (!runFormats_) {
    // Read in this order (arguments are evaluated in any order).
    const std::optional<Variant> superscript = shared("Font.Superscript");
    const std::optional<Variant> subscript = shared("Font.Subscript");
    const std::optional<Variant> underline = shared("Font.Underline");
    runFormats_ = formatsOf(superscript, subscript, underline);
  }
  return *runFormats_;
}

TRunFormats TTableReads::runFormats(std::int32_t column, std::int32_t row) {
  const TRunFormats all = runFormats();
  // When the selection rules out every format, the cell needs no reads at all.
  if (!all.any()) return all;
  // Only the formats the selection may hold are asked of the cell's column and row, in order.
  const std::optional<Variant> superscript =
      all.Superscript ? shared("Font.Superscript", column, row) : Variant(false);
  const std::optional<Variant> subscript =
      all.Subscript ? shared("Font.Subscript", column, row) : Variant(false);
  const std::optional<Variant> underline = all.Underline
                                               ? shared("Font.Underline", column, row)
                                               : Variant(std::int32_t{xlUnderlineStyleNone});
  return formatsOf(superscript, subscript, underline);
}

}  // namespace gw::excel2cad
