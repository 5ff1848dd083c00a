// A cell's six borders: line styles always, weight classes and colours when their options are on.
#pragma once

#include <array>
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

// Reads the six borders of `cell` in border-index order: every LineStyle, then with the
// thickness option every Weight, then with the colour option each line's ColorIndex and, unless
// that is negative (automatic or none, drawn acByLayer), its Color.
std::array<TCellBorder, 6> ReadCellBorders(const Variant& cell, bool thicknessOption,
                                           bool colourOption);

// Line `index` of one cell, read as ReadCellBorders reads each of its lines.
TCellBorder ReadCellBorder(const Variant& cell, std::int32_t index, bool thicknessOption,
                           bool colourOption);

// Line `index` of a range of several cells read as one: its LineStyle, with the thickness
// option its Weight, with the colour option its ColorIndex and Color; nothing when the cells
// differ in any of them (the range answers Null) or the range cannot say.
std::optional<TCellBorder> ReadSharedBorder(const Variant& range, std::int32_t index,
                                            bool thicknessOption, bool colourOption);

}  // namespace gw::excel2cad
