/*
 * Exercises the automation members of drawing entities through the CadTest fixture. Entities are
 * made either by model-space calls (AddPolyline, AddMText, AddText) or by adding them to `drawing`
 * and wrapping them with `app->entityObject`, then read and written with get, put and call. Each
 * test checks what the automation object answers, and often also what `drawing.entity(i)` holds,
 * so writes through the object must reach the drawing entity. Bounding boxes come back through
 * by-reference outputs, gathered by `boundingBoxOf`, and points are compared within `kEps`.
 * Failing calls are expected to throw AutomationError.
 */
#include <numbers>

#include "cad_fixture.h"

namespace gw::cad::testing {
namespace {

// Tolerance for point comparisons; expected boxes come from text metrics such as 5/3, so exact
// equality would fail on rounding.
constexpr double kEps = 1e-9;

// Checks x, y and z of a point-valued Variant each within kEps; `what` labels the failure so cases
// inside a loop can be told apart.
void expectPoint(const Variant& v, Point3 expected, const char* what = "") {
  Point3 p = pointOf(v);
  EXPECT_NEAR(p.x, expected.x, kEps) << what;
  EXPECT_NEAR(p.y, expected.y, kEps) << what;
  EXPECT_NEAR(p.z, expected.z, kEps) << what;
}

// GetBoundingBox through by-reference arguments, as min and max points.
std::pair<Variant, Variant> boundingBoxOf(const Variant& entity) {
  // Both outputs start empty and are filled only through the byRef wrappers; passing them by value
  // is rejected, as the width test shows.
  Variant low, high;
  entity.call("GetBoundingBox", {byRef(low), byRef(high)});
  return {low, high};
}

using EntityMembersTest = CadTest;

// Entities made by both paths count in modelSpace and share one handle sequence.
TEST_F(EntityMembersTest, NewEntitiesReportTypeNameHandleLayerAndColour) {
  // Each case pairs an entity with the EntityType number and ObjectName it must report.
  struct Case {
    Variant entity;
    std::int32_t type;
    const char* objectName;
  } cases[] = {
      {modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})}), 23, "AcDb2dPolyline"},
      {modelSpace.call("AddMText", {point(0, 0), 5.0, "m"}), 21, "AcDbMText"},
      {modelSpace.call("AddText", {"t", point(0, 0), 2.5}), 32, "AcDbText"},
      {app->entityObject(drawing.addLine({0, 0}, {1, 1})), 19, "AcDbLine"},
      {app->entityObject(drawing.addLightweightPolyline({{0, 0}, {1, 1}})), 24, "AcDbPolyline"},
  };
  // Handles are collected in case order, so the expectation below requires one handle per entity,
  // rising by one from "100" in creation order across both ways of making them.
  std::vector<std::string> handles;
  for (auto& c : cases) {
    EXPECT_EQ(c.entity.get("EntityType").toInt32(), c.type);
    EXPECT_EQ(c.entity.get("ObjectName").toUtf8(), c.objectName);
    EXPECT_EQ(c.entity.get("Layer").toUtf8(), "0");
    // Every new entity reads colour 256. The lowercase "color" reads the same member the next test
    // writes as "Color", so member names are matched regardless of case here.
    EXPECT_EQ(c.entity.get("color").toInt32(), 256);
    handles.push_back(c.entity.get("Handle").toUtf8());
  }
  EXPECT_EQ(handles, (std::vector<std::string>{"100", "101", "102", "103", "104"}));
  EXPECT_EQ(modelSpace.get("Count").toInt32(), 5);
  // Item(2) is the third entity made, the AddText one; comparing toObject checks identity rather
  // than equal values.
  EXPECT_EQ(modelSpace.call("Item", {2}).toObject(), cases[2].entity.toObject())
      << "an entity answers as the same object";
}

// Writes through the object land on the drawing entity itself; colour 1 and a non-ASCII layer name
// are accepted, while 257 and an empty name are not.
TEST_F(EntityMembersTest, ColourAndLayerAreWritable) {
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})});
  pl.put("Color", std::int32_t{1});
  pl.put("Layer", "表格");
  EXPECT_EQ(drawing.entity(0).color, 1);
  EXPECT_EQ(drawing.entity(0).layer, u"表格");
  EXPECT_THROW(pl.put("color", std::int32_t{257}), AutomationError);
  EXPECT_THROW(pl.put("Layer", ""), AutomationError);
  // The app counts Update calls; one call makes the count 1.
  pl.call("Update");
  EXPECT_EQ(app->entityUpdateCount(), 1u);
}

