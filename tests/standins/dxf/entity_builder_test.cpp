// New entities: the tag lists for R12 and for R13 on, handles and owners, MTEXT contents in
// pieces, and no MTEXT in R12 drawings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <utility>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/entity_layouts.h"
#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/mtext_contents.h"
#include "standins/cad/dxf/tag_writer.h"

namespace gw::cad::dxf {
namespace {

using test::lines;
using ::testing::ElementsAre;
using Pairs = std::vector<std::pair<int, std::string>>;

// Each tag becomes its code and trimmed value, so padded integers such as "     1" compare as "1"
// in the expectations.
Pairs pairsOf(const Record& r) {
  Pairs p;
  for (const Tag& t : r.tags) p.emplace_back(t.code(), std::string(t.trimmed()));
  return p;
}

// The smallest R2000 drawing the builders need: $HANDSEED 100, a *Model_Space block record under
// 1F and an empty ENTITIES section. New records are expected to take handles from 100 upward and
// to be owned by 1F.
Document r2000(std::string_view codePage = "ANSI_936") {
  return parseDocument(lines({"0", "SECTION",      "2", "HEADER",
                              "9", "$ACADVER",     "1", "AC1015",
                              "9", "$DWGCODEPAGE", "3", std::string(codePage),
                              "9", "$HANDSEED",    "5", "100",
                              "0", "ENDSEC",       "0", "SECTION",
                              "2", "TABLES",       "0", "TABLE",
                              "2", "BLOCK_RECORD", "5", "1",
                              "0", "BLOCK_RECORD", "5", "1F",
                              "2", "*Model_Space", "0", "ENDTAB",
                              "0", "ENDSEC",       "0", "SECTION",
                              "2", "ENTITIES",     "0", "ENDSEC",
                              "0", "EOF"}),
                       "r2000.dxf");
}

// With handling the header turns handles on with a seed of 20; without it the builders write no
// handles at all.
Document r12(bool handling) {
  std::string header = lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009"});
  if (handling) header += lines({"9", "$HANDLING", "70", "1", "9", "$HANDSEED", "5", "20"});
  return parseDocument(
      header + lines({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}),
      "r12.dxf");
}

// Two vertices, the first with start and end widths of 0.5, on layer TBL in color 1; open unless a
// test sets closed.
NewPolyline tableBorder() {
  NewPolyline p;
  p.layer = u"TBL";
  p.color = 1;
  p.vertices = {{0, 0, 0.5, 0.5}, {10, 0, 0, 0}};
  return p;
}

// Handles go out in record order: POLYLINE 100, vertices 101 and 102, SEQEND 103, after which the
// seed reads 104. The children are owned by the POLYLINE and the POLYLINE by model space.
TEST(PolylineBuilder, R2000TagsHandlesAndOwners) {
  Document doc = r2000();
  Entity e = buildPolyline(doc, tableBorder());
  EXPECT_EQ(pairsOf(e.main), (Pairs{{0, "POLYLINE"},
                                    {5, "100"},
                                    {330, "1F"},
                                    {100, "AcDbEntity"},
                                    {8, "TBL"},
                                    {62, "1"},
                                    {100, "AcDb2dPolyline"},
                                    {66, "1"},
                                    {10, "0"},
                                    {20, "0"},
                                    {30, "0"},
                                    {70, "0"}}));
  ASSERT_EQ(e.children.size(), 2u);
  EXPECT_EQ(pairsOf(e.children[0]), (Pairs{{0, "VERTEX"},
                                           {5, "101"},
                                           {330, "100"},
                                           {100, "AcDbEntity"},
                                           {8, "TBL"},
                                           {62, "1"},
                                           {100, "AcDbVertex"},
                                           {100, "AcDb2dVertex"},
                                           {10, "0"},
                                           {20, "0"},
                                           {30, "0"},
                                           {40, "0.5"},
                                           {41, "0.5"},
                                           {70, "0"}}));
  EXPECT_EQ(e.children[1].find(10)->value(), "10");
  EXPECT_EQ(e.children[1].find(5)->value(), "102");
  // seqend is optional on an Entity, but a POLYLINE must get one.
  ASSERT_TRUE(e.seqend);
  EXPECT_EQ(
      pairsOf(*e.seqend),
      (Pairs{{0, "SEQEND"}, {5, "103"}, {330, "100"}, {100, "AcDbEntity"}, {8, "TBL"}, {62, "1"}}));
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "104");
}

// Without $HANDLING no record has a 5 or a 330, R12 has no subclass markers, closed sets 70 to 1,
// and a reset color leaves 62 out.
TEST(PolylineBuilder, R12WithoutHandlingHasNoHandlesNorSubclasses) {
  Document doc = r12(false);
  NewPolyline item = tableBorder();
  item.closed = true;
  item.color.reset();
  Entity e = buildPolyline(doc, item);
  EXPECT_EQ(
      pairsOf(e.main),
      (Pairs{{0, "POLYLINE"}, {8, "TBL"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "1"}}));
  EXPECT_EQ(pairsOf(e.children[0]), (Pairs{{0, "VERTEX"},
                                           {8, "TBL"},
                                           {10, "0"},
                                           {20, "0"},
                                           {30, "0"},
                                           {40, "0.5"},
                                           {41, "0.5"},
                                           {70, "0"}}));
  EXPECT_EQ(pairsOf(*e.seqend), (Pairs{{0, "SEQEND"}, {8, "TBL"}}));
}

// With $HANDLING the R12 records take handles 20 through 23 from the seed but still get no owner
// under 330; the seed then reads 24.
TEST(PolylineBuilder, R12WithHandlingNumbersEveryRecord) {
  Document doc = r12(true);
  Entity e = buildPolyline(doc, tableBorder());
  EXPECT_EQ(e.main.handle(), "20");
  EXPECT_EQ(e.children[0].handle(), "21");
  EXPECT_EQ(e.children[1].handle(), "22");
  EXPECT_EQ(e.seqend->handle(), "23");
  EXPECT_EQ(e.main.find(330), nullptr);
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "24");
}

