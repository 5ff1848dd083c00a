// The text-extent model: where TEXT and MTEXT stand, without font metrics.
//
// Every character advances 1.0 * h when it is CJK or full-width and 0.7 * h otherwise,
// times the width factor (h = text height).
//
// TEXT: width = h * widthFactor * sum of advances; the box runs from the insertion point
// along the baseline and from the baseline up to baseline + h. A rotated TEXT turns that box
// about the insertion point and answers the axis-aligned box around it. An aligned or fitted
// TEXT runs from its insertion point to its second point instead, h high at right angles to
// that line.
//
// MTEXT: the string is read with its inline codes (see mtext_glyphs.h) and laid out in lines
// (mtext_layout.h); actual width Wa = the widest line, actual height
// Ha = h + (n - 1) * 5/3 * h * line spacing for n lines. The attachment point ap (1..9)
// gives column c = (ap - 1) mod 3 and row r = (ap - 1) div 3 of the insertion point on the
// frame, whose width W is the reference width when it is greater than 0, else Wa:
//   frame top-left TL = (x - c * W/2, y + r * Ha/2)
//   box: xmin = TL.x + c * (W - Wa)/2, xmax = xmin + Wa, ymax = TL.y, ymin = TL.y - Ha.
// A rotated MTEXT turns that box about the insertion point and answers the axis-aligned box
// around it.
// Changing the attachment point keeps the frame where it is and moves the insertion point
// to the new attachment position: (TL.x + c' * W/2, TL.y - r' * Ha/2). (Release 14 kept the
// insertion point and moved the text instead; the MTEXT object does so for that version.)
#pragma once

#include "standins/cad/entity.h"
#include "standins/cad/geometry.h"

namespace gw::cad {

// The sum of the advances of the characters a TEXT string shows (its %% codes read), in units
// of the height.
double textAdvance(std::u16string_view text);

Box textBox(const TextProps& text);
Box mtextBox(const TextProps& text);

// The insertion point that keeps an MTEXT's frame in place under `newAttachment` (1..9).
Point3 insertionForAttachment(const TextProps& text, int newAttachment);

}  // namespace gw::cad
