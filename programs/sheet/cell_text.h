// A cell's text as the grid draws it: its runs in their fonts (a superscript or subscript run
// smaller and raised or lowered), broken into lines when the cell wraps, placed by the cell's
// alignment in its rectangle, a number too wide for its column shown as "#" across it.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "programs/sheet/core/cell_look.h"
#include "standins/sheet/worksheet.h"

namespace gw::programs::sheet {

// One stretch of text in one font, standing on a baseline.
struct PlacedRun {
  QString text;
  QFont font;
  QPointF origin;  // the start of its baseline
  double width = 0.0;
  int underline = 0;  // 0 none, 1 single, 2 double
  gw::sheet::VerticalPosition position = gw::sheet::VerticalPosition::Baseline;
};

// The font of a sheet font at a zoom (96 pixels an inch): a superscript or subscript run
// takes kScriptScale of the size.
QFont qtFont(const gw::sheet::Font& font, double zoom);
inline constexpr double kScriptScale = 2.0 / 3.0;

// Pixels the cell's displayed text needs on one line.
int textWidthPx(const gw::sheet::Worksheet& sheet, const gw::sheet::Cell& cell,
                gw::sheet::CellRef ref, double zoom);

// The runs of the cell's text placed in `cellRect` (the cell or merged area), as far as they
// reach into `shown` (what the view shows of the text, in the same pixels): a text far longer
// than its cell costs no more than what can be seen of it. A text wholly inside `shown` is
// placed whole.
std::vector<PlacedRun> placeCellText(const gw::sheet::Worksheet& sheet, gw::sheet::CellRef ref,
                                     const QRect& cellRect, const TextPlacement& placement,
                                     double zoom, const QRect& shown);

}  // namespace gw::programs::sheet
