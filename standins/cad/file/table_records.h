// New records of the drawing's LAYER and STYLE tables, made after a record the drawing or the
// new-drawing template already has.
#pragma once

#include <string_view>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/dxf/sections.h"

namespace gw::cad::file {

// The table of that name; nullptr when the drawing has none.
dxf::Table* findTable(dxf::Document& document, std::string_view tableName);

// Appends a record named `name` (bytes in the file's encoding) to `table`, with the own tags
// of `pattern` but a new handle and the table as owner. Application groups, extended data and
// references to the pattern's extension dictionary are left out; so are owners and subclass
// markers in a drawing that has none (R12). Keeps the table's record count (70) right.
const dxf::Record& addTableRecord(dxf::Document& document, dxf::Table& table,
                                  const dxf::Record& pattern, std::string_view name);

}  // namespace gw::cad::file
