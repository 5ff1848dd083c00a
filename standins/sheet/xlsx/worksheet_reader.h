// Reading a worksheet part into the model's sheet: cells of every type, column widths and row
// heights (with their defaults), merged areas and the saved selection.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "standins/sheet/worksheet.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/rich_text_xml.h"
#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

struct SheetInputs {
  const std::vector<CellFormat>& cellFormats;
  const std::vector<StoredText>& sharedStrings;
  bool date1904 = false;
  // The bytes the cells' texts may take in all (UTF-16), and what those read so far take.
  std::uint64_t cellTextLimit = std::uint64_t{1} << 29;
  std::uint64_t* cellTextBytes = nullptr;
};

// Fills `sheet` (new and empty) from the part and records what the file holds of it in
// `state`. Damage (a reference beyond XFD1048576, an index naming no style or string, a value
// that does not read as its type) raises XlsxError naming the part. What the spreadsheet
// program would repair on opening is repaired the same way (a merged area overlapping an
// earlier one is left out), and the returned notes, one a line, tell the user so.
std::vector<std::string> readWorksheet(const pugi::xml_document& doc, Worksheet& sheet,
                                       const SheetInputs& inputs, const PartContext& where,
                                       SheetState& state);

}  // namespace gw::sheet::xlsx
