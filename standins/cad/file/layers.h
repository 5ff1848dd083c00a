// Layers that entities are put on exist in the drawing's LAYER table.
#pragma once

#include <string_view>

#include "standins/cad/dxf/document.h"

namespace gw::cad::file {

// Throws AutomationError for a layer name the CAD program refuses (empty, or with
// < > / \ " : ; ? * | = ` or a control character such as a line break) and for one the
// drawing's code page cannot hold, which readers would take for a name with backslashes.
void checkLayerName(const dxf::Document& document, std::u16string_view name);

// Adds a layer of that name, made like layer "0", when the LAYER table has none (names are
// compared as the CAD program compares them, without regard to case). A drawing without a
// LAYER table (possible in R12) is left as it is. Throws as checkLayerName does.
void ensureLayer(dxf::Document& document, std::u16string_view name);

}  // namespace gw::cad::file
