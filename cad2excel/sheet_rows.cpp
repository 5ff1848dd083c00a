/*
 * Groups the captured texts by sheet row and writes each row into the sheet through automation
 * calls. TextsBySheetRow places every text with CellOf and sorts each row's texts by column,
 * keeping one text per cell. WriteSheetRow turns each of a row's texts into a CellEntry holding
 * its value, how it must be shown and its format runs. It then cuts the row into stretches of
 * consecutive, addressable columns and hands each stretch to writeStretch. The FormatRunTable is
 * shared by every text, so entryOf copies the runs it holds into each entry.
 */
#include "cad2excel/sheet_rows.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "automation/a1_address.h"
#include "cad2excel/sheet_output.h"
#include "cad2excel/shown_value.h"
#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::cad2excel {

namespace {

// The smallest sheet of any version of the spreadsheet: an A1 address inside it names the same
// cells on every version.
constexpr std::int32_t kAddressableRows = 65536;
constexpr std::int32_t kAddressableColumns = 256;

// Rows and columns are 1-based. A cell outside 1..65536 by 1..256 is never joined into an A1 range
// and is reached through Cells on its own.
bool addressable(std::int32_t row, std::int32_t column) {
  return row >= 1 && row <= kAddressableRows && column >= 1 && column <= kAddressableColumns;
}

// One text as it goes into its cell.
struct CellEntry {
  std::int32_t column = 0;
  std::u16string value;
  // How the value must go in so that the cell shows the text as drawn; see ShownValueOf.
  ShownValue shown;
  // The runs copied out of the shared table, up to its first free slot.
  std::vector<FormatRun> runs;

