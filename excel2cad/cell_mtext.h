// A cell's text as an MTEXT entity in model space.
#pragma once

#include <string>

#include "excel2cad/text_anchor.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// AddMText at the anchor with its box width; then the attachment point; then the insertion
// point read back (the CAD program has moved it for the attachment) gets the anchor's y (and
// x, for a text on one line) and is written again; then the height. The text entity is not redrawn
// on its own.
Variant AddCellMText(const Variant& modelSpace, const TTextAnchor& anchor,
                     const std::u16string& text);

}  // namespace gw::excel2cad