// A polyline needs at least two vertices, and a NaN coordinate has no number text, so both are
// refused with invalid_argument.
TEST(PolylineBuilder, RefusesWhatCannotBeWritten) {
  Document doc = r2000();
  NewPolyline one;
  one.vertices = {{0, 0, 0, 0}};
  EXPECT_THROW(buildPolyline(doc, one), std::invalid_argument);
  NewPolyline nan = tableBorder();
  nan.vertices[1].x = std::nan("");
  EXPECT_THROW(buildPolyline(doc, nan), std::invalid_argument);
}

// Rotation, width factor and style follow the text value, and the contents go through the
// drawing's code page ANSI_936; textContents reads back the same string.
TEST(TextBuilder, R2000Tags) {
  Document doc = r2000();
  NewText t;
  t.layer = u"T";
  t.x = 1.5;
  t.y = -2;
  t.height = 3.5;
  t.contents = u"表格";
  t.rotationDegrees = 90;
  t.widthFactor = 0.8;
  t.style = u"CJK";
  Entity e = buildText(doc, t);
  EXPECT_EQ(pairsOf(e.main), (Pairs{{0, "TEXT"},
                                    {5, "100"},
                                    {330, "1F"},
                                    {100, "AcDbEntity"},
                                    {8, "T"},
                                    {100, "AcDbText"},
                                    {10, "1.5"},
                                    {20, "-2"},
                                    {30, "0"},
                                    {40, "3.5"},
                                    {1, "\xB1\xED\xB8\xF1"},
                                    {50, "90"},
                                    {41, "0.8"},
                                    {7, "CJK"},
                                    {100, "AcDbText"}}));
  EXPECT_EQ(textContents(doc, e.main), u"表格");
}

// At zero rotation R12 gets no 50, while 41 and 7 are written even at their defaults of 1 and
// Standard.
TEST(TextBuilder, R12TagsNoRotationWhenLevelAndTheAlignmentPointWhenJustified) {
  Document doc = r12(false);
  NewText t;
  t.contents = u"x";
  t.color = 3;
  EXPECT_EQ(pairsOf(buildText(doc, t).main), (Pairs{{0, "TEXT"},
                                                    {8, "0"},
                                                    {62, "3"},
                                                    {10, "0"},
                                                    {20, "0"},
                                                    {30, "0"},
                                                    {40, "2.5"},
                                                    {1, "x"},
                                                    {41, "1"},
                                                    {7, "Standard"}}));

  // Right-justified: the alignment point places it.
  t.horizontalAlignment = 2;
  // A nonzero horizontal alignment adds 72 and the alignment point 11/21/31 after 7, while the
  // first point under 10 is still taken from x.
  t.x = 1;
  t.alignX = 4.5;
  t.alignY = -0.25;
  EXPECT_EQ(pairsOf(buildText(doc, t).main), (Pairs{{0, "TEXT"},
                                                    {8, "0"},
                                                    {62, "3"},
                                                    {10, "1"},
                                                    {20, "0"},
                                                    {30, "0"},
                                                    {40, "2.5"},
                                                    {1, "x"},
                                                    {41, "1"},
                                                    {7, "Standard"},
                                                    {72, "2"},
                                                    {11, "4.5"},
                                                    {21, "-0.25"},
                                                    {31, "0"}}));
}

