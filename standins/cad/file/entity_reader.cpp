/*
 * Turns one DXF entity, its main record and any children, into the drawing's Entity. readEntity
 * reads the handle, layer and colour that every kind shares, then dispatches on the type name.
 * LINE, LWPOLYLINE, 2-D POLYLINE, TEXT and MTEXT get their points and text properties; any other
 * type, 3-D and mesh POLYLINEs included, becomes an Other entity, with an outline when one is
 * found. Values come through RecordValues with defaults for missing tags, sizes that are zero or
 * negative fall back to defaults, and angles in degrees become radians.
 */
#include "standins/cad/file/entity_reader.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/file/other_entities.h"
#include "standins/cad/file/record_values.h"
#include "standins/cad/file/tag_edits.h"
#include "standins/cad/file/text_alignment.h"

namespace gw::cad::file {

namespace {

constexpr int kClosed = 1;
constexpr int kNotTwoDimensional = 8 | 16 | 64;  // 3-D polyline, polygon mesh, polyface mesh

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

std::int16_t colourOf(const RecordValues& v) {
  std::int64_t c = v.integer(62, kColorByLayer);
  // A colour outside 16 bits, e.g. 70000, reads as by layer.
  if (c < std::numeric_limits<std::int16_t>::min() || c > std::numeric_limits<std::int16_t>::max())
    return kColorByLayer;
  return static_cast<std::int16_t>(c);
}

std::string upperHandle(std::string_view handle) {
  std::string out(handle);
  // Upper-cased, so a handle written "2a" reads as "2A".
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void readLine(const RecordValues& v, Entity& out) {
  out.kind = EntityKind::Line;
  out.vertices = {{v.point(10).value_or(Point3{})}, {v.point(11).value_or(Point3{})}};
}

void readLightweightPolyline(const dxf::Record& main, const RecordValues& v, Entity& out) {
  out.kind = EntityKind::LightweightPolyline;
  // Bit 1 of 70 closes it, e.g. 70 = 129 reads as closed.
  out.closed = (v.integer(70, 0) & kClosed) != 0;
  const double elevation = v.number(38, 0.0);
  const double width = v.number(43, 0.0);
  // Tags are taken in file order. Each 10 starts a vertex at the record's elevation with the
  // default width 43, and a 20, 40 or 41 sets the latest vertex (41 its end width); those before
  // the first 10 are dropped. So 10, 20, 40, 10, 20 gives two vertices, the first with its own
  // start width.
  for (std::size_t at : ownPositions(main, {10, 20, 40, 41})) {
    const dxf::Tag& t = main.tags[at];
    if (t.code() == 10) {
      out.vertices.push_back({{v.number(t), 0.0, elevation}, width, width});
    } else if (!out.vertices.empty()) {
      Vertex& last = out.vertices.back();
      (t.code() == 20 ? last.at.y : t.code() == 40 ? last.startWidth : last.endWidth) = v.number(t);
    }
  }
}

void readPolyline(const dxf::Entity& e, const RecordValues& v, std::string_view source,
                  Entity& out) {
  out.kind = EntityKind::Polyline;
  out.closed = (v.integer(70, 0) & kClosed) != 0;
  // A 2-D polyline's vertices lie at its elevation.
  const double elevation = v.number(30, 0.0);
  const double startWidth = v.number(40, 0.0);
  const double endWidth = v.number(41, 0.0);
  for (const dxf::Record& child : e.children) {
    RecordValues cv(child, source);
    Point3 at = cv.point(10).value_or(Point3{});
    at.z = elevation;
    // A vertex without 40 or 41 takes the polyline's default widths.
    out.vertices.push_back({at, cv.number(40, startWidth), cv.number(41, endWidth)});
  }
}

double heightOf(const RecordValues& v, const ReadContext& context) {
  double h = v.number(40, 0.0);
  // A missing, zero or negative 40 gives the height the reader was given.
  return h > 0.0 ? h : context.textHeight;
}

void readText(const ReadContext& context, const dxf::Record& main, const RecordValues& v,
              Entity& out) {
  out.kind = EntityKind::Text;
  TextProps& t = out.text;
  t.contents = dxf::textContents(context.document, main);
  t.insertion = v.point(10).value_or(Point3{});
  t.height = heightOf(v, context);
  double factor = v.number(41, 1.0);
  t.widthFactor = factor > 0.0 ? factor : 1.0;
  t.rotation = radians(v.number(50, 0.0));
  TextJustification j{v.integer(72, 0), v.integer(73, 0)};
  // With an alignment point, the insertion becomes the baseline start worked out from 11; a text
  // spanning two points keeps 11 as its span end; without 11, the 10 point stands.
  if (j.byAlignmentPoint()) {
    if (std::optional<Point3> anchor = v.point(11)) t.insertion = baselineStartOf(t, j, *anchor);
  } else if (j.spansTwoPoints()) {
    t.spanEnd = v.point(11);
  }
}

// An MTEXT's direction: the x-axis direction vector (11/21) when the file gives one, else the
// rotation angle (50), which files hold in degrees as the CAD program reads it.
double mtextRotationOf(const RecordValues& v) {
  if (std::optional<Point3> direction = v.point(11)) {
    // A zero vector falls back to 50; 11 = (0, 1) gives π/2.
    if (direction->x != 0.0 || direction->y != 0.0) return std::atan2(direction->y, direction->x);
  }
  return radians(v.number(50, 0.0));
}

void readMText(const ReadContext& context, const dxf::Record& main, const RecordValues& v,
               Entity& out) {
  out.kind = EntityKind::MText;
  TextProps& t = out.text;
  t.contents = dxf::textContents(context.document, main);
  t.insertion = v.point(10).value_or(Point3{});
  t.height = heightOf(v, context);
  double width = v.number(41, 0.0);
  t.referenceWidth = width > 0.0 ? width : 0.0;
  std::int64_t ap = v.integer(71, 1);
  // An attachment outside 1 to 9 reads as 1, as does a missing 71.
  t.attachment = ap >= 1 && ap <= 9 ? static_cast<int>(ap) : 1;
  double spacing = v.number(44, 1.0);
  t.lineSpacing = spacing > 0.0 ? spacing : 1.0;
  t.rotation = mtextRotationOf(v);
}

void readOther(const dxf::Entity& e, const RecordValues& v, Entity& out) {
  out.kind = EntityKind::Other;
  OtherKind kind = otherKindOf(e.main, v);
  if (std::optional<Outline> outline = outlineOf(e.main, v)) {
    for (const Point3& p : outline->points) out.vertices.push_back({p});
    out.closed = outline->closed;
  }
  out.other =
      makeOtherEntityProps(std::string(e.type()), std::string(kind.objectName), kind.entityType);
}

}  // namespace

Entity readEntity(const ReadContext& context, const dxf::Entity& e) {
  const dxf::Record& main = e.main;
  RecordValues v(main, context.source);
  Entity out;
  out.handle = upperHandle(main.handle());
  if (const dxf::Tag* layer = main.find(8))
    out.layer = context.document.codec().decode(layer->trimmed());
  out.color = colourOf(v);

  std::string_view type = e.type();
  if (type == "LINE") {
    readLine(v, out);
  } else if (type == "LWPOLYLINE") {
    readLightweightPolyline(main, v, out);
  } else if (type == "POLYLINE" && (v.integer(70, 0) & kNotTwoDimensional) == 0) {
    readPolyline(e, v, context.source, out);
  } else if (type == "TEXT") {
    readText(context, main, v, out);
  } else if (type == "MTEXT") {
    readMText(context, main, v, out);
  } else {
    readOther(e, v, out);
  }
  return out;
}

bool inPaperSpace(const dxf::Entity& entity, std::string_view source) {
  // A missing 67 reads as 0, model space.
  return RecordValues(entity.main, source).integer(67, 0) == 1;
}

}  // namespace gw::cad::file
