// The rows and cells of a worksheet part's sheetData, found by number while a save edits them.
// Rows and cells without a number ("r") get theirs, so that inserting one cannot shift the
// position of the others.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <unordered_map>

#include "standins/sheet/cell_address.h"

namespace gw::sheet::xlsx {

class SheetRows {
 public:
  explicit SheetRows(pugi::xml_node sheetData);

  pugi::xml_node find(std::int32_t row) const;
  // The row, added in order when missing.
  pugi::xml_node obtain(std::int32_t row);
  // Removes a row that holds no cells and says nothing but its number.
  void dropIfBare(std::int32_t row);

  pugi::xml_node findCell(CellRef ref);
  // The cell, added in order when missing.
  pugi::xml_node obtainCell(CellRef ref);
  void removeCell(CellRef ref);

  pugi::xml_node sheetData() const { return data_; }

 private:
  std::map<std::int32_t, pugi::xml_node>& cellsOf(std::int32_t row, pugi::xml_node node);

  pugi::xml_node data_;
  std::map<std::int32_t, pugi::xml_node> rows_;
  std::unordered_map<std::int32_t, std::map<std::int32_t, pugi::xml_node>> cells_;
};

}  // namespace gw::sheet::xlsx