// A newline becomes ^J and a carriage return ^M, while a literal caret is stored as a caret and a
// space. So the typed "^J" reads back as two characters and not as a line break, and a trailing
// caret becomes "^ ".
TEST(TextBuilder, ControlCharactersAreWrittenInCaretNotation) {
  Document doc = r2000();
  NewText t;
  t.contents = u"two\nlines\r^Jand ^ caret^";
  Entity e = buildText(doc, t);
  const Tag* value = e.main.find(1);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->value(), "two^Jlines^M^ Jand ^  caret^ ");
  EXPECT_EQ(doc.text(*value), u"two\nlines\r^Jand ^ caret^");
}

// The 248 a's leave too little room for the 7-character \H0.7x; code, so the first piece stops at
// 248 and the code opens the second. The second piece holds the code plus 243 b's, which makes
// 250. The last 57 b's, the paragraph break and the 中 go under 1.
TEST(MTextBuilder, R2000TagsWithContentsInPieces) {
  // ANSI_1252 has no 中, so it must be written as a \U+ escape instead of code-page bytes.
  Document doc = r2000("ANSI_1252");
  NewMText m;
  m.x = 5;
  m.y = 6;
  m.height = 2.5;
  m.referenceWidth = 40;
  m.attachment = 5;
  m.lineSpacing = 1.5;
  m.contents = std::u16string(248, u'a') + u"\\H0.7x;" + std::u16string(300, u'b') + u"\r\n中";
  std::vector<Entity> out = buildMText(doc, m);
  ASSERT_EQ(out.size(), 1u);
  const Pairs p = pairsOf(out[0].main);
  const Pairs expected{{0, "MTEXT"},
                       {5, "100"},
                       {330, "1F"},
                       {100, "AcDbEntity"},
                       {8, "0"},
                       {100, "AcDbMText"},
                       {10, "5"},
                       {20, "6"},
                       {30, "0"},
                       {40, "2.5"},
                       {41, "40"},
                       {71, "5"},
                       {72, "1"},
                       {3, std::string(248, 'a')},
                       {3, "\\H0.7x;" + std::string(243, 'b')},
                       {1, std::string(57, 'b') + "\\P\\U+4E2D"},
                       {7, "Standard"},
                       {73, "1"},
                       {44, "1.5"}};
  EXPECT_EQ(p, expected);
  // Reading back joins the pieces and turns the escape back into 中, but the CR LF stays as \P.
  EXPECT_EQ(textContents(doc, out[0].main),
            std::u16string(248, u'a') + u"\\H0.7x;" + std::u16string(300, u'b') + u"\\P中");
}

// The stacks the conversions write, with a caret where the first 250-character piece ends:
// every caret is stored "^ " in the piece it belongs to, no piece is longer than 250
// characters, and the joined pieces read back as drawn.
TEST(MTextBuilder, CaretsAreStoredWithTheirSpaceInsideTheirPiece) {
  // Stored as "^ ", the caret of ^J would fill places 250 and 251 of the first piece. The whole "^
  // " therefore moves to the second piece, and the first piece ends at 249 characters.
  Document doc = r2000();
  NewMText m;
  m.contents =
      u"m\\A1;{\\H0.7x;\\S2^;}" + std::u16string(229, u'a') + u"^Jb H\\A1;{\\H0.7x;\\S^2;}O";
  std::vector<Entity> out = buildMText(doc, m);
  ASSERT_EQ(out.size(), 1u);
  std::vector<std::string> pieces;
  for (const Tag* t : out[0].main.findAll(3)) pieces.emplace_back(t->value());
  pieces.emplace_back(out[0].main.find(1)->value());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "m\\A1;{\\H0.7x;\\S2^ ;}" + std::string(229, 'a'));
  EXPECT_EQ(pieces[1], "^ Jb H\\A1;{\\H0.7x;\\S^ 2;}O");
  // Reading back turns each "^ " into a single caret again, giving the contents as given.
  EXPECT_EQ(textContents(doc, out[0].main), m.contents);
}

