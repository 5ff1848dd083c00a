// Our own minimal parts for what a file does not have yet: the package of a new workbook
// (content types, relationships, workbook, style sheet, shared strings, no sheets yet), a
// style sheet for a package without one, and an empty worksheet.
#pragma once

#include <pugixml.hpp>

#include <string>

#include "standins/sheet/font.h"
#include "standins/sheet/xlsx/file_state.h"

namespace gw::sheet::xlsx {

// The package bytes of a workbook without sheets whose default font is `font`, and what it
// holds. Saving adds the model's sheets to it.
struct NewWorkbook {
  std::string bytes;
  WorkbookState state;
};
NewWorkbook newWorkbookPackage(const Font& font);

// A style sheet with one font, the two fills every style sheet starts with, one empty
// border and one cell format.
void writeMinimalStyles(pugi::xml_document& doc, const Font& font);
// A shared-string table without strings.
void writeEmptySharedStrings(pugi::xml_document& doc);
// A worksheet without cells.
void writeEmptyWorksheet(pugi::xml_document& doc);

}  // namespace gw::sheet::xlsx
