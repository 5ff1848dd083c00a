/*
 * Decides whether a model worksheet differs from what its part holds, and edits the part's
 * existing XML in place to match. sheetChanges compares the sheet with the SheetState:
 * changedCells gives, in row-major key order, each cell whose entry must change (null means the
 * entry is removed), and layoutChanged covers sizes, merges and selection. writeWorksheet passes
 * each changed cell to CellWriter, which rewrites the <c> element, keeps shared-string reference
 * counts in step and expands shared formulas before a master loses its formula. Only the differing
 * layout parts are rewritten. The state is then updated so the next comparison starts from what
 * this XML now holds.
 */
#include "standins/sheet/xlsx/worksheet_writer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "standins/sheet/xlsx/cell_reference.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/formula_shift.h"
#include "standins/sheet/xlsx/sheet_layout_writer.h"
#include "standins/sheet/xlsx/sheet_rows.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

const Area kWholeSheet{1, 1, kMaxRows, kMaxColumns};

// A strict order by top, left, bottom, right, needed for both sort and binary_search.
bool areaBefore(const Area& x, const Area& y) {
  return std::tie(x.top, x.left, x.bottom, x.right) < std::tie(y.top, y.left, y.bottom, y.right);
}

// Takes the vectors by value, so sorting leaves the caller's lists untouched; the comparison
// ignores order.
bool sameAreas(std::vector<Area> a, std::vector<Area> b) {
  std::sort(a.begin(), a.end(), areaBefore);
  std::sort(b.begin(), b.end(), areaBefore);
  return a == b;
}

bool cellDiffers(const Cell& cell, const StoredCell& stored,
                 const std::vector<CellFormat>& cellFormats) {
  // A shownStyle with no format counts as differing, so such a cell is always rewritten, and the
  // index stays in range.
  return !(cell.value == stored.value) || !(cell.runs == stored.runs) ||
         stored.shownStyle >= cellFormats.size() ||
         !(cell.format == cellFormats[stored.shownStyle]);
}

// Cells whose file entry must change, by key (row-major): the model's cell, or null for a
// cell the model no longer has.
std::map<std::uint64_t, const Cell*> changedCells(const Worksheet& sheet, const SheetState& state,
                                                  const std::vector<CellFormat>& cellFormats) {
  // A merged area the file already has hides the values of its other cells, which the model
  // emptied; those values stay in the file while the area stays merged. The file's areas are
  // looked up sorted and the cell's area through the sheet's index: a sheet of a million
  // merged areas compared each with each took minutes.
  std::vector<Area> fileMerges = state.merges;
  std::sort(fileMerges.begin(), fileMerges.end(), areaBefore);
  // True for a cell inside a merged area other than its top-left cell, but only when the file
  // already has that same area.
  auto hiddenByMerge = [&](CellRef ref) {
    const std::optional<Area> merged = sheet.mergedAreaAt(ref);
    return merged && !(merged->topLeft() == ref) &&
           std::binary_search(fileMerges.begin(), fileMerges.end(), *merged, areaBefore);
  };
  std::map<std::uint64_t, const Cell*> changed;
  std::size_t known = 0;  // cells of the state the model still has
  sheet.visit(kWholeSheet, [&](const Cell& cell, const CellRef* position) {
    if (!position) return;
    const std::uint64_t key = cellKey(*position);
    auto it = state.cells.find(key);
    if (it != state.cells.end()) ++known;
    if (it == state.cells.end()) {
      // A cell new to the file matters only if it has a value or a format other than format 0.
      if (cell.hasValue() || !(cell.format == cellFormats.front())) changed.emplace(key, &cell);
    } else if (cellDiffers(cell, it->second, cellFormats)) {
      const std::uint32_t shown = it->second.shownStyle;
      // A cell that differs only because merging emptied it, with its format unchanged, keeps its
      // file entry and hidden value.
      const bool onlyHidden = !cell.hasValue() && hiddenByMerge(*position) &&
                              shown < cellFormats.size() && cell.format == cellFormats[shown];
      if (!onlyHidden) changed.emplace(key, &cell);
    }
  });
  // When every stored cell was seen in the visit, none was removed and the lookup loop is skipped.
  // For example, 10 stored cells with 9 seen means the loop finds the missing one and maps it to
  // null.
  if (known < state.cells.size()) {
    for (const auto& [key, stored] : state.cells)
      if (!sheet.findCell(cellOfKey(key))) changed.emplace(key, nullptr);
  }
  return changed;
}