// The drawing file lays an R12 MTEXT out as TEXT entities; the tag level has no MTEXT for R12.
TEST(MTextBuilder, AnR12DrawingHasNone) {
  // Both the record builder and the byte writer throw logic_error, and the writer adds nothing to
  // bytes.
  Document doc = r12(true);
  std::string bytes;
  EXPECT_THROW(buildMText(doc, NewMText{}), std::logic_error);
  NewHandles handles(doc);
  EXPECT_THROW(writeEntity(doc, NewMText{}, handles, bytes), std::logic_error);
  EXPECT_TRUE(bytes.empty());
}

// Attachment points run from 1 to 9 over a three-by-three grid, so 0 and 10 lie just outside it.
TEST(MTextBuilder, RefusesAnAttachmentPointOffTheGrid) {
  Document doc = r2000();
  NewMText m;
  for (int ap : {0, 10}) {
    m.attachment = ap;
    EXPECT_THROW(buildMText(doc, m), std::invalid_argument);
  }
}

// Written straight into a file's bytes, an entity comes out byte for byte as its records are
// written, in documents with either line end, with handles or without, with the same handles;
// a number no reader takes is refused before a byte is written.
TEST(Builders, EntitiesWrittenStraightWriteWhatTheirRecordsWrite) {
  // The closed polyline's vertices mix negative zero, a tiny value and large values with many
  // digits, so both paths' number formatting is compared at its edges.
  NewPolyline open = tableBorder();
  NewPolyline closed;
  closed.closed = true;
  closed.vertices = {{-1.5, 2.25, 0, 0},
                     {1e-7, 3, 0.35, 0.7},
                     {123456.789, -0.0, 0, 0},
                     {-999999999999999.0, 1e15, -2e15, 4503599627370497.0}};
  NewLine line;
  line.color = 3;
  line.start[0] = 1.5;
  line.end[1] = -0.0;
  line.end[2] = 2.0;
  NewLightweightPolyline light;
  light.vertices = {{0, 0, 0, 0}, {10, 0, 0.25, 0.25}, {10, -5, 0, 0}};
  light.closed = true;
  light.elevation = 1.5;
  NewText text;
  text.color = 7;
  text.x = 12.5;
  text.y = -3;
  text.z = 0.5;
  text.contents = u"Ä\tb^";
  text.rotationDegrees = 30;
  text.widthFactor = 0.8;
  NewMText mtext;
  mtext.layer = u"注释";
  mtext.x = 1.0 / 3.0;
  mtext.contents = std::u16string(300, u'x') + u"\n第二行";
  mtext.attachment = 5;
  mtext.lineSpacing = 1.5;
  mtext.rotationDegrees = 90;
  mtext.referenceWidth = 40;

  // Makes a CR LF copy by inserting a CR before each LF; the step of two skips the inserted CR and
  // the LF just found.
  std::string crlf = documentBytes(r2000());
  for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
    crlf.insert(at, 1, '\r');
  const std::vector<std::pair<const char*, std::string>> drawings = {
      {"R2000", documentBytes(r2000())},
      {"R2000 CRLF", crlf},
      {"R12 with handles", documentBytes(r12(true))},
      {"R12 without handles", documentBytes(r12(false))}};
  // Each drawing is parsed twice: one copy gets built records and the other bytes written
  // straight. Each copy has its own NewHandles over the same header, so both should hand out the
  // same handles.
  for (const auto& [name, bytes] : drawings) {
    SCOPED_TRACE(name);
    Document records = parseDocument(bytes, "a.dxf");
    NewHandles fresh(records);
    const bool modern = hasSubclassMarkers(records.version());
    records.appendEntity(buildEntity(records, open, fresh));
    records.appendEntity(buildEntity(records, closed, fresh));
    records.appendEntity(buildEntity(records, line, fresh));
    records.appendEntity(buildEntity(records, text, fresh));
    // Drawings without subclass markers, the R12 ones, get no LWPOLYLINE or MTEXT.
    if (modern) {
      records.appendEntity(buildEntity(records, light, fresh));
      records.appendEntity(buildEntity(records, mtext, fresh));
    }
    // Fresh handles of a second copy of the drawing: the same as the records took.
    Document straight = parseDocument(bytes, "d.dxf");
    NewHandles again(straight);
    std::string tags;
    writeEntity(straight, open, again, tags);
    writeEntity(straight, closed, again, tags);
    writeEntity(straight, line, again, tags);
    writeEntity(straight, text, again, tags);
    if (modern) {
      writeEntity(straight, light, again, tags);
      writeEntity(straight, mtext, again, tags);
    }
    // The built records are written with the drawing's line end in the order main record,
    // children, SEQEND; the straight writer's bytes must equal this text.
    std::string written;
    {
      StringSink sink;
      TagWriter w(sink, records.lineEnd());
      for (const Entity& e : records.entities()->entities) {
        for (const Tag& t : e.main.tags) w.write(t);
        for (const Record& r : e.children)
          for (const Tag& t : r.tags) w.write(t);
        if (e.seqend)
          for (const Tag& t : e.seqend->tags) w.write(t);
      }
      w.flush();
      written = sink.take();
    }
    EXPECT_EQ(tags, written);
    // Both paths must leave $HANDSEED at the same value.
    EXPECT_EQ(straight.headerText("$HANDSEED"), records.headerText("$HANDSEED"));
  }

  // A NaN vertex makes writeEntity throw before it touches bytes, so "kept" stays as it was;
  // buildEntity refuses an infinite coordinate too.
  Document doc = r2000();
  NewPolyline nan = tableBorder();
  nan.vertices[1].x = std::nan("");
  NewHandles handles(doc);
  std::string bytes = "kept";
  EXPECT_THROW(writeEntity(doc, nan, handles, bytes), std::invalid_argument);
  EXPECT_EQ(bytes, "kept");
  NewText far;
  far.y = INFINITY;
  EXPECT_THROW(buildEntity(doc, far, handles), std::invalid_argument);
}

