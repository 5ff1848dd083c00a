/*
 * Turns one entity into EntityGraphics. build() looks up the entity's layer, returns nothing for a
 * hidden one, works out the colour, and hands lines and polylines to addPolyline, texts and MTEXTs
 * to the text layout object text_, and entities of other kinds to addOther through shapeOf. Layer
 * and style tables are kept in tables_ and rebuilt by refreshTables only when the number of LAYER
 * and STYLE records changes, so the view can call it before any build at little cost.
 */
#include "programs/cad/scene_builder.h"

#include <QLineF>
#include <cmath>
#include <numbers>

#include "platform/cad_palette.h"
#include "programs/cad/core/other_shapes.h"
#include "programs/cad/core/text_look.h"

namespace gw::programs::cad {

namespace {

namespace dxf = gw::cad::dxf;

// The colour number used when the entity's own number has no palette colour.
constexpr int kWhite = 7;

std::size_t tableRecordCount(const dxf::Document& document) {
  // A missing table counts as zero; this sum is all that refreshTables compares.
  std::size_t n = 0;
  if (const dxf::Tables* tables = document.tables())
    for (const char* name : {"LAYER", "STYLE"})
      if (const dxf::Table* t = tables->find(name)) n += t->records.size();
  return n;
}

QPointF at(const gw::cad::Point3& p) {
  return {p.x, p.y};
}

// A segment from a to b, sa wide at a and sb wide at b, as a filled quadrilateral.
QPainterPath widened(QPointF a, QPointF b, double sa, double sb) {
  QLineF line(a, b);
  QPainterPath area;
  if (line.length() == 0.0) return area;
  // normal is the unit vector to the left of a→b, and half of each width is set on each side.
  // Example: a (0,0), b (10,0), sa 2, sb 4 gives corners (0,1), (10,2), (10,−2), (0,−1).
  const QPointF normal = QPointF(-line.dy(), line.dx()) / line.length();
  area.moveTo(a + normal * sa / 2.0);
  area.lineTo(b + normal * sb / 2.0);
  area.lineTo(b - normal * sb / 2.0);
  area.lineTo(a - normal * sa / 2.0);
  area.closeSubpath();
  return area;
}

}  // namespace

SceneBuilder::SceneBuilder(const OpenDrawing& drawing, FontBook& fonts)
    : drawing_(drawing), fonts_(fonts), text_(fonts) {
  // Tables are read at once so that build can be called straight away; text_ lays out with the
  // same FontBook as the builder.
  refreshTables();
}

void SceneBuilder::refreshTables() {
  const dxf::Document& document = drawing_.file().headerAndTables();
  const std::size_t records = tableRecordCount(document);
  if (records == tableRecords_) return;
  tables_ = DrawingTables(document);
  tableRecords_ = records;
}

QColor SceneBuilder::colourOf(const gw::cad::Entity& entity, const LayerLook& layer) const {
  int number = entity.color;
  // A ByLayer entity takes its layer's colour number.
  if (number == gw::cad::kColorByLayer) number = layer.colour;
  std::optional<RgbColour> rgb = cadIndexColour(number);
  if (!rgb) rgb = cadIndexColour(kWhite);
  return QColor(rgb->red, rgb->green, rgb->blue);
}

void SceneBuilder::addPolyline(const gw::cad::Entity& e, const QColor& colour,
                               EntityGraphics& out) const {
  const std::size_t segments = e.segmentCount();
  if (e.vertices.empty()) return;
  // Widths are constant when each of the first segmentCount() vertices has equal start and end
  // widths, both equal to the first vertex's start width.
  bool constant = true;
  for (std::size_t i = 0; i < segments; ++i) {
    const gw::cad::Vertex& v = e.vertices[i];
    constant = constant && v.startWidth == v.endWidth && v.startWidth == e.vertices[0].startWidth;
  }
  // A constant width is one path with a pen of that width (0 for one pixel), and its bounds are
  // grown by half the width on each side.
  if (constant) {
    QPainterPath path;
    path.moveTo(at(e.vertices[0].at));
    for (std::size_t i = 1; i < e.vertices.size(); ++i) path.lineTo(at(e.vertices[i].at));
    if (e.closed && e.vertices.size() > 2) path.closeSubpath();
    // With no segments the width is 0.
    const double width = segments > 0 ? std::abs(e.vertices[0].startWidth) : 0.0;
    out.strokes.push_back({path, width, colour});
    out.bounds |= path.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2);
    return;
  }
  // Otherwise each segment stands alone: a hairline when both of its widths are 0, a filled
  // tapered quadrilateral when not; the modulo wraps a segment that starts at the last vertex back
  // to the first.
  for (std::size_t i = 0; i < segments; ++i) {
    const gw::cad::Vertex& v = e.vertices[i];
    const QPointF a = at(v.at);
    const QPointF b = at(e.vertices[(i + 1) % e.vertices.size()].at);
    if (v.startWidth == 0.0 && v.endWidth == 0.0) {
      QPainterPath path;
      path.moveTo(a);
      path.lineTo(b);
      out.strokes.push_back({path, 0.0, colour});
      out.bounds |= path.boundingRect();
    } else {
      // Negative widths are taken by their size.
      QPainterPath area = widened(a, b, std::abs(v.startWidth), std::abs(v.endWidth));
      out.fills.push_back({area, colour});
      out.bounds |= area.boundingRect();
    }
  }
}

