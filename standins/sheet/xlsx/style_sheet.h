// Reading a style sheet (styles.xml) into the cell formats of the model, one per cellXfs
// entry: number format, font, alignment, wrap and borders.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

#include "standins/sheet/cell.h"
#include "standins/sheet/xlsx/colours.h"
#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

// The number-format code of an id: the style sheet's own, else the built-in one, else General.
std::u16string numberFormatCode(const pugi::xml_node& styleSheet, unsigned id);

// The borders a <border> element draws.
CellBorders readBorders(const pugi::xml_node& border, const ColourResolver& colours);

// The cell format of each cellXfs entry (at least one: a style sheet without entries gives the
// default format). A null document gives the default format alone. An entry naming a font,
// border or number format the sheet lacks raises XlsxError.
std::vector<CellFormat> readCellFormats(const pugi::xml_document* styles,
                                        const ColourResolver& colours, const PartContext& where);

}  // namespace gw::sheet::xlsx