bool layoutChanged(const Worksheet& sheet, const SheetState& state) {
  return sheet.listedRows() != state.rows || sheet.listedColumns() != state.columns ||
         sheet.defaultRowHeight() != state.defaultRowHeight ||
         sheet.defaultColumnWidth() != state.defaultColumnWidth ||
         !sameAreas(sheet.mergedAreas(), state.merges) ||
         !(sheet.selection().areas == state.selectedAreas) ||
         !(sheet.selection().activeCell == state.activeCell);
}

class CellWriter {
 public:
  CellWriter(pugi::xml_node worksheet, SheetRows& rows, SheetState& state,
             SheetWriteContext& context)
      : worksheet_(worksheet), rows_(rows), state_(state), context_(context) {}

  void write(std::uint64_t key, const Cell* cell) {
    const CellRef ref = cellOfKey(key);
    auto stored = state_.cells.find(key);
    // Removing the value first keeps the shared-string count right and expands shared formulas. A
    // row left with nothing is dropped as well.
    if (!cell) {
      if (pugi::xml_node c = rows_.findCell(ref)) {
        dropValue(c, ref);
        rows_.removeCell(ref);
        rows_.dropIfBare(ref.row);
      }
      if (stored != state_.cells.end()) state_.cells.erase(stored);
      return;
    }
    if (!cell->hasValue() && cell->format == context_.cellFormats.front()) {
      // A blank cell in the default format says nothing: the file need not list it.
      write(key, nullptr);
      return;
    }
    // Finds the cell's element or creates it in place.
    pugi::xml_node c = rows_.obtainCell(ref);
    const bool known = stored != state_.cells.end();
    StoredCell next = known ? stored->second : StoredCell{};
    if (!known) {
      // A new cell in the default format takes the style of its row or column.
      const std::uint32_t inherited = inheritedStyle(ref);
      // shownStyle 0 records that the model sees format 0, even though the file stores the
      // inherited style.
      if (cell->format == context_.cellFormats.front()) {
        next.style = inherited;
        next.shownStyle = 0;
      } else {
        next.style = context_.styles.styleFor(cell->format, inherited);
        next.shownStyle = next.style;
      }
    } else if (!(cell->format == context_.cellFormats[next.shownStyle])) {
      next.style = context_.styles.styleFor(cell->format, next.style);
      next.shownStyle = next.style;
    }
    // The s attribute is rebuilt each time, and style 0 is left implicit.
    c.remove_attribute("s");
    if (next.style != 0) c.append_attribute("s") = next.style;
    // The value is rewritten only when it is new or changed. writeValue drops any formula, so the
    // formula flag is cleared.
    if (!known || !(cell->value == next.value) || !(cell->runs == next.runs)) {
      writeValue(c, ref, *cell, next.style);
      next.value = cell->value;
      next.runs = cell->runs;
      next.formula = false;
    }
    state_.cells[key] = std::move(next);
  }

 private:
  // The style a new cell takes: its row's when the row has one (customFormat), else its
  // column's, else none.
  std::uint32_t inheritedStyle(CellRef ref) {
    // An index is accepted only if it parses below 2^24 and names an existing format.
    auto valid = [&](const char* text) -> std::optional<std::uint32_t> {
      auto s = parseIndex(text, 1u << 24);
      if (s && *s < context_.cellFormats.size()) return s;
      return std::nullopt;
    };
    // A row's style applies only when customFormat is set.
    if (pugi::xml_node row = rows_.find(ref.row)) {
      if (parseBool(attribute(row, "customFormat").value(), false))
        if (auto s = valid(attribute(row, "s").value())) return *s;
    }
    // The first <col> span containing the column wins.
    for (pugi::xml_node cols = child(worksheet_, "cols"); cols; cols = nextSame(cols)) {
      for (pugi::xml_node col = child(cols, "col"); col; col = nextSame(col)) {
        auto first = parseIndex(attribute(col, "min").value(), kMaxColumns);
        auto last = parseIndex(attribute(col, "max").value(), kMaxColumns);
        if (first && last && std::uint32_t(ref.column) >= *first &&
            std::uint32_t(ref.column) <= *last)
          if (auto s = valid(attribute(col, "style").value())) return *s;
      }
    }
    return 0;
  }

