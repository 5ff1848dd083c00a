// TEXT justification. The drawing keeps a TEXT's insertion point at the start of its
// baseline; a justified TEXT is placed in the file by its alignment point (11/21), which
// stands at the left, centre or right (72) and baseline, bottom, middle or top (73) of the
// text as the text-extent model measures it. Aligned and fitted texts (72 = 3, 5) run from
// the first point to the alignment point and keep their first point.
#pragma once

#include <cstdint>

#include "standins/cad/entity.h"

namespace gw::cad::file {

struct TextJustification {
  std::int64_t horizontal = 0;  // 72: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
  std::int64_t vertical = 0;    // 73: 0 baseline, 1 bottom, 2 middle, 3 top

  // Whether the alignment point, not the first point, places the text.
  bool byAlignmentPoint() const;
  // Aligned and fitted texts: the two points span the text.
  bool spansTwoPoints() const { return horizontal == 3 || horizontal == 5; }
};

// The alignment point of a text whose baseline starts at text.insertion.
Point3 alignmentPointOf(const TextProps& text, TextJustification justification);
// The start of the baseline of a text placed at `alignmentPoint`.
Point3 baselineStartOf(const TextProps& text, TextJustification justification,
                       Point3 alignmentPoint);

}  // namespace gw::cad::file
