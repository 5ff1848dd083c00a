// Writing what changed in the model's sheet into its worksheet part: cells (values, texts in
// runs, formats), row heights, column widths, default sizes, merged areas and the selection.
// Everything else in the part stays as it was.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <vector>

#include "standins/sheet/worksheet.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/shared_string_writer.h"
#include "standins/sheet/xlsx/style_writer.h"

namespace gw::sheet::xlsx {

struct SheetWriteContext {
  StyleWriter& styles;
  SharedStringWriter& strings;
  const std::vector<CellFormat>& cellFormats;  // grows as `styles` adds entries
  bool formulasRemoved = false;                // set when a formula was overwritten
};

// What differs between the model's sheet and what the file holds of it.
struct SheetChanges {
  // The cells whose entry changes, by key (row-major): the model's cell, or null for a cell
  // the file lists and the model no longer has.
  std::map<std::uint64_t, const Cell*> cells;
};
// Nothing when the part can stay as it is (its name aside, which the workbook part holds).
std::optional<SheetChanges> sheetChanges(const Worksheet& sheet, const SheetState& state,
                                         const std::vector<CellFormat>& cellFormats);

// Writes the sheet's changes into the part and brings `state` up to date with them.
void writeWorksheet(pugi::xml_document& doc, const Worksheet& sheet, SheetState& state,
                    const SheetChanges& changes, SheetWriteContext& context);

// Marks the sheet's first view as selected or not (the tab of the active sheet is).
void setTabSelected(pugi::xml_document& doc, bool selected);

}  // namespace gw::sheet::xlsx
