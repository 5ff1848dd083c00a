// What the drawing makes of an opened file: the kinds and properties of its model-space
// entities as automation answers them, their extents, and selections over them.
#include <gmock/gmock.h>

#include "cad_file_fixture.h"

namespace gw::cad::file::test {
namespace {

using ::testing::ElementsAre;

// This is the tolerance for computed coordinates such as justified text positions and box corners.
constexpr double kEps = 1e-9;

// GetBoundingBox fills its two by-reference arguments with the low and high corners.
std::pair<Point3, Point3> boundingBoxOf(const Variant& entity) {
  Variant low, high;
  entity.call("GetBoundingBox", {byRef(low), byRef(high)});
  return {pointOf(low), pointOf(high)};
}

class Opened : public CadFileTest {
 protected:
  // Each test gets its own freshly opened R2000 sample.
  OpenDrawing d = open(sampleDrawing(Version::R2000));

  // Mode 1 is a crossing selection, as the tests below use it. Filter codes are int16 group codes
  // matched pairwise with the values. The result holds handles in the set's order.
  std::vector<std::string> select(int mode, Point3 a, Point3 b,
                                  std::vector<std::int16_t> codes = {},
                                  std::vector<const char*> values = {}) {
    Variant set = d.activeDocument().get("SelectionSets").call("Add", {"S"});
    std::vector<Variant> data;
    for (const char* v : values) data.emplace_back(v);
    // Without codes, the filter arguments are left out of the call rather than passed empty.
    if (codes.empty()) {
      set.call("Select", {mode, point(a.x, a.y), point(b.x, b.y)});
    } else {
      set.call("Select", {mode, point(a.x, a.y), point(b.x, b.y),
                          Variant(SafeArray::ofInt16(std::move(codes))),
                          Variant(SafeArray::ofVariants(std::move(data)))});
    }
    std::vector<std::string> handles;
    // Count is read again on every pass. Items are taken by index from 0.
    for (std::int32_t i = 0; i < set.get("Count").toInt32(); ++i)
      handles.push_back(set.get("Item", {i}).get("Handle").toUtf8());
    // The set named "S" is removed so that each call starts from a new one under the same name.
    set.call("Delete");
    return handles;
  }
};

TEST_F(Opened, ModelSpaceHoldsTheFilesModelSpaceEntitiesInOrder) {
  struct Row {
    std::string_view handle;
    std::int32_t type;
    const char* objectName;
  } rows[] = {
      {kLine, 19, "AcDbLine"},
      {kPolyline, 23, "AcDb2dPolyline"},
      {kLightweight, 24, "AcDbPolyline"},
      {kLeftText, 32, "AcDbText"},
      {kCentredText, 32, "AcDbText"},
      {kMText, 21, "AcDbMText"},
      {kCircle, 8, "AcDbCircle"},
      {kInsert, 7, "AcDbBlockReference"},
      {kXline, 36, "AcDbXline"},
  };
  Variant ms = d.modelSpace();
  // Items must follow the file's model-space order, because row i is compared with item i.
  ASSERT_EQ(ms.get("Count").toInt32(), static_cast<std::int32_t>(std::size(rows)))
      << "the paper-space line is no part of it";
  for (std::int32_t i = 0; i < ms.get("Count").toInt32(); ++i) {
    Variant e = ms.call("Item", {i});
    const Row& row = rows[i];
    EXPECT_EQ(e.get("Handle").toUtf8(), row.handle);
    EXPECT_EQ(e.get("EntityType").toInt32(), row.type) << row.handle;
    EXPECT_EQ(e.get("ObjectName").toUtf8(), row.objectName) << row.handle;
  }
  EXPECT_EQ(d.entity(kLine).get("Layer").toUtf8(), "Walls");
  EXPECT_EQ(d.entity(kLine).get("color").toInt32(), 3);
  // Colour 256 is the by-layer colour.
  EXPECT_EQ(d.entity(kPolyline).get("color").toInt32(), 256);
  EXPECT_EQ(d.activeDocument().get("Name").toUtf8(), "in.dxf");
}

TEST_F(Opened, PolylinesAnswerVerticesWidthsAndClosedFlag) {
  Variant polyline = d.entity(kPolyline);
  // A 2-D polyline answers x, y, z triples, while the lightweight one below answers x, y pairs.
  EXPECT_EQ(polyline.get("Coordinates").array().toDoubles(),
            (std::vector<double>{0, 0, 0, 10, 0, 0, 10, 5, 0}));
  Variant start, end;
  polyline.call("GetWidth", {0, byRef(start), byRef(end)});
  EXPECT_EQ(start.toDouble(), 0.5);
  polyline.call("GetWidth", {1, byRef(start), byRef(end)});
  EXPECT_EQ(start.toDouble(), 0.1) << "a vertex without widths takes the polyline's";
  EXPECT_EQ(end.toDouble(), 0.1);
  EXPECT_FALSE(polyline.get("Closed").toBool());

  Variant lw = d.entity(kLightweight);
  EXPECT_EQ(lw.get("Coordinates").array().toDoubles(), (std::vector<double>{20, 0, 30, 0, 30, 10}));
  EXPECT_TRUE(lw.get("Closed").toBool());
  lw.call("GetWidth", {0, byRef(start), byRef(end)});
  // Vertex 0 has no widths of its own, so it answers the constant width. Vertex 1 answers its own
  // 0.3 and 0.4.
  EXPECT_EQ(start.toDouble(), 0.2) << "the constant width";
  lw.call("GetWidth", {1, byRef(start), byRef(end)});
  EXPECT_EQ(start.toDouble(), 0.3);
  EXPECT_EQ(end.toDouble(), 0.4);

  auto [low, high] = boundingBoxOf(d.entity(kLine));
  // The box of a line is spanned by its two endpoints.
  EXPECT_EQ(low, (Point3{1, 2, 0}));
  EXPECT_EQ(high, (Point3{11, 2, 0}));
}

TEST_F(Opened, TextsAnswerTheirPropertiesAndStandWhereTheirJustificationPutsThem) {
  Variant left = d.entity(kLeftText);
  EXPECT_EQ(left.get("TextString").toUtf8(), "Hello");
  EXPECT_EQ(pointOf(left.get("InsertionPoint")), (Point3{5, 5, 0}));
  EXPECT_EQ(left.get("Height").toDouble(), 2.5);
  EXPECT_EQ(left.get("ScaleFactor").toDouble(), 1.0);

  // Centred on (20, 5): four CJK characters at 2.5 high and 0.8 wide are 8 long.
  Variant centred = d.entity(kCentredText);
  EXPECT_EQ(centred.get("TextString").toString(), kChinese);
  EXPECT_EQ(centred.get("ScaleFactor").toDouble(), 0.8);
  Point3 at = pointOf(centred.get("InsertionPoint"));
  // With length 8 centred on x = 20, the start is 20 - 8/2 = 16 and the far side is 24. The top is
  // 5 + 2.5 = 7.5.
  EXPECT_NEAR(at.x, 16.0, kEps);
  EXPECT_NEAR(at.y, 5.0, kEps);
  auto [low, high] = boundingBoxOf(centred);
  EXPECT_NEAR(low.x, 16.0, kEps);
  EXPECT_NEAR(high.x, 24.0, kEps);
  EXPECT_NEAR(high.y, 7.5, kEps);

  Variant mtext = d.entity(kMText);
  EXPECT_EQ(mtext.get("TextString").toString(),
            std::u16string(250, u'a') + u"{\\H0.7x;b}\\P" + std::u16string(kChinese));
  EXPECT_EQ(mtext.get("AttachmentPoint").toInt32(), 5);
  EXPECT_EQ(mtext.get("Width").toDouble(), 30.0);
  EXPECT_EQ(mtext.get("Height").toDouble(), 3.5);
  std::tie(low, high) = boundingBoxOf(mtext);
  EXPECT_NEAR((low.y + high.y) / 2.0, 40.0, kEps) << "attached at its middle";
  EXPECT_LE(high.x - low.x, 30.0 + kEps) << "wrapped at its reference width";
}

TEST_F(Opened, OtherEntitiesHaveAnExtentOnlyWhereItIsCheap) {
  auto [low, high] = boundingBoxOf(d.entity(kCircle));
  // The box is (55,-5) to (65,5), which is a circle of radius 5 about (60,0).
  EXPECT_NEAR(low.x, 55.0, kEps);
  EXPECT_NEAR(low.y, -5.0, kEps);
  EXPECT_NEAR(high.x, 65.0, kEps);
  EXPECT_NEAR(high.y, 5.0, kEps);
  // Block references and xlines throw instead of answering an extent.
  EXPECT_THROW(boundingBoxOf(d.entity(kInsert)), AutomationError);
  EXPECT_THROW(boundingBoxOf(d.entity(kXline)), AutomationError);

  const Entity& insert = d.drawingEntity(kInsert);
  // The insert is kept as an unmodelled entity under its DXF name.
  ASSERT_TRUE(insert.other);
  EXPECT_EQ(insert.other->dxfName, "INSERT");
}

TEST_F(Opened, SelectionsSeeTheLoadedEntities) {
  // A comma-separated type filter matches TEXT or MTEXT. Only the left text at (5,5) lies in this
  // box.
  EXPECT_THAT(select(1, {4, 4}, {6, 6}, {0}, {"TEXT,MTEXT"}), ElementsAre(kLeftText));
  EXPECT_THAT(select(0, {-100, -100}, {100, 100}, {0}, {"TEXT"}),
              ElementsAre(kLeftText, kCentredText));
  EXPECT_THAT(select(1, {-100, -100}, {100, 100}, {0}, {"MTEXT"}), ElementsAre(kMText));
  // The filter "walls" matches layer "Walls", so layer names are compared regardless of case.
  EXPECT_THAT(select(1, {-100, -100}, {100, 100}, {8}, {"walls"}),
              ElementsAre(kLine, kCentredText));
  // Crossing the centred text's box, which its alignment point puts left of (20, 5).
  EXPECT_THAT(select(1, {16.5, 5.5}, {17, 6}), ElementsAre(kCentredText));
  // Only the paper-space line lies here; the xline has no extent to be found by.
  EXPECT_THAT(select(1, {90, -1}, {99, 1}), ElementsAre());
  // Inside the circle, touching no part of it.
  EXPECT_THAT(select(1, {59, -1}, {61, 1}), ElementsAre());
  // This box crosses the circle's edge at x = 65.
  EXPECT_THAT(select(1, {64, -1}, {66, 1}), ElementsAre(kCircle));
}

TEST_F(Opened, NewMTextTakesTheFilesTextSize) {
  Variant m = d.modelSpace().call("AddMText", {point(0, 0), 10.0, "m"});
  // The call gives no height, so 3.0 comes from the file's text size.
  EXPECT_EQ(m.get("Height").toDouble(), 3.0);
}

TEST_F(Opened, EachDrawingEntityKnowsItsFileEntity) {
  // Ids run from 0 to size - 1, and each must map to a file entity with the same handle.
  for (EntityId id = 0; id < d.app->drawing().size(); ++id) {
    const dxf::Entity* e = d.file->fileEntity(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->handle(), d.app->drawing().entity(id).handle);
  }
}

TEST_F(CadFileTest, AJustifiedTextStartsWhereItsAlignmentPointPutsIt) {
  // "abcd" at 2.0 high is 4 * 0.7 * 2 = 5.6 long; the first point (10) lies elsewhere on purpose.
  struct Case {
    const char* horizontal;
    const char* vertical;
    const char* rotation;
    Point3 start;
  } cases[] = {
      {"0", "0", "0", {1, 1, 0}},       // left: the first point
      {"2", "0", "0", {14.4, 30, 0}},   // right
      {"1", "0", "0", {17.2, 30, 0}},   // centre
      {"4", "0", "0", {17.2, 29, 0}},   // middle: centred both ways
      {"0", "3", "0", {20, 28, 0}},     // top left
      {"1", "2", "0", {17.2, 29, 0}},   // middle centre
      {"0", "1", "0", {20, 30, 0}},     // bottom: no descender in the model
      {"3", "0", "0", {1, 1, 0}},       // aligned between the two points: the first
      {"2", "0", "90", {20, 24.4, 0}},  // right, turned a quarter
  };
  for (const Case& c : cases) {
    // The file is a bare ENTITIES section with one TEXT. Code 72 is the horizontal justification,
    // 73 the vertical one, and 50 the rotation.
    std::string bytes =
        std::string("  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n1\n 20\n1\n") +
        " 40\n2.0\n  1\nabcd\n 50\n" + c.rotation + "\n 72\n" + c.horizontal +
        "\n 11\n20\n 21\n30\n 73\n" + c.vertical + "\n  0\nENDSEC\n  0\nEOF\n";
    OpenDrawing d = open(bytes);
    Point3 at = pointOf(d.modelSpace().call("Item", {0}).get("InsertionPoint"));
    EXPECT_NEAR(at.x, c.start.x, kEps) << c.horizontal << "/" << c.vertical << "/" << c.rotation;
    EXPECT_NEAR(at.y, c.start.y, kEps) << c.horizontal << "/" << c.vertical << "/" << c.rotation;
    // Opening and saving without changes gives back the input bytes.
    EXPECT_EQ(save(d), bytes);
  }
}

// Texts whose boxes ACAD→Excel sorts into columns: a rotated MTEXT (by its direction vector,
// or by its angle in degrees) answers the box around the turned text, a fitted TEXT the box
// from its first point to its second, and it moves whole.
TEST_F(CadFileTest, RotatedMTextAndFittedTextAnswerTheBoxTheyCover) {
  // The first MTEXT is turned by its direction vector (0,3,0) under codes 11, 21 and 31. The
  // second is turned by 90 degrees under code 50. The last TEXT is fitted between (100,20) and
  // (108,20).
  const std::string bytes =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nMTEXT\n  8\n0\n 10\n10\n 20\n20\n 40\n1\n 71\n1\n  1\nabc\\Pde\n"
      " 11\n0\n 21\n3\n 31\n0\n"
      "  0\nMTEXT\n  8\n0\n 10\n10\n 20\n20\n 40\n1\n 71\n1\n  1\nabc\\Pde\n 50\n90\n"
      "  0\nTEXT\n  8\n0\n 10\n100\n 20\n20\n 40\n2\n  1\nDescription of work\n"
      " 72\n5\n 11\n108\n 21\n20\n"
      "  0\nENDSEC\n  0\nEOF\n";
  OpenDrawing d = open(bytes);
  // Two lines of height 1 span 1 + 5/3 across, taking 5/3 as the line pitch. Turned a quarter from
  // the top-left at (10,20), the lines stack toward +x. "abc" at 3 × 0.7 runs up to y = 22.1.
  const double ha = 1 + 5.0 / 3.0;
  for (std::int32_t i : {0, 1}) {
    auto [low, high] = boundingBoxOf(d.modelSpace().call("Item", {i}));
    EXPECT_NEAR(low.x, 10, kEps) << i;
    EXPECT_NEAR(low.y, 20, kEps) << i;
    EXPECT_NEAR(high.x, 10 + ha, kEps) << i;
    EXPECT_NEAR(high.y, 22.1, kEps) << i;
  }
  Variant fitted = d.modelSpace().call("Item", {2});
  auto [low, high] = boundingBoxOf(fitted);
  EXPECT_EQ(low, (Point3{100, 20, 0}));
  EXPECT_EQ(high, (Point3{108, 22, 0}));
  // Moving the insertion point shifts the fitted text's second point with it, from (108,20) to
  // (8,0).
  fitted.put("InsertionPoint", point(0, 0));
  std::tie(low, high) = boundingBoxOf(fitted);
  EXPECT_EQ(low, (Point3{0, 0, 0}));
  EXPECT_EQ(high, (Point3{8, 2, 0}));
  EXPECT_NE(save(d).find(" 11\n8\n 21\n0\n"), std::string::npos) << "its second point moved";
}

TEST_F(CadFileTest, OnlyTwoDimensionalPolylinesAreOfType23) {
  // A 3-D polyline and a polyface mesh are never lengthened as 2-D polylines are.
  struct Case {
    const char* flags;
    std::int32_t type;
  } cases[] = {{"0", 23}, {"1", 23}, {"8", 2}, {"16", 25}, {"64", 39}};
  // In code 70, flag 1 is closed, 8 a 3-D polyline, 16 a polygon mesh and 64 a polyface mesh. Only
  // 0 and 1 leave a 2-D polyline of type 23.
  for (const Case& c : cases) {
    std::string bytes =
        "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n" + std::string(c.flags) +
        "\n  0\nVERTEX\n  8\n0\n 10\n1\n 20\n2\n  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n";
    OpenDrawing d = open(bytes);
    EXPECT_EQ(d.modelSpace().call("Item", {0}).get("EntityType").toInt32(), c.type) << c.flags;
  }
}

}  // namespace
}  // namespace gw::cad::file::test
