// The records of one ACAD→Excel run: the captured texts with their grid placement, and the
// bounding boxes they were captured with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cad2excel/format_runs.h"
#include "platform/variant.h"

namespace gw::cad2excel {

// One captured text. Capture fills Height and Text; the grid reconstruction fills the rest.
// The edge keys are 64-bit: a table near the drawing's origin has keys far beyond 32 bits.
struct TACADTextitem {
  std::int64_t Left = 0;        // grid key of the bounding box's left edge
  std::int64_t Bottom = 0;      // grid key of the bottom edge
  std::int64_t Right = 0;       // grid key of the right edge
  std::int64_t Top = 0;         // grid key of the top edge
  std::int32_t Col = 0;         // table column, 1 = leftmost
  std::int32_t Row = 0;         // table row, 1 = lowest in the drawing
  double Height = 0.0;          // text height in drawing units, as the CAD program reports it
  double RowGap = 0.0;          // free space below the text in reference heights, at least 1
  std::u16string Text;          // the cell text, run markers included
  std::vector<FormatRun> Runs;  // runs the text's format codes make, 1-based in Text

  bool operator==(const TACADTextitem&) const = default;
};

using TACADTexts = std::vector<TACADTextitem>;

// The bounding box of one captured text, lower-left then upper-right corner, drawing units.
struct TACADPointItem {
  double MinX = 0.0;
  double MinY = 0.0;
  double MinZ = 0.0;
  double MaxX = 0.0;
  double MaxY = 0.0;
  double MaxZ = 0.0;

  bool operator==(const TACADPointItem&) const = default;
};

// Parallel to TACADTexts: entry i is the box of text i.
using TACADPoints = std::vector<TACADPointItem>;

// What capture hands to the grid reconstruction: the texts, their boxes and the smallest
// MinX and MinY over all of them (1e300 while nothing is captured). When asked, capture also
// keeps the entities the texts were read from (parallel to `texts`), so that a later read of
// theirs needs no second walk through the selection set.
struct TextCapture {
  static constexpr double kNoMinimum = 1e300;

  TACADTexts texts;
  TACADPoints points;
  std::vector<Variant> entities;
  double minX = kNoMinimum;
  double minY = kNoMinimum;
};

}  // namespace gw::cad2excel