  // Where a new text's runs take the properties the model does not keep: the run of the old
  // text at the same position, else the cell's font.
  RunExtras extrasFor(const pugi::xml_node& c, std::uint32_t style) {
    pugi::xml_node oldItem;
    std::string_view type = attribute(c, "t").value();
    if (type == "inlineStr") {
      oldItem = child(c, "is");
    } else if (type == "s") {
      if (auto index = parseIndex(textOf(child(c, "v")), 0x7FFFFFFF))
        oldItem = context_.strings.item(*index);
    }
    std::vector<std::pair<std::size_t, pugi::xml_node>> oldRuns;
    if (oldItem) {
      std::size_t at = 0;
      for (pugi::xml_node r = child(oldItem, "r"); r; r = nextSame(r)) {
        // Records where each old run starts in decoded text units. For runs "ab" and "cde", the
        // starts are 0 and 2, so position 3 maps to the second run.
        oldRuns.emplace_back(at, child(r, "rPr"));
        at += decodeText(textOf(child(r, "t"))).size();
      }
    }
    pugi::xml_node cellFont = context_.styles.fontOf(style);
    // Captures copies, so the function stays usable after this call. For each position it picks
    // the last run starting at or before it, or the cell's font if there is none.
    return [oldRuns, cellFont](std::size_t position) {
      pugi::xml_node found;
      for (const auto& [start, rPr] : oldRuns)
        if (start <= position) found = rPr;
      return found ? found : cellFont;
    };
  }

  void writeValue(pugi::xml_node c, CellRef ref, const Cell& cell, std::uint32_t style) {
    std::optional<std::uint32_t> stringIndex;
    // The string index is taken before dropValue, because extrasFor reads the old text from this
    // same element.
    if (const std::u16string* text = cell.text()) {
      stringIndex =
          context_.strings.indexFor(*text, cell.runs, cell.format.font, extrasFor(c, style));
    }
    dropValue(c, ref);
    auto value = [&](const std::string& text) {
      insertChild(c, "v", order::kCell).append_child(pugi::node_pcdata).set_value(text.c_str());
    };
    // A blank value writes no <v>, which leaves a styled empty cell.
    if (const double* number = std::get_if<double>(&cell.value)) {
      value(numberText(*number));
    } else if (const bool* flag = std::get_if<bool>(&cell.value)) {
      c.append_attribute("t") = "b";
      value(*flag ? "1" : "0");
    } else if (stringIndex) {
      c.append_attribute("t") = "s";
      value(std::to_string(*stringIndex));
      // Each "s" cell counts one reference, balancing the decrement in dropValue.
      context_.strings.countReferences(1);
    } else if (const CellError* error = std::get_if<CellError>(&cell.value)) {
      c.append_attribute("t") = "e";
      value(encodeText(error->text));
    }
  }

  // Removes the cell's value and formula (expanding a shared formula's dependents first).
  void dropValue(pugi::xml_node c, CellRef ref) {
    // A shared-string cell gives up its reference before its value goes.
    if (std::string_view(attribute(c, "t").value()) == "s") context_.strings.countReferences(-1);
    if (pugi::xml_node f = child(c, "f")) {
      // Only a master, which is the formula carrying ref, has dependents to expand.
      if (std::string_view(attribute(f, "t").value()) == "shared" && attribute(f, "ref"))
        expandShared(f, ref);
      c.remove_child(f);
      context_.formulasRemoved = true;
    }
    // Removes every <v> and <is>, not just the first of each.
    for (const char* name : {"v", "is"})
      while (pugi::xml_node n = child(c, name)) c.remove_child(n);
    c.remove_attribute("t");
    c.remove_attribute("cm");
    c.remove_attribute("vm");
  }

  // Gives every dependent of a shared formula's master its own formula, moved from the
  // master's text, so that the master can go.
  void expandShared(const pugi::xml_node& master, CellRef masterRef) {
    const std::string group = attribute(master, "si").value();
    const std::string text = textOf(master);
    for (auto [dependentRef, f] : dependents(group)) {
      // Skips the master itself and formula nodes already removed from the tree. For a master at
      // B2 and a dependent at B5, the formula is shifted by 3 rows and 0 columns.
      if (f == master || !f.parent()) continue;
      std::string moved = shiftFormula(text, dependentRef.row - masterRef.row,
                                       dependentRef.column - masterRef.column);
      while (f.first_child()) f.remove_child(f.first_child());
      while (f.first_attribute()) f.remove_attribute(f.first_attribute());
      f.append_child(pugi::node_pcdata).set_value(moved.c_str());
    }
  }

