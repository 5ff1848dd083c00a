// What a run reads of the spreadsheet once for the whole selection, so that a cell costs only
// the reads that are its own. Live, every read crosses into the spreadsheet's process, so the
// number of reads is what a run costs.
//
// The sheet and each cell's range are fetched once and kept. Column widths and row heights are
// read once per span of columns (rows) a cell or its merged area covers. A walk over every cell
// of the selection also asks the selection as a whole for the properties its cells share
// (alignments, font, wrapping, formulas, merged areas): a range answers a property for all its
// cells, or Null (an empty value) when they differ, and only then is each cell asked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "automation/a1_address.h"
#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Whether a range's answer says its cells differ: Null (an empty value), or no object where a
// value was asked for (LibreOffice's answer for some properties).
inline bool IsMixedAnswer(const Variant& answer) {
  return answer.isEmpty() || answer.type() == VarType::Object;
}

// Character formats a cell's text may have runs of; false where the whole selection has none.
struct TRunFormats {
  bool Superscript = true;
  bool Subscript = true;
  bool Underline = true;

  bool any() const { return Superscript || Subscript || Underline; }
};

class TTableReads {
 public:
  // `wholeSelection`: the walk visits every cell, so asking the selection first pays; a walk
  // over a few cells of a huge selection asks each cell.
  TTableReads(const Variant& excelApplication, const TExcelRangeInfo& info, bool wholeSelection);

  const TExcelRangeInfo& info() const { return info_; }
  bool wholeSelection() const { return wholeSelection_; }

  // The active sheet, fetched on first use and kept for the run.
  const Variant& sheet();
  // `ActiveSheet.Range(address)`.
  Variant range(const std::string& address);
  // The selection as a range of the active sheet.
  const Variant& selection();

  // Width of columns left..right and height of rows top..bottom, in points, each span read once.
  double columnsWidth(std::int32_t left, std::int32_t right);
  double rowsHeight(std::int32_t top, std::int32_t bottom);

  // The range of one row (one column) of the selection, fetched once.
  const Variant& rowRange(std::int32_t row);
  const Variant& columnRange(std::int32_t column);

  // What the selection answers for one of its properties ("HorizontalAlignment", "Font.Size",
  // ...) when every cell shares it; nothing when they differ, the walk asks cells one by one, or
  // the spreadsheet cannot say.
  std::optional<Variant> shared(const std::string& property);
  // The same for the cell at `column`, `row`: what the selection answers, else what its column
  // answers, else what its row answers (a table's columns share an alignment, its rows a font).
  std::optional<Variant> shared(const std::string& property, std::int32_t column, std::int32_t row);

  // The merged area (as MergeArea.Address gives it) of the cell at `column`, `row` when known
  // without asking the cell: its own address when the selection has no merged cells, or the
  // area the sheet's list of merged areas puts it in.
  std::optional<std::string> knownMergeAddress(std::int32_t column, std::int32_t row);

  // The character formats that may make runs in a cell of the selection, and in the cell at
  // `column`, `row`.
  TRunFormats runFormats();
  TRunFormats runFormats(std::int32_t column, std::int32_t row);

 private:
  void readMergedAreas();

  const Variant& excelApplication_;
  TExcelRangeInfo info_;
  bool wholeSelection_;
  Variant sheet_;
  Variant selection_;
  std::map<std::pair<std::int32_t, std::int32_t>, double> widths_;
  std::map<std::pair<std::int32_t, std::int32_t>, double> heights_;
  std::unordered_map<std::string, std::optional<Variant>> shared_;
  std::unordered_map<std::int32_t, Variant> rowRanges_, columnRanges_;
  // What a row's (a column's) range answers, by line and property.
  std::map<std::pair<std::int32_t, std::string>, std::optional<Variant>> rowShared_, columnShared_;
  // Merged areas: unread, none in the selection, or listed (by cell, the area's index).
  enum class Merges { Unread, None, Listed, Unknown };
  Merges merges_ = Merges::Unread;
  std::vector<automation::TCellArea> areas_;
  std::unordered_map<std::int64_t, std::size_t> areaOfCell_;
  std::optional<TRunFormats> runFormats_;
};

}  // namespace gw::excel2cad