void SceneBuilder::addOther(const dxf::Record& record, const QColor& colour,
                            EntityGraphics& out) const {
  std::optional<OtherShape> shape = shapeOf(record);
  if (!shape) return;
  for (const ArcShape& arc : shape->arcs) {
    const QRectF box(arc.centre.x - arc.radius, arc.centre.y - arc.radius, 2 * arc.radius,
                     2 * arc.radius);
    QPainterPath path;
    // Qt's angles run counter-clockwise on a y-down page; the drawing's y points up, so the
    // arc is drawn mirrored: start at -start, sweep -sweep.
    path.arcMoveTo(box, -arc.startDegrees);
    path.arcTo(box, -arc.startDegrees, -arc.sweepDegrees);
    out.strokes.push_back({path, 0.0, colour});
    out.bounds |= path.boundingRect();
  }
  for (const EllipseShape& e : shape->ellipses) {
    // The unit circle's arc carried onto the ellipse by its axes.
    const QTransform axes(e.majorAxis.x, e.majorAxis.y, e.minorAxis.x, e.minorAxis.y, e.centre.x,
                          e.centre.y);
    QPainterPath unit;
    // One step per π/64 of the parameter, at least 8. Example: a full ellipse from 0 to 2π takes
    // 128 steps.
    const int steps =
        std::max(8, static_cast<int>(std::ceil((e.end - e.start) / (std::numbers::pi / 64))));
    for (int k = 0; k <= steps; ++k) {
      const double t = e.start + (e.end - e.start) * k / steps;
      const QPointF p(std::cos(t), std::sin(t));
      if (k == 0)
        unit.moveTo(p);
      else
        unit.lineTo(p);
    }
    // A unit-circle point p maps to centre + cos t·majorAxis + sin t·minorAxis.
    QPainterPath path = axes.map(unit);
    out.strokes.push_back({path, 0.0, colour});
    out.bounds |= path.boundingRect();
  }
  for (const OutlineShape& o : shape->outlines) {
    QPainterPath path;
    path.moveTo(at(o.points.front()));
    for (std::size_t i = 1; i < o.points.size(); ++i) path.lineTo(at(o.points[i]));
    if (o.closed) path.closeSubpath();
    // Filled outlines become fills and the rest strokes; both widen the bounds alike.
    if (o.filled)
      out.fills.push_back({path, colour});
    else
      out.strokes.push_back({path, 0.0, colour});
    out.bounds |= path.boundingRect();
  }
  for (const gw::cad::Point3& p : shape->dots) {
    out.dots.push_back({at(p), colour});
    out.bounds |= QRectF(at(p), QSizeF(0, 0));
  }
}

EntityGraphics SceneBuilder::build(gw::cad::EntityId id) {
  EntityGraphics out;
  const gw::cad::Entity& e = drawing_.application()->drawing().entity(id);
  const LayerLook layer = tables_.layer(e.layer);
  // An entity on a hidden layer gives empty graphics, which the view passes over.
  if (!layer.visible) return out;
  const QColor colour = colourOf(e, layer);
  // The file record may be null; texts then use a default TextLook, and entities of other kinds
  // draw nothing.
  const dxf::Entity* record = drawing_.file().fileEntity(id);
  switch (e.kind) {
    case gw::cad::EntityKind::Polyline:
    case gw::cad::EntityKind::LightweightPolyline:
    case gw::cad::EntityKind::Line:
      addPolyline(e, colour, out);
      break;
    case gw::cad::EntityKind::Text:
    case gw::cad::EntityKind::MText: {
      const bool mtext = e.kind == gw::cad::EntityKind::MText;
      const TextLook look =
          record ? textLookOf(drawing_.file().headerAndTables(), record->main, mtext) : TextLook{};
      const StyleLook& style = tables_.style(look.style);
      if (mtext)
        text_.layOutMText(e.text, look, style, colour, out);
      else
        text_.layOutText(e.text, look, style, colour, out);
      break;
    }
    case gw::cad::EntityKind::Other:
      if (record) addOther(record->main, colour, out);
      break;
  }
  return out;
}

}  // namespace gw::programs::cad
