// A cell's text as an MTEXT entity in model space.
#pragma once

#include <string>

#include "excel2cad/text_anchor.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// AddMText at the anchor with its box width; then the attachment point; then the insertion
// point (the CAD program has moved it for the attachment) is set again: a text on one line gets
// the anchor's point, a wrapping text the anchor's y with the x read back; then the height. The
// text entity is not redrawn on its own.
Variant AddCellMText(const Variant& modelSpace, const TTextAnchor& anchor,
                     const std::u16string& text);

}  // namespace gw::excel2cad
