// A cell's six borders: line styles always, weight classes and colours when their options are on.
#pragma once

#include <cstdint>
#include <optional>

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Border weight to the class that picks the drawn width: xlThin 0, xlMedium 1, xlThick 2;
// any other weight (xlHairline among them) draws as thin.
std::int32_t BorderWeightClass(std::int32_t weight);

// The CAD colour number that looks like a border's Color (the spreadsheet's 0xBBGGRR: red in the
// low byte): the nearest entry of the CAD palette, black and white as the foreground colour 7.
// Raises ConversionError for a value that is no such colour.
std::int32_t BorderCadColour(std::int32_t color);

// Line `index` of one cell: its LineStyle and, for a line that is drawn, with the thickness
// option its Weight, with the colour option its ColorIndex and, unless that is negative
// (automatic, drawn acByLayer), its Color. A side without a line keeps no weight or colour.
TCellBorder ReadCellBorder(const Variant& cell, std::int32_t index, bool thicknessOption,
                           bool colourOption);

// Line `index` of a range of several cells read as one, as ReadCellBorder reads a cell's;
// nothing when the cells differ in any of what is read (the range answers Null) or the range
// cannot say.
std::optional<TCellBorder> ReadSharedBorder(const Variant& range, std::int32_t index,
                                            bool thicknessOption, bool colourOption);

}  // namespace gw::excel2cad