  // The cells taking part in each shared formula group, found once.
  const std::vector<std::pair<CellRef, pugi::xml_node>>& dependents(const std::string& group) {
    // The index is built lazily on first use, scanning every row once, and reused for later
    // groups.
    if (!sharedIndexed_) {
      sharedIndexed_ = true;
      for (pugi::xml_node row = child(rows_.sheetData(), "row"); row; row = nextSame(row)) {
        for (pugi::xml_node c = child(row, "c"); c; c = nextSame(c)) {
          pugi::xml_node f = child(c, "f");
          if (!f || std::string_view(attribute(f, "t").value()) != "shared") continue;
          std::optional<CellRef> ref = parseCellReference(attribute(c, "r").value());
          // Grouped by si; cells whose r does not parse are left out.
          if (ref) shared_[attribute(f, "si").value()].emplace_back(*ref, f);
        }
      }
    }
    // An unknown group gets an empty list.
    return shared_[group];
  }

  pugi::xml_node worksheet_;
  SheetRows& rows_;
  SheetState& state_;
  SheetWriteContext& context_;
  bool sharedIndexed_ = false;
  std::unordered_map<std::string, std::vector<std::pair<CellRef, pugi::xml_node>>> shared_;
};

}  // namespace

std::optional<SheetChanges> sheetChanges(const Worksheet& sheet, const SheetState& state,
                                         const std::vector<CellFormat>& cellFormats) {
  SheetChanges changes{changedCells(sheet, state, cellFormats)};
  // Returns nothing only when no cells changed, the sheet already has a part and the layout is
  // unchanged. A sheet without a part is always written.
  if (changes.cells.empty() && !state.part.empty() && !layoutChanged(sheet, state))
    return std::nullopt;
  return changes;
}

void writeWorksheet(pugi::xml_document& doc, const Worksheet& sheet, SheetState& state,
                    const SheetChanges& changes, SheetWriteContext& context) {
  pugi::xml_node worksheet = doc.document_element();
  pugi::xml_node data = ensureChild(worksheet, "sheetData", order::kWorksheet);
  SheetRows rows(data);

  const auto& changed = changes.cells;
  // Entries are only added or erased during the loop, so reserving the combined size avoids
  // rehashing.
  state.cells.reserve(state.cells.size() + changed.size());
  CellWriter cells(worksheet, rows, state, context);
  for (const auto& [key, cell] : changed) cells.write(key, cell);

  if (sheet.listedRows() != state.rows) writeRowSizes(rows, sheet.listedRows(), state.rows);
  if (sheet.listedColumns() != state.columns)
    writeColumns(worksheet, sheet.listedColumns(), state.columns, sheet.defaultColumnWidth());
  // Always called; the two flags say which default changed.
  writeDefaultSizes(worksheet, sheet.defaultRowHeight(), sheet.defaultColumnWidth(),
                    sheet.defaultRowHeight() != state.defaultRowHeight,
                    sheet.defaultColumnWidth() != state.defaultColumnWidth);
  if (!sameAreas(sheet.mergedAreas(), state.merges)) writeMerges(worksheet, sheet.mergedAreas());
  const Selection& selection = sheet.selection();
  if (!(selection.areas == state.selectedAreas) || !(selection.activeCell == state.activeCell))
    writeSelection(worksheet, selection.areas, selection.activeCell);
  // The dimension is recomputed from the state's final cell set, so it must follow the cell
  // writes.
  if (!changed.empty()) {
    std::vector<std::uint64_t> keys;
    keys.reserve(state.cells.size());
    for (const auto& [key, stored] : state.cells) keys.push_back(key);
    writeDimension(worksheet, keys);
  }
  // Records the layout just written, so the next save compares against it.
  recordSheetLayout(sheet, state);
}

void setTabSelected(pugi::xml_document& doc, bool selected) {
  pugi::xml_node view = child(child(doc.document_element(), "sheetViews"), "sheetView");
  // With no view present, there is nothing to clear; a view is created only to mark the tab
  // selected.
  if (!view) {
    if (!selected) return;
    pugi::xml_node views = ensureChild(doc.document_element(), "sheetViews", order::kWorksheet);
    view = insertChild(views, "sheetView", order::kSheetViews);
    view.append_attribute("workbookViewId") = "0";
  }
  // Removed first, so the attribute never appears twice and clearing it leaves none.
  view.remove_attribute("tabSelected");
  if (selected) view.append_attribute("tabSelected") = "1";
}

}  // namespace gw::sheet::xlsx
