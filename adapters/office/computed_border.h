// Borders(index) of a LibreOffice range as the desktop spreadsheet reports it: line style,
// weight, colour index and colour computed from the lines the office stores for each cell (its
// own answers read every edge as a line, and for several cells one cell's line), for the range's
// outer edges, every cell's diagonals and the lines inside it (xlInsideVertical and
// xlInsideHorizontal). A side of a cell without a line of its own shows the line its shown
// neighbour across it holds there, as the spreadsheet shows one line where two cells meet (the
// office keeps it with either cell). A property that differs along the line reads Null (Empty),
// as it does for a range with no inside line of the kind asked. Writes, and every other member,
// go to the office's own border object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dispatch.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// Borders(index) of `range`, for index 5..12; nullptr for any other index (the office's own
// answer then stands).
ObjectRef computedBorder(std::shared_ptr<gw::uno::UnoObject> range, std::int32_t index);

}  // namespace gw::adapters::office
