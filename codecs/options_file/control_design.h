// The option controls as the options file stores them: the window's table of option controls
// (automation/option_controls.h) with, for each control, the layout of its record, and the values
// every record with a font of its own stores alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "automation/option_controls.h"
#include "codecs/options_file/properties.h"

namespace gw::options_file {

using automation::ControlDesign;
using automation::ControlKind;

// The fixed font of every option control with a font of its own: 12 pixels, bold, GB2312.
inline constexpr std::int32_t kFontHeight = -12;
inline constexpr std::string_view kFontName = "宋体";
// RGSizeZoomMode's background, RGB (230, 230, 230).
inline constexpr std::int32_t kRadioGroupColour = 15132390;

// Which properties the control's record stores: by its kind and whether it has a font of its
// own. Raises std::logic_error for a control the file has no record layout for.
Layout layoutOf(const ControlDesign& design);

// The design of the control named `name` (without regard to letter case); raises
// std::invalid_argument naming it when the window has no such option control.
const ControlDesign& designNamed(std::string_view name);

}  // namespace gw::options_file