// Handles kept for an entity are given to its records in order; one record too many is a fault.
TEST(Builders, RecordsTakeTheHandlesKeptForThem) {
  Document doc = r2000();
  // The main record takes 40 and the next three records take 90, 91 and 92. A polyline with two
  // vertices needs four handles, so with a run of two its SEQEND has none and building throws
  // logic_error.
  NewHandles kept(0x40, 0x90, 3);
  const Entity e = buildEntity(doc, tableBorder(), kept);
  std::vector<std::string_view> handles{e.main.handle()};
  for (const Record& r : e.children) handles.push_back(r.handle());
  handles.push_back(e.seqend->handle());
  EXPECT_THAT(handles, ElementsAre("40", "90", "91", "92"));
  NewHandles tooFew(0x40, 0x90, 2);
  EXPECT_THROW(buildEntity(doc, tableBorder(), tooFew), std::logic_error);
}

// The layouts' record types and constant values are written without the line-break check the
// values from a drawing get.
TEST(Builders, LayoutConstantsHoldNoLineBreak) {
  // Every layout row of each entity type is checked in both generations; a line break in a
  // constant would split a code/value pair of lines.
  for (std::string_view type :
       {"LINE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "TEXT", "MTEXT"}) {
    for (Generation generation : {Generation::R12, Generation::R13On}) {
      for (const LayoutRow& row : layoutOf(type, generation))
        EXPECT_FALSE(holdsLineBreak(row.constant)) << type << " " << row.code;
    }
  }
}

// Constants are written as they stand: an integer's as an integer tag of its code is padded.
TEST(Builders, LayoutConstantsOfIntegerCodesArePadded) {
  // Only constant rows whose code has an integer width are checked: the text must parse and equal
  // formatInteger's padded form of its value.
  for (std::string_view type :
       {"LINE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "TEXT", "MTEXT"}) {
    for (Generation generation : {Generation::R12, Generation::R13On}) {
      for (const LayoutRow& row : layoutOf(type, generation)) {
        if (row.slot != Slot::Constant || integerWidthOf(row.code) == 0) continue;
        const std::optional<std::int64_t> value = parseInteger(row.constant);
        ASSERT_TRUE(value) << type << " " << row.code;
        EXPECT_EQ(row.constant, formatInteger(row.code, *value)) << type << " " << row.code;
      }
    }
  }
}

// AC1021 is R2007, from which text is written as UTF-8 rather than in a code page. The drawing has
// no ENTITIES section, so addText adds one after HEADER. The result must come through a write,
// parse and write again unchanged.
TEST(Builders, Utf8FromR2007) {
  Document doc = parseDocument(lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1021",
                                      "0", "ENDSEC", "0", "EOF"}),
                               "r2007.dxf");
  NewText t;
  t.contents = u"中";
  Entity& e = addText(doc, t);
  EXPECT_EQ(e.main.find(1)->value(), "\xE4\xB8\xAD");
  ASSERT_NE(doc.entities(), nullptr) << "an ENTITIES section is made when there is none";
  EXPECT_EQ(doc.sections()[1].sectionName(), "ENTITIES");
  EXPECT_EQ(documentBytes(parseDocument(documentBytes(doc), "again")), documentBytes(doc));
}

}  // namespace
}  // namespace gw::cad::dxf