// AddPolyline takes a flat array of doubles, three per vertex: three doubles make only one vertex,
// five are not whole vertices, and a string is no array. None of the failed calls leaves an entity
// behind.
TEST_F(EntityMembersTest, AddPolylineNeedsTwoWholeVertices) {
  EXPECT_THROW(modelSpace.call("AddPolyline", {doubles({0, 0, 0})}), AutomationError);
  EXPECT_THROW(modelSpace.call("AddPolyline", {doubles({0, 0, 0, 1, 1})}), AutomationError);
  EXPECT_THROW(modelSpace.call("AddPolyline", {"0,0,0,1,1,0"}), AutomationError);
  EXPECT_EQ(modelSpace.get("Count").toInt32(), 0);
}

// Three vertices give two segments, indexed 0 and 1; a segment's widths are stored on its start
// vertex, as vertices[0].startWidth shows.
TEST_F(EntityMembersTest, SegmentWidthsAreSetAndReadPerSegment) {
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0, 10, 5, 0})});
  pl.call("SetWidth", {0, 0.3, 0.5});
  Variant start, end;
  pl.call("GetWidth", {0, byRef(start), byRef(end)});
  EXPECT_DOUBLE_EQ(start.toDouble(), 0.3);
  EXPECT_DOUBLE_EQ(end.toDouble(), 0.5);
  // Segment 1 was never set, so its start width reads 0.
  pl.call("GetWidth", {1, byRef(start), byRef(end)});
  EXPECT_DOUBLE_EQ(start.toDouble(), 0.0);
  EXPECT_EQ(drawing.entity(0).vertices[0].startWidth, 0.3);
  // Index 2 would be a third segment, which three vertices do not have.
  EXPECT_THROW(pl.call("SetWidth", {2, 0.1, 0.1}), AutomationError) << "2 segments only";
  EXPECT_THROW(pl.call("GetWidth", {0, start, end}), AutomationError) << "outputs by value";
  // ConstantWidth has no single answer while segment 0 is 0.3/0.5 and segment 1 is 0/0; writing it
  // sets every segment, so segment 1 then ends at 0.25.
  EXPECT_THROW(pl.get("ConstantWidth"), AutomationError) << "the segments differ";
  pl.put("ConstantWidth", 0.25);
  EXPECT_DOUBLE_EQ(pl.get("ConstantWidth").toDouble(), 0.25);
  pl.call("GetWidth", {1, byRef(start), byRef(end)});
  EXPECT_DOUBLE_EQ(end.toDouble(), 0.25);
}

// Coordinate(i) addresses vertex i, so index 1 is the second vertex; moving it keeps the segment
// widths, and selection sees the new position.
TEST_F(EntityMembersTest, WritingCoordinateOneMovesTheSecondVertexAndTheIndexFollows) {
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})});
  pl.call("SetWidth", {0, 0.5, 0.5});
  expectPoint(pl.get("Coordinate", {1}), {10, 0, 0});
  pl.put("Coordinate", {1}, point(30, 0));
  EXPECT_EQ(pl.get("Coordinates").array().toDoubles(), (std::vector<double>{0, 0, 0, 30, 0, 0}));
  EXPECT_EQ(drawing.entity(0).vertices[0].startWidth, 0.5) << "widths stay";
  Variant set = newSet("S");
  // The tiny box around (25, 0) lies on the moved segment from (0,0) to (30,0) but beyond the old
  // end at x = 10, so one hit shows the index followed the move.
  set.call("Select", {1, point(24.9999, -0.0001), point(25.0001, 0.0001)});
  EXPECT_EQ(set.get("Count").toInt32(), 1);
  // With two vertices only indices 0 and 1 are valid; 2 and -1 throw.
  EXPECT_THROW(pl.put("Coordinate", {2}, point(1, 1)), AutomationError);
  EXPECT_THROW(pl.get("Coordinate", {-1}), AutomationError);
}

// Writing Coordinates replaces the whole vertex list and may change its length; three doubles
// would leave a single vertex and are rejected.
TEST_F(EntityMembersTest, CoordinatesAreReplacedWhole) {
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})});
  pl.put("Coordinates", doubles({0, 0, 0, 5, 5, 0, 10, 0, 0}));
  EXPECT_EQ(drawing.entity(0).vertices.size(), 3u);
  // The box spans all three vertices: x from 0 to 10, y from 0 to 5.
  auto [low, high] = boundingBoxOf(pl);
  expectPoint(low, {0, 0, 0});
  expectPoint(high, {10, 5, 0});
  EXPECT_THROW(pl.put("Coordinates", doubles({1, 2, 3})), AutomationError);

  // Lightweight polylines answer two doubles per vertex, without z, for Coordinates and for a
  // single Coordinate alike.
  Variant lw = app->entityObject(drawing.addLightweightPolyline({{0, 0}, {4, 4}}));
  EXPECT_EQ(lw.get("Coordinates").array().toDoubles(), (std::vector<double>{0, 0, 4, 4}));
  EXPECT_EQ(lw.get("Coordinate", {1}).array().size(), 2u);
}

