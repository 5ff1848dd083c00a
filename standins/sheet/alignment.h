// Horizontal and vertical alignment codes of a cell, as automation reads and writes them (the
// published xl constants of platform/excel_constants.h).
#pragma once

#include "platform/excel_constants.h"

namespace gw::sheet {

bool isHorizontalAlignment(int code);
bool isVerticalAlignment(int code);

}  // namespace gw::sheet
