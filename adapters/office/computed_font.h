// The Font of a LibreOffice range, over every character of its cells, and Characters(Start,
// Length) of its first cell with the Font of those characters: Size, Superscript, Subscript and
// Underline computed over every character covered from what the office stores for the cells and
// their runs of text, Null (Empty) when they differ. The office's own answers read a cell's
// format only, not its runs, and count only one height of raised text as superscript. Count and
// Text of the characters come from the cell's text; every other member, and every write, goes to
// the office's own objects.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dispatch.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// Characters(Start, Length) of a range's first cell: 1-based, a negative length to the end.
struct Span {
  std::int32_t start = 1;
  std::int32_t length = -1;
};

// Font of every character of every cell of `range`.
ObjectRef computedFont(std::shared_ptr<gw::uno::UnoObject> range);

// Characters(span.start, span.length) of the range's first cell.
ObjectRef computedCharacters(std::shared_ptr<gw::uno::UnoObject> range, Span span);

}  // namespace gw::adapters::office
