// Round trips through the drawing: a file opened and saved is the same bytes, also after
// setting properties to the values they have; edits made through automation change the tags
// they concern, where the CAD program keeps them, and nothing else.
#include <gmock/gmock.h>

#include <set>
#include <tuple>

#include "cad_file_fixture.h"
#include "standins/cad/dxf/tag.h"

namespace gw::cad::file::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The bool goes into the first field of SampleOptions, which the packed-entity tests name crlf;
// the second field, filled from handles() in the R12 tests, is always true here.
class RoundTrip : public CadFileTest,
                  public ::testing::WithParamInterface<std::tuple<Version, bool>> {
 protected:
  Version version() const { return std::get<0>(GetParam()); }
  SampleOptions options() const { return {std::get<1>(GetParam()), true}; }
  // True from R13 on, by the enum's order; only such drawings carry the MTEXT and lightweight
  // polyline the tests below use.
  bool modern() const { return version() >= Version::R13; }
};

// With no edits at all, the saved bytes must equal the sample's for each of the eight parameter
// pairs.
TEST_P(RoundTrip, OpenAndSaveGiveTheSameBytes) {
  const std::string bytes = sampleDrawing(version(), options());
  OpenDrawing d = open(bytes);
  EXPECT_EQ(save(d), bytes);
}

// Each put writes back the value its get just returned, so the writer must see that nothing
// changed and keep the file's own text rather than a reformatted number.
TEST_P(RoundTrip, PropertiesSetToTheirOwnValuesChangeNoByte) {
  const std::string bytes = sampleDrawing(version(), options());
  OpenDrawing d = open(bytes);
  Variant polyline = d.entity(kPolyline);
  polyline.put("Coordinate", {Arg(1)}, polyline.get("Coordinate", {Arg(1)}));
  polyline.put("color", polyline.get("color"));
  polyline.put("Layer", polyline.get("Layer"));
  polyline.put("Closed", polyline.get("Closed"));
  Variant start, end;
  polyline.call("GetWidth", {1, byRef(start), byRef(end)});
  polyline.call("SetWidth", {1, start, end});
  for (std::string_view h : {kLeftText, kCentredText}) {
    Variant text = d.entity(h);
    for (const char* property : {"TextString", "Height", "InsertionPoint", "ScaleFactor"})
      text.put(property, text.get(property));
  }
  if (modern()) {
    Variant mtext = d.entity(kMText);
    for (const char* property : {"TextString", "Height", "InsertionPoint", "AttachmentPoint"})
      mtext.put(property, mtext.get(property));
    Variant lw = d.entity(kLightweight);
    lw.put("Coordinates", lw.get("Coordinates"));
  }
  EXPECT_EQ(save(d), bytes);
}

