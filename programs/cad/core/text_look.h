// What a drawing file says about a text beyond the drawing's own model: its style, and for
// TEXT its justification (72/73 with the alignment point 11), slant (51) and mirroring (71);
// for MTEXT its rotation (the direction 11/21, else 50 in degrees).
#pragma once

#include <optional>
#include <string>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/geometry.h"

namespace gw::programs::cad {

struct TextLook {
  std::u16string style;  // empty: Standard
  int horizontal = 0;    // TEXT 72: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
  int vertical = 0;      // TEXT 73: 0 baseline, 1 bottom, 2 middle, 3 top
  std::optional<gw::cad::Point3> alignmentPoint;
  std::optional<double> obliqueDegrees;  // nothing: the style's
  bool backward = false;
  bool upsideDown = false;
  double mtextRotation = 0.0;  // radians
};

// `record` is the text's main record (for an R12 MTEXT, its first TEXT line).
TextLook textLookOf(const gw::cad::dxf::Document& document, const gw::cad::dxf::Record& record,
                    bool mtext);

}  // namespace gw::programs::cad