// Text of height 2 at (10, 20) boxes from its insertion point to (14.8, 22): 4.8 wide and as tall
// as its height.
TEST_F(EntityMembersTest, TextAnswersItsPropertiesAndItsModelBox) {
  Variant t = modelSpace.call("AddText", {"AB中", point(10, 20), 2.0});
  EXPECT_EQ(t.get("TextString").toUtf8(), "AB中");
  EXPECT_DOUBLE_EQ(t.get("Height").toDouble(), 2.0);
  EXPECT_DOUBLE_EQ(t.get("ScaleFactor").toDouble(), 1.0);
  expectPoint(t.get("InsertionPoint"), {10, 20, 0});
  auto [low, high] = boundingBoxOf(t);
  expectPoint(low, {10, 20, 0});
  expectPoint(high, {14.8, 22, 0});

  // ScaleFactor 0.5 halves the width, 4.8 to 2.4, but leaves the height at 2; the lowercase member
  // name still moves the text to the origin.
  t.put("ScaleFactor", 0.5);
  t.put("insertionPoint", point(0, 0));
  std::tie(low, high) = boundingBoxOf(t);
  expectPoint(high, {2.4, 2, 0});
  // Rotation 0 is accepted; zero height and a negative scale are rejected, and AddText rejects a
  // zero height as well.
  t.put("Rotation", 0.0);
  EXPECT_THROW(t.put("Height", 0.0), AutomationError);
  EXPECT_THROW(t.put("ScaleFactor", -1.0), AutomationError);
  EXPECT_THROW(modelSpace.call("AddText", {"x", point(0, 0), 0.0}), AutomationError);
}

// MText hangs below its insertion point, with "\\P" breaking "abc\\Pde" into two lines.
TEST_F(EntityMembersTest, MTextBoxFollowsTheModelAndItsChanges) {
  Variant m = modelSpace.call("AddMText", {point(0, 0), 0.0, "abc\\Pde"});
  m.put("Height", 1.0);
  // Expected depth of the two lines at height 1: the first line's 1 plus a further 5/3 for the
  // second.
  const double ha = 1 + 5.0 / 3.0;
  auto [low, high] = boundingBoxOf(m);
  expectPoint(low, {0, -ha, 0});
  // The widest line "abc" gives 2.1, that is 0.7 per glyph at height 1.
  expectPoint(high, {2.1, 0, 0});
  m.put("TextString", "a");
  // Width is a wrapping limit, not the box width: 4 is wider than "a" needs, so the box stays 0.7
  // by 1.
  m.put("Width", 4.0);
  EXPECT_DOUBLE_EQ(m.get("Width").toDouble(), 4.0);
  std::tie(low, high) = boundingBoxOf(m);
  expectPoint(low, {0, -1, 0});
  expectPoint(high, {0.7, 0, 0});
  // Turned a quarter about its insertion point, as MTEXT is.
  m.put("Rotation", std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(m.get("Rotation").toDouble(), std::numbers::pi / 2);
  // A quarter turn about (0,0) maps the box (0,-1)–(0.7,0) to (1,0)–(0,0.7), so it now runs from
  // (0,0) to (1,0.7).
  std::tie(low, high) = boundingBoxOf(m);
  expectPoint(low, {0, 0, 0});
  expectPoint(high, {1, 0.7, 0});
}

// A box narrower than its insets gives AddMText a zero or negative width: no wrapping.
TEST_F(EntityMembersTest, AZeroOrNegativeMTextWidthMeansNoWrappingAndIsKeptAsZero) {
  // Both widths read back as 0 and leave "abc def" on one line, 7 glyphs at 0.7 = 4.9 wide. A
  // width of 2 wraps it so the box drops below -1, and a later negative width is stored as 0
  // again.
  for (double width : {0.0, -3.5}) {
    Variant m = modelSpace.call("AddMText", {point(0, 0), width, "abc def"});
    m.put("Height", 1.0);
    EXPECT_DOUBLE_EQ(m.get("Width").toDouble(), 0.0) << width;
    auto [low, high] = boundingBoxOf(m);
    expectPoint(low, {0, -1, 0}, "one line");
    expectPoint(high, {4.9, 0, 0}, "one line");
    m.put("Width", 2.0);
    EXPECT_LT(pointOf(boundingBoxOf(m).first).y, -1.0) << "wrapped";
    m.put("Width", -1.0);
    EXPECT_DOUBLE_EQ(m.get("Width").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(pointOf(boundingBoxOf(m).first).y, -1.0) << "one line again";
  }
}

// New entities go on the drawing's current layer, as the CAD program puts them.
TEST_F(EntityMembersTest, NewEntitiesGoOnTheCurrentLayer) {
  // The layer is set on the drawing before anything is made; an empty name is refused by
  // setCurrentLayer itself.
  drawing.setCurrentLayer(u"表格");
  const Variant made[] = {modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})}),
                          modelSpace.call("AddMText", {point(0, 0), 5.0, "m"}),
                          modelSpace.call("AddText", {"t", point(0, 0), 2.5})};
  // toString compares as UTF-16 here, while the first test compares toUtf8 results.
  for (const Variant& e : made) EXPECT_EQ(e.get("Layer").toString(), u"表格");
  EXPECT_THROW(drawing.setCurrentLayer(u""), AutomationError);
}

