// The drawing the file benchmarks load and save: a table as a large conversion leaves it.
#pragma once

#include <string>

#include "standins/cad/dxf/document.h"

namespace gw::bench {

// Per group of four entities the two bordered edges of a cell (polylines of two vertices with
// widths), a TEXT with Chinese in `textStyle` and an MTEXT; all in the new-drawing template.
cad::dxf::Document tableDrawing(int entities, const std::u16string& textStyle);

}  // namespace gw::bench
