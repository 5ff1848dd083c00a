// How a cell's line styles, colours and alignment look on the screen, without Qt: a border
// line's width, dash pattern and colour, and where a cell's text stands.
#pragma once

#include <cstdint>
#include <vector>

#include "standins/sheet/border.h"
#include "standins/sheet/cell.h"

namespace gw::programs::sheet {

// A border line as drawn at zoom 1. Weights: hairline and thin 1 pixel (a hairline in fine
// dots), medium 2, thick 3; a double line is two 1-pixel lines 3 pixels apart, whatever its
// weight. Dashes are lengths of dash, gap, dash, ... in pixels; none for a solid line.
struct BorderStroke {
  int widthPx = 1;
  bool doubled = false;
  std::vector<int> dashes;
  std::uint32_t rgb = 0x000000;

  bool operator==(const BorderStroke&) const = default;
};

BorderStroke strokeOf(const gw::sheet::Border& border);
// How heavy a line looks, to pick one of two lines on a shared edge: none 0, hairline 1,
// thin 2, medium 3, thick and double 4.
int heaviness(const gw::sheet::Border& border);

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };

struct TextPlacement {
  Horizontal horizontal = Horizontal::Left;
  Vertical vertical = Vertical::Bottom;
  bool wrap = false;
  // The text may spread over empty neighbours when it is wider than its cell: texts that
  // neither wrap nor fill, outside merged areas.
  bool mayOverflow = false;
  // A number too wide for its column shows as "#" across it.
  bool isNumber = false;
};

// General alignment puts numbers right, booleans and errors in the middle and texts left;
// justified and distributed texts wrap; filled texts and those centred across a selection are
// drawn left and centred.
TextPlacement placementOf(const gw::sheet::Cell& cell, bool merged);

}  // namespace gw::programs::sheet