TEST_P(RoundTrip, EditsRewriteOnlyTheirTags) {
  const std::string bytes = sampleDrawing(version(), options());
  OpenDrawing d = open(bytes);
  Variant polyline = d.entity(kPolyline);
  // The system's lengthening: read the second vertex, move it, write it back.
  Point3 second = pointOf(polyline.get("Coordinate", {Arg(1)}));
  // The sample's second vertex must sit at x 10, y 0: after adding 5, record 52 below expects
  // 10=15 and 20=0.
  polyline.put("Coordinate", {Arg(1)}, point(second.x + 5.0, second.y));
  polyline.call("SetWidth", {1, 0.3, 0.4});
  polyline.put("color", std::int32_t{1});
  d.entity(kLeftText).put("ScaleFactor", 0.75);
  d.entity(kLine).put("color", std::int32_t{5});
  if (modern()) {
    d.entity(kMText).put("AttachmentPoint", std::int32_t{1});
    d.entity(kMText).put("Height", 2.0);
  }
  const std::string saved = save(d);

  // Parsed tags per handle feed tagChanges; the raw forms catch any byte difference, spacing and
  // line endings included, in records no edit should touch.
  const auto before = recordsByHandle(bytes);
  const auto after = recordsByHandle(saved);
  const auto rawBefore = rawRecordsByHandle(bytes);
  const auto rawAfter = rawRecordsByHandle(saved);
  // Handles the edits may rewrite: 40 takes the line's colour, 70 the text's width factor, 80 the
  // MTEXT's changes, and 50 to 54 each take the polyline's colour, as the checks below show.
  const std::set<std::string> touched = {"40", "50", "51", "52", "53", "54", "70", "80"};
  ASSERT_EQ(rawBefore.size(), rawAfter.size());
  for (const auto& [handle, raw] : rawBefore) {
    if (!touched.count(handle)) {
      EXPECT_EQ(rawAfter.at(handle), raw) << "record " << handle;
    }
  }

  Point3 corner;
  // In tagChanges' output a leading + marks a tag the record lacked before; without it, the tag
  // was there and now holds the new value.
  auto changes = [&](const char* h) { return tagChanges(before.at(h), after.at(h)); };
  EXPECT_THAT(changes("40"), ElementsAre("62=5"));
  EXPECT_THAT(changes("50"), ElementsAre("+62=1"));
  EXPECT_THAT(changes("51"), ElementsAre("+62=1"));
  // Record 52, the moved vertex, also has both coordinates rewritten in the writer's form and its
  // widths added as new 40 and 41 tags.
  EXPECT_THAT(changes("52"), UnorderedElementsAre("+62=1", "10=15", "20=0", "+40=0.3", "+41=0.4"));
  EXPECT_THAT(changes("53"), ElementsAre("+62=1"));
  EXPECT_THAT(changes("54"), ElementsAre("+62=1"));
  EXPECT_THAT(changes("70"), ElementsAre("+41=0.75"));
  if (modern()) {
    // The frame stays where it was: the insertion point moves to its top left corner.
    corner = pointOf(d.entity(kMText).get("InsertionPoint"));
    // Only the direction is checked here; the exact corner is read from the drawing and compared
    // as formatDouble text, the form the writer uses.
    EXPECT_LT(corner.x, 40.0);
    EXPECT_GT(corner.y, 40.0);
    EXPECT_THAT(changes("80"),
                UnorderedElementsAre("10=" + dxf::formatDouble(corner.x),
                                     "20=" + dxf::formatDouble(corner.y), "40=2", "71=1"));
  }

  // Where the new tags went: colour after the layer, widths after the vertex's z.
  Tags expected = {{0, "VERTEX"}, {5, "52"}};
  // Records from R13 on carry the owner handle 330 and the subclass markers 100, and R12 records
  // do not; the whole record is compared, so tag order counts.
  if (modern()) expected.insert(expected.end(), {{330, "50"}, {100, "AcDbEntity"}});
  expected.insert(expected.end(), {{8, "0"}, {62, "1"}});
  if (modern()) expected.insert(expected.end(), {{100, "AcDbVertex"}, {100, "AcDb2dVertex"}});
  expected.insert(expected.end(),
                  {{10, "15"}, {20, "0"}, {30, "0.0"}, {40, "0.3"}, {41, "0.4"}, {70, "0"}});
  EXPECT_EQ(after.at("52"), expected);

  // What the file says, read back.
  OpenDrawing again = openFile(out);
  // Reads the saved file at out back through the drawing, to check what the new tags mean and not
  // just their text.
  const Entity& p = again.drawingEntity(kPolyline);
  EXPECT_EQ(p.color, 1);
  ASSERT_EQ(p.vertices.size(), 3u);
  EXPECT_EQ(p.vertices[1].at, (Point3{15, 0, 0}));
  EXPECT_EQ(p.vertices[1].startWidth, 0.3);
  EXPECT_EQ(p.vertices[1].endWidth, 0.4);
  // Only segment 1 got widths, so the third vertex must still read 0.
  EXPECT_EQ(p.vertices[2].startWidth, 0.0);
  EXPECT_EQ(again.drawingEntity(kLeftText).text.widthFactor, 0.75);
  if (modern()) {
    const TextProps& m = again.drawingEntity(kMText).text;
    EXPECT_EQ(m.attachment, 1);
    EXPECT_EQ(m.height, 2.0);
    EXPECT_NEAR(pointOf(again.entity(kMText).get("InsertionPoint")).y, corner.y, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip,
                         ::testing::Combine(::testing::Values(Version::R12, Version::R2000,
                                                              Version::R2007, Version::R2018),
                                            ::testing::Bool()));

// With both options false, an R12 file with no handles and six model space entities must still
// save byte for byte.
TEST_F(CadFileTest, AnR12DrawingWithoutHandlesComesBackTheSame) {
  const std::string bytes = sampleDrawing(Version::R12, {false, false});
  OpenDrawing d = open(bytes);
  EXPECT_EQ(d.modelSpace().get("Count").toInt32(), 6);
  EXPECT_EQ(save(d), bytes);
}

}  // namespace
}  // namespace gw::cad::file::test
