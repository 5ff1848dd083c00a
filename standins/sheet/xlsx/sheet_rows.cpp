/*
 * Indexes a worksheet's sheetData so rows can be found by number and cells by column, and keeps
 * that index in step with the XML while rows and cells are added or removed. The constructor maps
 * every row up front. A row's cells are mapped only the first time that row's cells are asked for,
 * and that map is then reused. Rows and cells are inserted before the next higher number, so
 * document order stays ascending. The index is only right while every edit to sheetData goes
 * through this class.
 */
#include "standins/sheet/xlsx/sheet_rows.h"

#include <string>

#include "standins/sheet/xlsx/cell_reference.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

SheetRows::SheetRows(pugi::xml_node sheetData) : data_(sheetData) {
  std::int32_t row = 0;
  for (pugi::xml_node r = child(data_, "row"); r; r = nextSame(r)) {
    // A row without r is numbered one past the row before it. For example, r="3", a row without r,
    // then r="7" gives 3, 4 and 7. An r that fails to parse is counted the same way, but its text
    // is left as written.
    pugi::xml_attribute number = attribute(r, "r");
    std::optional<std::uint32_t> n =
        number ? parseIndex(number.value(), kMaxRows) : std::optional<std::uint32_t>();
    row = n ? static_cast<std::int32_t>(*n) : row + 1;
    if (!number) setAttribute(r, "r", std::to_string(row));
    // emplace keeps the first row seen for a number, so a later row with the same number is not
    // indexed.
    rows_.emplace(row, r);
  }
}

pugi::xml_node SheetRows::find(std::int32_t row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? pugi::xml_node() : it->second;
}

pugi::xml_node SheetRows::obtain(std::int32_t row) {
  if (pugi::xml_node existing = find(row)) return existing;
  // upper_bound gives the first row numbered above `row`, and the new row goes just before it. For
  // example, with rows 2 and 5, obtain(4) inserts before 5. With no higher row, the new row is
  // appended.
  auto next = rows_.upper_bound(row);
  // The new element takes sheetData's namespace prefix, so it matches its siblings.
  const std::string name = prefixOf(data_) + "row";
  pugi::xml_node added = next == rows_.end()
                             ? data_.append_child(name.c_str())
                             : data_.insert_child_before(name.c_str(), next->second);
  added.append_attribute("r") = row;
  rows_.emplace(row, added);
  return added;
}

void SheetRows::dropIfBare(std::int32_t row) {
  pugi::xml_node node = find(row);
  // A row that still holds any cell is kept.
  if (!node || child(node, "c")) return;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    std::string_view name = localName(a.name());
    // Any attribute besides r and spans, such as a height or a style, means the row still carries
    // something, so it stays.
    if (name != "r" && name != "spans") return;
  }
  data_.remove_child(node);
  rows_.erase(row);
  // The row's cell map is dropped too, so a later obtain of this number builds a fresh one.
  cells_.erase(row);
}

std::map<std::int32_t, pugi::xml_node>& SheetRows::cellsOf(std::int32_t row, pugi::xml_node node) {
  // try_emplace builds a row's cell map only once. Every later call returns the same map, so cells
  // must be added and removed only through this class.
  auto [it, fresh] = cells_.try_emplace(row);
  if (!fresh) return it->second;
  std::int32_t column = 0;
  for (pugi::xml_node c = child(node, "c"); c; c = nextSame(c)) {
    pugi::xml_attribute number = attribute(c, "r");
    std::optional<CellRef> ref = number ? parseCellReference(number.value()) : std::nullopt;
    // Only the column of a parsed reference is used. A cell without r takes the previous cell's
    // column plus one and gets an r written for it.
    column = ref ? ref->column : column + 1;
    if (!number) setAttribute(c, "r", cellReference({row, column}));
    it->second.emplace(column, c);
  }
  return it->second;
}

pugi::xml_node SheetRows::findCell(CellRef ref) {
  pugi::xml_node row = find(ref.row);
  if (!row) return {};
  auto& cells = cellsOf(ref.row, row);
  auto it = cells.find(ref.column);
  return it == cells.end() ? pugi::xml_node() : it->second;
}

pugi::xml_node SheetRows::obtainCell(CellRef ref) {
  pugi::xml_node row = obtain(ref.row);
  auto& cells = cellsOf(ref.row, row);
  if (auto it = cells.find(ref.column); it != cells.end()) return it->second;
  // The new cell goes before the first cell with a higher column. Failing that, it goes before the
  // row's extLst so the cells stay ahead of it, and otherwise it is appended.
  auto next = cells.upper_bound(ref.column);
  const std::string name = prefixOf(data_) + "c";
  pugi::xml_node added;
  if (next != cells.end()) {
    added = row.insert_child_before(name.c_str(), next->second);
  } else if (pugi::xml_node ext = child(row, "extLst")) {
    added = row.insert_child_before(name.c_str(), ext);
  } else {
    added = row.append_child(name.c_str());
  }
  added.append_attribute("r") = cellReference(ref).c_str();
  // The row's span hint no longer holds.
  row.remove_attribute("spans");
  cells.emplace(ref.column, added);
  return added;
}

void SheetRows::removeCell(CellRef ref) {
  pugi::xml_node row = find(ref.row);
  if (!row) return;
  auto& cells = cellsOf(ref.row, row);
  auto it = cells.find(ref.column);
  if (it == cells.end()) return;
  // Neither the row's spans nor the row itself are touched here; a caller that wants an emptied
  // row gone must call dropIfBare.
  row.remove_child(it->second);
  cells.erase(it);
}

}  // namespace gw::sheet::xlsx
