// Option texts of the window turned into numbers at the moment a conversion reads them.
#pragma once

#include <cstdint>
#include <string_view>

#include "automation/window_port.h"

namespace gw::automation {

// The text of `control` as a floating-point number ("." as separator, blanks around it
// allowed). Raises ConversionError naming the control when the text is no number.
double numberOption(const WindowPort& port, std::string_view control);
// The text of `control` as a whole number. Raises ConversionError when it is none.
std::int32_t integerOption(const WindowPort& port, std::string_view control);

}  // namespace gw::automation
