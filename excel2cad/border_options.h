// How a run draws borders: its snapshot of the border options, taken before the lock.
#pragma once

#include <array>

#include "automation/window_port.h"

namespace gw::excel2cad {

struct TBorderOptions {
  bool Thickness = false;          // CBXBorderThick: widths by weight class
  bool Colour = false;             // CBXBorderColor: colours from the cells' borders
  std::array<double, 3> Widths{};  // EditThin, EditMedium, EditThick, by weight class

  bool operator==(const TBorderOptions&) const = default;
};

// Reads CBXBorderThick, CBXBorderColor and then the three width fields as numbers; a width
// field that holds no number raises, naming the field (the widths are read with either option).
TBorderOptions ReadBorderOptions(const automation::WindowPort& port);

}  // namespace gw::excel2cad