  // Number and Text kinds need their number format set before the value is written; an Entry needs
  // none.
  bool needsFormat() const { return shown.kind != ShownValue::Kind::Entry; }
  // A Number goes in as its double, for example "1,520" as 1520. Every other kind goes in as the
  // text itself.
  Variant written() const {
    return shown.kind == ShownValue::Kind::Number ? Variant(shown.number) : Variant(value);
  }
};

CellEntry entryOf(const TACADTextitem& text, std::int32_t column, FormatRunTable& runs) {
  CellEntry entry;
  entry.column = column;
  entry.value = CellText(text, runs);
  // A free first slot means CellText found no runs, so the text may still become a number.
  entry.shown = ShownValueOf(entry.value, !runs[0].isFree());
  // The table is reused for every text, so the used slots are copied out before the next text is
  // read.
  for (const FormatRun& run : runs) {
    if (run.isFree()) break;
    entry.runs.push_back(run);
  }
  return entry;
}

// The cells `first` to `last` of a row: one cell through Cells, neighbours by their address.
Variant cellsOf(const Variant& sheet, std::int32_t row, std::int32_t first, std::int32_t last) {
  // A single cell is reached through Cells, which also works beyond the addressable area. Several
  // cells are reached through the A1 address of the first and last column.
  if (first == last) return sheet.get("Cells", {row, first});
  const std::string address = automation::ColumnLetters(first) + std::to_string(row) + ":" +
                              automation::ColumnLetters(last) + std::to_string(row);
  return sheet.get("Range", {address.c_str()});
}

void applyRun(const Variant& cell, const FormatRun& run) {
  // Only the font of the characters that Start and Length select changes. Run kinds other than the
  // three below leave it untouched.
  Variant font =
      cell.get("Characters", {named("Start", run.Start), named("Length", run.Length)}).get("Font");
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

// Neighbouring cells of a row: cleared, formatted and given their values together, each cell
// complete before the next stretch is touched.
void writeStretch(const Variant& sheet, std::int32_t row, std::span<const CellEntry> cells) {
  // The caller passes only consecutive columns, so this range holds exactly these cells.
  const Variant range = cellsOf(sheet, row, cells.front().column, cells.back().column);
  // Clearing removes old contents and formats, so a cell that needs no format keeps none from
  // before.
  range.call("Clear");
  // The format goes first: the spreadsheet reads what is written by the cell's format.
  for (std::size_t i = 0; i < cells.size();) {
    if (!cells[i].needsFormat()) {
      ++i;
      continue;
    }
    // Neighbouring cells that share a format get it in one call. For columns 2, 3 and 4 with
    // "0.00", "0.00" and "@", the calls cover 2–3 and then 4.
    std::size_t end = i + 1;
    while (end < cells.size() && cells[end].needsFormat() &&
           cells[end].shown.format == cells[i].shown.format)
      ++end;
    // When one group spans the whole stretch, the range already fetched is reused instead of a
    // second lookup.
    const bool whole = i == 0 && end == cells.size();
    const Variant formatted =
        whole ? range : cellsOf(sheet, row, cells[i].column, cells[end - 1].column);
    formatted.put("NumberFormat", Variant(cells[i].shown.format));
    i = end;
  }
  // One cell takes a scalar value. Several cells take one array of values in column order, in a
  // single call.
  if (cells.size() == 1) {
    range.put("Value", cells.front().written());
  } else {
    std::vector<Variant> values;
    values.reserve(cells.size());
    for (const CellEntry& cell : cells) values.push_back(cell.written());
    range.put("Value", Variant(SafeArray::ofVariants(std::move(values))));
  }
  for (const CellEntry& cell : cells) {
    if (cell.runs.empty()) continue;
    // In a one-cell stretch the range is that cell; otherwise each cell with runs is fetched on
    // its own.
    const Variant target = cells.size() == 1 ? range : sheet.get("Cells", {row, cell.column});
    for (const FormatRun& run : cell.runs) applyRun(target, run);
  }
}

}  // namespace

std::vector<SheetRowTexts> TextsBySheetRow(const TACADTexts& texts, std::int32_t startRow,
                                           std::int32_t startColumn, std::int32_t rowCount) {
  std::vector<SheetRowTexts> rows;
  // Maps a sheet row to its index in `rows`, so the rows keep the order of their first text.
  std::unordered_map<std::int32_t, std::size_t> rowAt;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const SheetCell cell = CellOf(texts[i], startRow, startColumn, rowCount);
    const auto [at, added] = rowAt.try_emplace(cell.Row, rows.size());
    if (added) rows.push_back(SheetRowTexts{cell.Row, {}});
    rows[at->second].cells.push_back(RowCell{cell.Column, i});
  }
  for (SheetRowTexts& row : rows) {
    // The sort is stable, so texts in one column stay in input order and the loop below keeps the
    // later one. For example, texts 4 and 9 both in column 3 leave text 9.
    std::stable_sort(row.cells.begin(), row.cells.end(),
                     [](const RowCell& a, const RowCell& b) { return a.column < b.column; });
    std::vector<RowCell> kept;
    kept.reserve(row.cells.size());
    for (const RowCell& cell : row.cells) {
      if (!kept.empty() && kept.back().column == cell.column)
        kept.back() = cell;
      else
        kept.push_back(cell);
    }
    row.cells = std::move(kept);
  }
  return rows;
}

void WriteSheetRow(const Variant& sheet, const TACADTexts& texts, const SheetRowTexts& row,
                   FormatRunTable& runs) {
  std::vector<CellEntry> entries;
  entries.reserve(row.cells.size());
  for (const RowCell& cell : row.cells)
    entries.push_back(entryOf(texts[cell.text], cell.column, runs));

  const std::span<const CellEntry> all(entries);
  for (std::size_t begin = 0; begin < entries.size();) {
    std::size_t end = begin + 1;
    // A stretch grows only while columns are consecutive and addressable. Columns 255, 256 and 257
    // give the stretches 255–256 and 257, and a cell that is not addressable always stands alone.
    if (addressable(row.row, entries[begin].column)) {
      while (end < entries.size() && entries[end].column == entries[end - 1].column + 1 &&
             addressable(row.row, entries[end].column))
        ++end;
    }
    writeStretch(sheet, row.row, all.subspan(begin, end - begin));
    begin = end;
  }
}

}  // namespace gw::cad2excel
