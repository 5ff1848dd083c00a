// What the view draws of one entity, in drawing coordinates (x right, y up): strokes, filled
// areas, texts and points. The view keeps these per entity and only paints them, so a test
// can look at what is shown without reading pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

namespace gw::programs::cad {

// A line or curve; `width` in drawing units, 0 for one pixel whatever the zoom.
struct Stroke {
  QPainterPath path;
  double width = 0.0;
  QColor colour;
};

struct Fill {
  QPainterPath area;
  QColor colour;
};

// Characters in one face, placed in the drawing.
struct PlacedText {
  QString text;
  QFont font;          // at the reference size
  QTransform toWorld;  // from the font's pixels (y down, baseline at 0) to drawing units
  QColor colour;
  // In drawing units: the start of the baseline, the height of the text (its capitals), and
  // how far it runs along the baseline.
  QPointF origin;
  double height = 0.0;
  double advance = 0.0;
  bool underline = false;
  // How far it runs in the font's pixels, and where its ink may reach in drawing units: a
  // paint passes over the pieces of a long text that lie outside the view.
  double advancePx = 0.0;
  QRectF bounds;
};

// A POINT entity: one dot whatever the zoom.
struct Dot {
  QPointF at;
  QColor colour;
};

struct EntityGraphics {
  std::vector<Stroke> strokes;
  std::vector<Fill> fills;
  std::vector<PlacedText> texts;
  std::vector<Dot> dots;
  QRectF bounds;  // of all the above; empty when nothing is drawn

  bool empty() const { return strokes.empty() && fills.empty() && texts.empty() && dots.empty(); }
};

}  // namespace gw::programs::cad
