// Round trips over the versions the stand-in reads: a drawing read and written back is the
// same bytes; its structure is what the file holds; an edit or an appended entity changes
// those bytes and no others.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"

namespace gw::cad::dxf {
namespace {

using test::kSampleChinese;
using test::sampleDrawing;

// Each parameter pairs a version with a line-end choice; sample builds the test drawing for it,
// and modern means R13 or later.
class RoundTrip : public ::testing::TestWithParam<std::tuple<Version, bool>> {
 protected:
  Version version() const { return std::get<0>(GetParam()); }
  bool crlf() const { return std::get<1>(GetParam()); }
  std::string eol() const { return crlf() ? "\r\n" : "\n"; }
  bool modern() const { return version() >= Version::R13; }
  std::string sample() const { return sampleDrawing(version(), crlf()); }
};

// Entity types in file order, to compare with an expected list.
std::vector<std::string_view> typesOf(const std::vector<Entity>& entities) {
  std::vector<std::string_view> types;
  for (const Entity& e : entities) types.push_back(e.type());
  return types;
}

// Reading then writing with no edits must reproduce every byte, and the document's line end is
// judged from the file.
TEST_P(RoundTrip, WritesBackTheSameBytes) {
  const std::string bytes = sample();
  Document doc = parseDocument(bytes, "sample.dxf");
  EXPECT_EQ(documentBytes(doc), bytes);
  EXPECT_EQ(doc.lineEnd(), crlf() ? LineEnd::CrLf : LineEnd::Lf);
}

TEST_P(RoundTrip, GroupsSectionsTablesBlocksAndEntities) {
  Document doc = parseDocument(sample(), "sample.dxf");
  EXPECT_EQ(doc.version(), version());

  // The expected section list grows with the version: CLASSES and OBJECTS from R13, THUMBNAILIMAGE
  // from R2000, ACDSDATA from R2013.
  std::vector<std::string_view> names;
  for (const Section& s : doc.sections()) names.push_back(s.sectionName());
  std::vector<std::string_view> expected{"HEADER"};
  if (modern()) expected.push_back("CLASSES");
  for (auto n : {"TABLES", "BLOCKS", "ENTITIES"}) expected.push_back(n);
  if (modern()) expected.push_back("OBJECTS");
  if (version() >= Version::R2000) expected.push_back("THUMBNAILIMAGE");
  if (version() >= Version::R2013) expected.push_back("ACDSDATA");
  EXPECT_EQ(names, expected);

  ASSERT_NE(doc.header(), nullptr);
  // Variable, table, record and block lookups ignore case ("$insunits", "layer", "standard",
  // "b1").
  EXPECT_EQ(doc.header()->find("$insunits")->value(70)->toInteger(), 4);
  // The number text is returned as the file wrote it, not reformatted.
  EXPECT_EQ(doc.headerValue("$EXTMIN", 10)->value(), "1.000000000000000E+20");
  EXPECT_EQ(doc.header()->find("$NOSUCHVAR"), nullptr);

  const Table* layers = doc.tables()->find("layer");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->records.size(), 2u);
  EXPECT_EQ(doc.text(*layers->records[1].find(2)), kSampleChinese);
  // In R12 a DIMSTYLE's 5 group is no handle, so handle() is empty there and 27 from R13 on.
  EXPECT_EQ(doc.tables()->find("DIMSTYLE")->find("standard")->handle(), modern() ? "27" : "");

  const Block* block = doc.blocks()->find("b1");
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(typesOf(block->entities), (std::vector<std::string_view>{"ATTDEF", "POLYLINE"}));
  // VERTEX records become the POLYLINE's children and the SEQEND is held apart, not as a sibling
  // entity.
  EXPECT_EQ(block->entities[1].children.size(), 2u);
  EXPECT_TRUE(block->entities[1].seqend.has_value());

  const std::vector<Entity>& entities = doc.entities()->entities;
  std::vector<std::string_view> types{"LINE", "POLYLINE", "TEXT"};
  if (modern()) types.insert(types.end(), {"MTEXT", "LWPOLYLINE"});
  types.push_back("INSERT");
  ASSERT_EQ(typesOf(entities), types);

  const Entity& polyline = entities[1];
  ASSERT_EQ(polyline.children.size(), 2u);
  EXPECT_EQ(polyline.children[1].find(10)->toDouble(), 10.5);
  EXPECT_EQ(polyline.children[0].find(40)->toDouble(), 0.35);
  ASSERT_TRUE(polyline.seqend);
  // The SEQEND carries the sample's highest handle, 50F, which the appending test relies on.
  EXPECT_EQ(polyline.seqend->handle(), "50F");

  const Entity& insert = entities.back();
  ASSERT_EQ(insert.children.size(), 1u);
  EXPECT_EQ(insert.children[0].type(), "ATTRIB");
  EXPECT_TRUE(insert.seqend.has_value());

