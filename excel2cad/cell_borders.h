// A cell's six borders: line styles always, weight classes and colours when their options are on.
#pragma once

#include <array>
#include <cstdint>

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Border weight to the class that picks the drawn width: xlThin 0, xlMedium 1, xlThick 2;
// any other weight (xlHairline among them) draws as thin.
std::int32_t BorderWeightClass(std::int32_t weight);

// Reads the six borders of `cell` in border-index order: every LineStyle, then with the
// thickness option every Weight, then with the colour option every ColorIndex (a negative
// index, automatic or none, becomes acByLayer).
std::array<TCellBorder, 6> ReadCellBorders(const Variant& cell, bool thicknessOption,
                                           bool colourOption);

}  // namespace gw::excel2cad
