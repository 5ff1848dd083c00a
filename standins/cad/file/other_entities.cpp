/*
 * Classifies entities the drawing does not interpret and, for a few kinds, builds a point outline
 * of their extent. otherKindOf checks DIMENSION, POLYLINE and INSERT by their flags first. It then
 * looks the type name up in kKinds. Failing both, it reports number 0 with the record's last
 * subclass marker. outlineOf reads coordinates through RecordValues, so a malformed number throws
 * DxfError rather than giving no outline. Circles and arcs are sampled by arcOutline, and
 * face-like kinds take their corners through cornersOutline.
 */
#include "standins/cad/file/other_entities.h"

#include <cmath>
#include <numbers>

namespace gw::cad::file {

namespace {

// One row per type name; otherKindOf searches the rows in order and returns the first whose name
// equals the record's type.
struct KindRow {
  std::string_view dxfName;
  OtherKind kind;
};

// The EntityType numbers the CAD program's automation gives these kinds.
constexpr KindRow kKinds[] = {
    {"3DFACE", {1, "AcDbFace"}},
    {"3DSOLID", {3, "AcDb3dSolid"}},
    {"ARC", {4, "AcDbArc"}},
    {"ATTDEF", {5, "AcDbAttributeDefinition"}},
    {"INSERT", {7, "AcDbBlockReference"}},
    {"CIRCLE", {8, "AcDbCircle"}},
    {"ELLIPSE", {16, "AcDbEllipse"}},
    {"HATCH", {17, "AcDbHatch"}},
    {"LEADER", {18, "AcDbLeader"}},
    {"POINT", {22, "AcDbPoint"}},
    {"IMAGE", {26, "AcDbRasterImage"}},
    {"RAY", {27, "AcDbRay"}},
    {"REGION", {28, "AcDbRegion"}},
    {"SHAPE", {29, "AcDbShape"}},
    {"SOLID", {30, "AcDbSolid"}},
    {"SPLINE", {31, "AcDbSpline"}},
    {"TOLERANCE", {33, "AcDbFcf"}},
    {"TRACE", {34, "AcDbTrace"}},
    {"VIEWPORT", {35, "AcDbViewport"}},
    {"XLINE", {36, "AcDbXline"}},
    {"MLINE", {40, "AcDbMline"}},
};

// DIMENSION by its type, the low bits of group code 70.
constexpr OtherKind kDimensions[] = {
    {15, "AcDbRotatedDimension"},   {9, "AcDbAlignedDimension"}, {10, "AcDb2LineAngularDimension"},
    {12, "AcDbDiametricDimension"}, {14, "AcDbRadialDimension"}, {41, "AcDb3PointAngularDimension"},
    {13, "AcDbOrdinateDimension"},
};

// POLYLINE flags that make it something other than a 2-D polyline.
constexpr int kPolyline3d = 8;
constexpr int kPolygonMesh = 16;
// otherKindOf tests 64, then 16, then 8, so a record with several of these bits set takes the
// first that matches.
constexpr int kPolyfaceMesh = 64;

// When a record has several 100 tags, the last one wins; empty when it has none.
std::string_view lastSubclassMarker(const dxf::Record& main) {
  std::string_view name;
  for (const dxf::Tag* t : main.findAll(100)) name = t->trimmed();
  return name;
}

// Whether the extrusion direction (210/220/230) leaves the entity in the XY plane.
bool inXyPlane(const RecordValues& values) {
  // No 210 group means the default +Z direction. A 210/220 pair without 230 reads z as 0 and fails
  // the test, as does (0, 0, -1).
  std::optional<Point3> n = values.point(210);
  return !n || (n->x == 0.0 && n->y == 0.0 && n->z > 0.0);
}

// Degrees counter-clockwise from +X at the centre's z: centre (0, 0), radius 2 and 90 give (0, 2),
// up to rounding.
Point3 onCircle(Point3 centre, double radius, double degrees) {
  double a = degrees * std::numbers::pi / 180.0;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z};
}

// Points along an arc every 22.5 degrees, so that the four points at the axes are among
// them and the box is exact.
Outline arcOutline(Point3 centre, double radius, double startDegrees, double sweepDegrees) {
  // Trace: start 10, sweep 80 pushes 10, then 22.5, 45 and 67.5. 90 fails a < 90 in the loop and
  // is pushed as the end instead. The loop begins at the first multiple of kStep strictly after
  // the start, so a start on a multiple is not pushed twice.
  constexpr double kStep = 22.5;
  Outline o;
  o.points.push_back(onCircle(centre, radius, startDegrees));
  for (double a = (std::floor(startDegrees / kStep) + 1.0) * kStep; a < startDegrees + sweepDegrees;
       a += kStep)
    o.points.push_back(onCircle(centre, radius, a));
  o.points.push_back(onCircle(centre, radius, startDegrees + sweepDegrees));
  return o;
}

std::optional<Outline> cornersOutline(const RecordValues& values,
                                      std::initializer_list<int> codes) {
  // Closed, since the corners form a polygon. A corner whose x or y is missing is skipped, so the
  // outline can have fewer points than codes.
  Outline o{{}, true};
  for (int code : codes) {
    if (std::optional<Point3> p = values.point(code)) o.points.push_back(*p);
  }
  // None only when not one corner could be read.
  if (o.points.empty()) return std::nullopt;
  return o;
}

}  // namespace