  // Text and layer name decode to the same characters whichever encoding the version stores them
  // in.
  EXPECT_EQ(textContents(doc, entities[2].main), kSampleChinese);
  EXPECT_EQ(doc.text(*entities[2].main.find(8)), kSampleChinese);
  if (modern()) {
    const Record& mtext = entities[3].main;
    // The 330 inside the reactor group is skipped, so find(330) yields the owner 1F.
    EXPECT_EQ(mtext.find(330)->value(), "1F") << "the reactor's 330 is no owner";
    // textContents joins the MTEXT pieces: 250 'a', the formatting codes, the Chinese text, a
    // paragraph code and a plus-minus sign.
    EXPECT_EQ(textContents(doc, mtext), std::u16string(250, u'a') + u"{\\H0.7x;\\S1^2;}" +
                                            std::u16string(kSampleChinese) + u"\\P\u00B1");
    EXPECT_EQ(mtext.find(1000), mtext.findAll(1000).front());
    EXPECT_EQ(doc.modelSpaceRecordHandle(), "1F") << "found whatever its case";
    EXPECT_EQ(doc.objects()->records.size(), 3u);
  } else {
    // An R12 drawing has no BLOCK_RECORD table, so no model space record handle.
    EXPECT_EQ(doc.modelSpaceRecordHandle(), "");
  }
}

// setVertexPoint on vertex 1 (handle 50B) rewrites only its 10 and 20 value lines, "10.5" and
// "0.0" becoming "12.25" and "-3", keeping code lines and line ends; index 2 of two vertices
// throws out_of_range.
TEST_P(RoundTrip, MovingAVertexRewritesOnlyItsTwoValueLines) {
  const std::string bytes = sample();
  Document doc = parseDocument(bytes, "sample.dxf");
  Entity& polyline = doc.entities()->entities[1];
  setVertexPoint(polyline, 1, 12.25, -3);
  std::string expected = bytes;
  const std::string before = eol() + " 10" + eol() + "10.5" + eol() + " 20" + eol() + "0.0";
  // The search starts at that VERTEX so that an earlier 10/20 pair with the same text is not
  // matched.
  const std::size_t at =
      expected.find(before, expected.find("VERTEX" + eol() + "  5" + eol() + "50B"));
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, before.size(),
                   eol() + " 10" + eol() + "12.25" + eol() + " 20" + eol() + "-3");
  EXPECT_EQ(documentBytes(doc), expected);
  EXPECT_THROW(setVertexPoint(polyline, 2, 0, 0), std::out_of_range);
}

TEST_P(RoundTrip, AppendedEntitiesGoBeforeTheEntitiesEndsecAndTouchNothingElse) {
  const std::string bytes = sample();
  Document doc = parseDocument(bytes, "sample.dxf");
  NewText item;
  item.contents = u"new";
  addText(doc, item);
  const std::string out = documentBytes(doc);

  // Expected: the file with the handle seed one past the highest handle (50F) and the new
  // TEXT between the INSERT's SEQEND and the ENTITIES section's ENDSEC.
  std::string expected = bytes;
  const std::string seed = "$HANDSEED" + eol() + "  5" + eol();
  // The new TEXT takes 510, one past 50F, and the seed's two characters become 511.
  expected.replace(expected.find(seed) + seed.size(), 2, "511");
  // The ENDSEC closing ENTITIES is the first one written with the padded code line "  0 ", and the
  // new entity must land right before it.
  const std::size_t at = expected.find("  0 " + eol() + "ENDSEC");
  ASSERT_NE(at, std::string::npos);
  ASSERT_GT(out.size(), expected.size());
  const std::size_t addedSize = out.size() - expected.size();
  // Everything before and after the insertion point matches the edited original byte for byte, so
  // the size difference is exactly the added entity.
  EXPECT_EQ(out.substr(0, at), expected.substr(0, at));
  EXPECT_EQ(out.substr(at + addedSize), expected.substr(at));
  const std::string added = out.substr(at, addedSize);
  // The added bytes open with a new-style "  0" code line and TEXT, using the document's line end.
  EXPECT_EQ(added.rfind("  0" + eol() + "TEXT" + eol(), 0), 0u) << added;
  EXPECT_NE(added.find("  1" + eol() + "new" + eol()), std::string::npos) << added;
  EXPECT_EQ(doc.entities()->entities.back().handle(), "510");
}

// Five versions times two line ends give ten runs, named like the release plus _CrLf or _Lf.
INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip,
                         ::testing::Combine(::testing::Values(Version::R12, Version::R2000,
                                                              Version::R2004, Version::R2007,
                                                              Version::R2018),
                                            ::testing::Bool()),
                         [](const auto& c) {
                           return std::string(releaseName(std::get<0>(c.param))) +
                                  (std::get<1>(c.param) ? "_CrLf" : "_Lf");
                         });

}  // namespace
}  // namespace gw::cad::dxf
