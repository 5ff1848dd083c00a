/*
 * Converts between a TEXT's baseline start and its alignment point by one offset. The offset comes
 * from height, width factor and textAdvance of the contents, and is then turned by the rotation in
 * radians. alignmentPointOf adds the offset and baselineStartOf subtracts it, so for the same
 * props and justification they undo each other.
 */
#include "standins/cad/file/text_alignment.h"

#include <cmath>

#include "standins/cad/text_extents.h"

namespace gw::cad::file {

namespace {

// From the start of the baseline to the alignment point, in the text's own direction.
Point3 offsetOf(const TextProps& t, TextJustification j) {
  // Example: height 2, width factor 1, advance 3 give width 6. Centre (72 = 1) with middle (73 =
  // 2) gives (3, 1) before rotation. 72 = 4 on the baseline is raised by half the height too.
  const double width = t.height * t.widthFactor * textAdvance(t.contents);
  double dx = 0.0;
  if (j.horizontal == 1 || j.horizontal == 4) dx = width / 2.0;
  if (j.horizontal == 2) dx = width;
  double dy = 0.0;
  if (j.vertical == 2 || (j.horizontal == 4 && j.vertical == 0)) dy = t.height / 2.0;
  if (j.vertical == 3) dy = t.height;
  const double c = std::cos(t.rotation);
  const double s = std::sin(t.rotation);
  return {dx * c - dy * s, dx * s + dy * c, 0.0};
}

}  // namespace

// Aligned and fitted texts keep their first point. Left on the baseline (0, 0) needs no alignment
// point.
bool TextJustification::byAlignmentPoint() const {
  if (spansTwoPoints()) return false;
  return horizontal != 0 || vertical != 0;
}

Point3 alignmentPointOf(const TextProps& text, TextJustification justification) {
  Point3 d = offsetOf(text, justification);
  return {text.insertion.x + d.x, text.insertion.y + d.y, text.insertion.z};
}

Point3 baselineStartOf(const TextProps& text, TextJustification justification,
                       Point3 alignmentPoint) {
  Point3 d = offsetOf(text, justification);
  return {alignmentPoint.x - d.x, alignmentPoint.y - d.y, alignmentPoint.z};
}

}  // namespace gw::cad::file