// Attachment point 1 is the default. Changing it leaves the box at (0,-ha)–(2.1,0) and moves the
// insertion point onto the box: 9 puts it at the bottom right (2.1, -ha), 5 at the middle (1.05,
// -ha/2).
TEST_F(EntityMembersTest, SettingTheAttachmentPointMovesTheInsertionPointNotTheText) {
  Variant m = modelSpace.call("AddMText", {point(0, 0), 0.0, "abc\\Pde"});
  m.put("Height", 1.0);
  const double ha = 1 + 5.0 / 3.0;
  EXPECT_EQ(m.get("AttachmentPoint").toInt32(), 1);
  m.put("AttachmentPoint", std::int32_t{9});
  expectPoint(m.get("InsertionPoint"), {2.1, -ha, 0}, "bottom right");
  m.put("AttachmentPoint", std::int32_t{5});
  expectPoint(m.get("InsertionPoint"), {1.05, -ha / 2, 0}, "middle centre");
  auto [low, high] = boundingBoxOf(m);
  expectPoint(low, {0, -ha, 0});
  expectPoint(high, {2.1, 0, 0});

  m.put("insertionPoint", point(100, 100));  // the caller places the text by its centre now
  // With attachment 5 the box now centres on (100, 100), so its low corner is (100 - 1.05, 100 -
  // ha/2) = (98.95, …).
  std::tie(low, high) = boundingBoxOf(m);
  expectPoint(low, {98.95, 100 - ha / 2, 0});
  // 0 and 10 are rejected, while 1, 5 and 9 were accepted above.
  for (std::int32_t bad : {0, 10})
    EXPECT_THROW(m.put("AttachmentPoint", bad), AutomationError) << bad;
}

// Release 14 re-justified the text about its insertion point instead.
TEST_F(EntityMembersTest, Release14KeepsTheInsertionPointAndMovesTheText) {
  // Version "14.0" on cadApp switches to the older rule: with attachment 9 the insertion point
  // stays at (10, 0) and the box moves so that its bottom right sits there, from (10 - 2.1, 0) =
  // (7.9, 0) up to (10, ha).
  cadApp.put("Version", "14.0");
  Variant m = modelSpace.call("AddMText", {point(10, 0), 0.0, "abc\\Pde"});
  m.put("Height", 1.0);
  const double ha = 1 + 5.0 / 3.0;
  m.put("AttachmentPoint", std::int32_t{9});
  expectPoint(m.get("InsertionPoint"), {10, 0, 0});
  auto [low, high] = boundingBoxOf(m);
  expectPoint(low, {7.9, 0, 0});
  expectPoint(high, {10, ha, 0});
}

// An entity of EntityKind::Other answers the type and object name given to makeOtherEntityProps,
// but it has no bounding box or coordinates to report, so those members throw.
TEST_F(EntityMembersTest, LoadedEntitiesOfOtherKindsAnswerTheCommonMembers) {
  Entity circle;
  circle.kind = EntityKind::Other;
  circle.other = makeOtherEntityProps("CIRCLE", "AcDbCircle", 8);
  Variant e = app->entityObject(drawing.add(circle));
  EXPECT_EQ(e.get("EntityType").toInt32(), 8);
  EXPECT_EQ(e.get("ObjectName").toUtf8(), "AcDbCircle");
  Variant low, high;
  EXPECT_THROW(e.call("GetBoundingBox", {byRef(low), byRef(high)}), AutomationError);
  EXPECT_THROW(e.get("Coordinates"), AutomationError);
}

}  // namespace
}  // namespace gw::cad::testing