OtherKind otherKindOf(const dxf::Record& main, const RecordValues& values) {
  std::string_view type = main.type();
  if (type == "DIMENSION") {
    // Only the low 3 bits pick the dimension type. Values 0 to 6 index kDimensions; 7 falls
    // through, and kKinds has no DIMENSION row, so it ends with number 0 and the subclass marker.
    auto kind = static_cast<std::size_t>(values.integer(70, 0) & 7);
    if (kind < std::size(kDimensions)) return kDimensions[kind];
  } else if (type == "POLYLINE") {
    // A POLYLINE with none of these bits is a 2-D polyline; kKinds has no POLYLINE row, so it gets
    // number 0 and its subclass marker.
    std::int64_t flags = values.integer(70, 0);
    if (flags & kPolyfaceMesh) return {39, "AcDbPolyFaceMesh"};
    if (flags & kPolygonMesh) return {25, "AcDbPolygonMesh"};
    if (flags & kPolyline3d) return {2, "AcDb3dPolyline"};
  } else if (type == "INSERT") {
    // Column (70) or row (71) count above 1 makes a multiple insert; each counts as 1 when absent,
    // so a plain INSERT goes on to its kKinds row.
    if (values.integer(70, 1) > 1 || values.integer(71, 1) > 1) return {38, "AcDbMInsertBlock"};
  }
  for (const KindRow& row : kKinds) {
    if (row.dxfName == type) return row.kind;
  }
  return {0, lastSubclassMarker(main)};
}

std::optional<Outline> outlineOf(const dxf::Record& main, const RecordValues& values) {
  std::string_view type = main.type();
  // POINT and 3DFACE are handled before the plane test, so an extrusion direction never drops
  // them.
  if (type == "POINT") {
    std::optional<Point3> p = values.point(10);
    if (!p) return std::nullopt;
    return Outline{{*p}, false};
  }
  if (type == "3DFACE") return cornersOutline(values, {10, 11, 12, 13});
  if (!inXyPlane(values)) return std::nullopt;
  if (type == "SOLID" || type == "TRACE") {
    // The third and fourth corners are drawn in the other order.
    return cornersOutline(values, {10, 11, 13, 12});
  }
  // A missing radius reads as 0 and, like a negative one, gives no outline.
  if (type == "CIRCLE" || type == "ARC") {
    std::optional<Point3> centre = values.point(10);
    double radius = values.number(40, 0.0);
    if (!centre || !(radius > 0.0)) return std::nullopt;
    if (type == "CIRCLE") {
      Outline o = arcOutline(*centre, radius, 0.0, 360.0);
      // With start 0 and sweep 360 this leaves the 16 points every 22.5 degrees from 0 to 337.5.
      o.points.pop_back();  // the start again
      o.closed = true;
      return o;
    }
    // Start 350 and end 10 give fmod(-340, 360) = -340, plus 360 = 20 degrees of sweep. Equal
    // start and end give 0 and so a full 360.
    double start = std::fmod(values.number(50, 0.0), 360.0);
    double sweep = std::fmod(values.number(51, 0.0) - start, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    return arcOutline(*centre, radius, start, sweep);
  }
  // Every other kind, ELLIPSE and SPLINE among them, gets no outline.
  return std::nullopt;
}

}  // namespace gw::cad::file
