// An MTEXT as the TEXT entities a CAD program saves it as in a file without MTEXT (R12): its
// lines laid out as the text-extent model lays them out (mtext_layout.h: wrapped at the
// reference width when it is greater than 0, a paragraph per \P), each line where the model
// puts it (the frame placed by the attachment point about the insertion point, lines 5/3 of the
// height times the line spacing apart, turned by the rotation) and aligned left, centred or
// right by the attachment point's column.
//
// A line's characters of one height and width factor make one TEXT, underlined and overlined
// runs in it switched on and off with %%u and %%o. A stack (the superscripts and subscripts of
// \S) is a TEXT per part at 0.7 of its run's height (the run's height as \H gives it): the
// upper part raised, the lower part lowered about the middle of the run, at the x where the
// stack stands in its line. A run lower than its line (\H) stands as \A says. Other codes show
// nothing. A line, part or run of spaces only makes no TEXT.
#pragma once

#include <string>
#include <vector>

#include "standins/cad/entity.h"

namespace gw::cad::file {

enum class TextAlign { Left = 0, Centre = 1, Right = 2 };  // as TEXT's group 72

struct MTextPiece {
  std::u16string contents;  // the TEXT string
  Point3 start;             // the start of its baseline, as the extent model measures it
  TextAlign align = TextAlign::Left;
  Point3 alignmentPoint;  // left: the start; centre: the baseline's middle; right: its end
  double height = 0.0;
  double widthFactor = 1.0;
  double rotation = 0.0;  // radians, the MTEXT's
};

// The TEXT entities of `mtext` (an MTEXT's properties), in the order of its lines, left to
// right in each.
std::vector<MTextPiece> mtextAsTexts(const TextProps& mtext);

}  // namespace gw::cad::file
