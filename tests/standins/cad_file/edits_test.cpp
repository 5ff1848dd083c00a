// Each kind of change through automation, on a fresh copy of the R2000 sample: the tags it
// rewrites, adds or removes, record by record; every other record keeps its bytes.
#include <gmock/gmock.h>

#include <functional>
#include <numbers>

#include "cad_file_fixture.h"
#include "platform/codepage936.h"

namespace gw::cad::file::test {
namespace {

using Changes = std::map<std::string, std::vector<std::string>>;

// A named edit and the changes it should cause. Each handle maps to the strings tagChanges gives,
// or to the single marker "(gone)" for a record that should disappear.
struct EditCase {
  const char* name;
  std::function<void(const OpenDrawing&)> edit;
  Changes expected;  // by handle; records not named keep their bytes
};

// Lets gtest print the parameter by its name instead of by its bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class Edit : public CadFileTest, public ::testing::WithParamInterface<EditCase> {};

// Only records that carry a handle in the sample are checked: records that are not named must
// match byte for byte, and named records must show exactly the expected tag changes. Records that
// appear only in the saved file are not walked.
TEST_P(Edit, ChangesItsTagsAndNoOthers) {
  const EditCase& c = GetParam();
  const std::string bytes = sampleDrawing(Version::R2000);
  OpenDrawing d = open(bytes);
  c.edit(d);
  const std::string saved = save(d);

  const auto before = recordsByHandle(bytes);
  const auto after = recordsByHandle(saved);
  const auto rawBefore = rawRecordsByHandle(bytes);
  const auto rawAfter = rawRecordsByHandle(saved);
  for (const auto& [handle, raw] : rawBefore) {
    auto expected = c.expected.find(handle);
    if (expected == c.expected.end()) {
      // A record missing after the save compares as the text "(gone)", so the failure names what
      // happened.
      EXPECT_EQ(rawAfter.count(handle) ? rawAfter.at(handle) : "(gone)", raw)
          << "record " << handle;
    } else if (expected->second == std::vector<std::string>{"(gone)"}) {
      EXPECT_EQ(after.count(handle), 0u) << "record " << handle;
    } else {
      // Compared without regard to order, because tagChanges lists replaced and added tags before
      // removed ones.
      EXPECT_THAT(tagChanges(before.at(handle), after.at(handle)),
                  ::testing::UnorderedElementsAreArray(expected->second))
          << "record " << handle;
    }
  }
}

Variant entity(const OpenDrawing& d, std::string_view h) {
  return d.entity(h);
}

// The Chinese string as the file holds it, in code page 936, which matches the sample's ANSI_936
// code page.
const std::string kTwoChinese = toCp936(u"中文字");

INSTANTIATE_TEST_SUITE_P(
    Changes, Edit,
    ::testing::Values(
        EditCase{"LightweightVertexMoved",
                 [](const OpenDrawing& d) {
                   // Index 1 is the second vertex, at (30, 0). New values are written in short
                   // form ("31", not "31.0").
                   entity(d, kLightweight).put("Coordinate", {Arg(1)}, point(31, 1));
                 },
                 {{"60", {"10=31", "20=1"}}}},
        EditCase{"LightweightWidthsWhereThereWereNone",
                 [](const OpenDrawing& d) {
                   // The third vertex had no widths, so the tags 40 and 41 are added rather than
                   // rewritten.
                   entity(d, kLightweight).call("SetWidth", {2, 0.5, 0.6});
                 },
                 {{"60", {"+40=0.5", "+41=0.6"}}}},
        EditCase{"LightweightOpened",
                 [](const OpenDrawing& d) { entity(d, kLightweight).put("Closed", false); },
                 {{"60", {"70=0"}}}},
        EditCase{
            "LightweightVertexAdded",
            [](const OpenDrawing& d) {
              // Appending a fourth vertex raises the count 90 to 4 and adds one 10/20 pair. The
              // first three vertices keep their tags.
              entity(d, kLightweight).put("Coordinates", doubles({20, 0, 30, 0, 30, 10, 20, 10}));
            },
            {{"60", {"90=4", "+10=20", "+20=10"}}}},
        EditCase{"LightweightVertexRemoved",
                 [](const OpenDrawing& d) {
                   // The removed tags keep the text they had in the file ("30.0" and "10.0").
                   entity(d, kLightweight).put("Coordinates", doubles({20, 0, 30, 0}));
                 },
                 {{"60", {"90=2", "-10=30.0", "-20=10.0"}}}},
        EditCase{"PolylineVertexRemoved",
                 [](const OpenDrawing& d) {
                   // Dropping the third vertex removes its own VERTEX record, 53, while 51, 52 and
                   // the SEQEND keep their bytes.
                   entity(d, kPolyline).put("Coordinates", doubles({0, 0, 0, 10, 0, 0}));
                 },
                 {{"53", {"(gone)"}}}},
        EditCase{"PolylineClosed",
                 [](const OpenDrawing& d) { entity(d, kPolyline).put("Closed", true); },
                 {{"50", {"70=1"}}}},
        EditCase{"PolylineConstantWidth",
                 [](const OpenDrawing& d) { entity(d, kPolyline).put("ConstantWidth", 0.25); },
                 {{"51", {"40=0.25", "41=0.25"}},
                  {"52", {"+40=0.25", "+41=0.25"}},
                  {"53", {"40=0.25", "41=0.25"}}}},
        EditCase{"LineStartMovedAlongX",
                 [](const OpenDrawing& d) { entity(d, kLine).put("StartPoint", point(0, 2)); },
                 {{"40", {"10=0"}}}},
        EditCase{"LineEndMovedUpAndOut",
                 [](const OpenDrawing& d) { entity(d, kLine).put("EndPoint", point(11, 3, 1)); },
                 {{"40", {"21=3", "31=1"}}}},
        EditCase{"TextLayer",
                 [](const OpenDrawing& d) { entity(d, kLeftText).put("Layer", "Walls"); },
                 {{"70", {"8=Walls"}}}},
        EditCase{"TextTurned",
                 [](const OpenDrawing& d) {
                   // The rotation is given in radians but written in degrees, π/2 as 90. The
                   // sample's text had no 50, so the tag is added.
                   entity(d, kLeftText).put("Rotation", std::numbers::pi / 2);
                 },
                 {{"70", {"+50=90"}}}},
        EditCase{"TextHeight",
                 [](const OpenDrawing& d) { entity(d, kLeftText).put("Height", 5.0); },
                 {{"70", {"40=5"}}}},
        // A centred text keeps its start; its alignment point follows the new width (6).
        EditCase{"CentredTextString",
                 [](const OpenDrawing& d) { entity(d, kCentredText).put("TextString", u"中文字"); },
                 {{"71", {"1=" + kTwoChinese, "11=19"}}}},
        EditCase{"CentredTextMoved",
                 [](const OpenDrawing& d) {
                   // From a start of (0, 0), the alignment point lands at 4, half of the width 8
                   // for the four glyphs, rather than keeping the file's 3.7 offset between 16.3
                   // and 20.
                   entity(d, kCentredText).put("InsertionPoint", point(0, 0));
                 },
                 {{"71", {"10=0", "20=0", "11=4", "21=0"}}}},
        EditCase{"MTextString",
                 [](const OpenDrawing& d) { entity(d, kMText).put("TextString", "x"); },
                 {{"80", {"1=x", "-3=" + std::string(250, 'a')}}}},
        EditCase{"MTextLongerString",
                 [](const OpenDrawing& d) {
                   // 300 characters are split into a 250-character code 3 chunk, which replaces
                   // the old one, and a 50-character code 1.
                   entity(d, kMText).put("TextString", std::string(300, 'b'));
                 },
                 {{"80", {"3=" + std::string(250, 'b'), "1=" + std::string(50, 'b')}}}},
        EditCase{"MTextWidth",
                 [](const OpenDrawing& d) { entity(d, kMText).put("Width", 0.0); },
                 {{"80", {"41=0"}}}},
        EditCase{
            "MTextTurned",
            [](const OpenDrawing& d) { entity(d, kMText).put("Rotation", std::numbers::pi / 2); },
            {{"80", {"+50=90"}}}},
        EditCase{"MTextColourByBlock",
                 [](const OpenDrawing& d) { entity(d, kMText).put("color", std::int32_t{0}); },
                 {{"80", {"+62=0"}}}},
        EditCase{"CircleLayer",
                 [](const OpenDrawing& d) { entity(d, kCircle).put("Layer", "Walls"); },
                 {{"90", {"8=Walls"}}}},
        EditCase{"InsertColourLeavesItsAttributesTheirOwn",
                 [](const OpenDrawing& d) { entity(d, kInsert).put("color", std::int32_t{4}); },
                 {{"A0", {"+62=4"}}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Five coordinates on a three-vertex polyline: the two extra vertices must become VERTEX records
// of their own, owned by the polyline, and the third vertex keeps its record, 53.
TEST_F(CadFileTest, VerticesAddedToAPolylineAreVertexRecordsOfTheirOwn) {
  OpenDrawing d = open(sampleDrawing(Version::R2000));
  d.entity(kPolyline).put("Coordinates", doubles({0, 0, 0, 10, 0, 0, 10, 5, 0, 0, 5, 0, -1, 5, 0}));
  const std::string saved = save(d);
  OpenDrawing again = openFile(out);
  const Entity& p = again.drawingEntity(kPolyline);
  ASSERT_EQ(p.vertices.size(), 5u);
  EXPECT_EQ(p.vertices[3].at, (Point3{0, 5, 0}));
  EXPECT_EQ(p.vertices[4].at, (Point3{-1, 5, 0}));
  // Looks the polyline up by handle in the reopened drawing, then takes its file entity, whose
  // children are the vertex records.
  const dxf::Entity* file =
      again.file->fileEntity(again.app->drawing().findHandle(kPolyline).value());
  std::set<std::string> handles;
  for (const dxf::Record& v : file->children) {
    EXPECT_EQ(v.type(), "VERTEX");
    EXPECT_EQ(v.find(330)->trimmed(), kPolyline);
    handles.insert(std::string(v.handle()));
  }
  EXPECT_EQ(handles.size(), 5u) << "each with a handle of its own";
  EXPECT_EQ(handles.count("53"), 1u);
}

}  // namespace
}  // namespace gw::cad::file::test
