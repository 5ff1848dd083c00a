// A font as a style sheet's <font> or a text run's <rPr> holds it.
#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "standins/sheet/font.h"

namespace gw::sheet::xlsx {

// The font a <font> or <rPr> element describes. Bold, italic, underline and vertical
// position are off unless stated; the face and size, when not stated, are those of `base`.
Font readFont(const pugi::xml_node& node, const Font& base);

// Puts the font's face, size, bold, italic, underline and vertical position into a <font>
// (face element "name") or an <rPr> ("rFont"), keeping the element's other children (colour,
// family, strike-through, ...). A new face drops "scheme", which would show the theme's face
// in its place.
void writeFont(pugi::xml_node node, const Font& font, std::string_view faceElement);

}  // namespace gw::sheet::xlsx
