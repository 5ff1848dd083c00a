// Entities made through automation in a new drawing and in an opened one: written with
// fresh handles, model space as owner, the right text style and layer, and read back as
// they were made.
#include <gmock/gmock.h>

#include <algorithm>

#include "cad_file_fixture.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/new_drawing.h"

namespace gw::cad::file::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// An MTEXT of more than one 250-character piece, with inline codes and Chinese.
std::u16string longMText() {
  // The 60 repeats of a seven-character piece give 420 characters on their own, so the contents
  // cannot fit one 250-character piece. The inline height group, the paragraph break and the stack
  // code also have to come back unchanged after a save.
  std::u16string s = u"{\\H0.7x;上标}";
  for (int i = 0; i < 60; ++i) s += u"表格abc ";
  return s + u"\\P第二段 \\S1^2; end";
}

// What the conversions do to a drawing: a bordered cell, its text, a laid-out text.
struct Made {
  // Each handle is read as UTF-8 right after its entity is added. The tests then look the entity
  // up in the saved file by that handle.
  std::string polyline, mtext, text, plain;
};
// All four entities are added through model-space automation calls only, so the same drawing can
// be built on a new drawing and on an opened one.
Made drawTable(const OpenDrawing& d) {
  Variant ms = d.modelSpace();
  // Vertices are flattened as x, y, z triples, giving (0,0,0), (20,0,0) and (20,-8,0). The test
  // expects that third point back exactly.
  Variant p = ms.call("AddPolyline", {doubles({0, 0, 0, 20, 0, 0, 20, -8, 0})});
  // Only segment 0 gets widths, so after reading back vertex 0 starts at 0.35 and vertex 1 stays
  // at 0.0.
  p.call("SetWidth", {0, 0.35, 0.35});
  p.put("color", std::int32_t{1});
  // The width argument of 18.0 comes back as the MTEXT's reference width.
  Variant m = ms.call("AddMText", {point(10, -4), 18.0, longMText()});
  // Attachment 5 is the middle-centre point in the format's numbering.
  m.put("AttachmentPoint", std::int32_t{5});
  m.put("Height", 2.5);
  // The CJK characters are what make the text take the "CJK" style. The plain text added next
  // keeps the current style instead.
  Variant t = ms.call("AddText", {u"单元格 Ω", point(1, -7), 2.0});
  t.put("ScaleFactor", 0.8);
  Variant plain = ms.call("AddText", {"plain", point(1, -20), 2.0});
  return {p.get("Handle").toUtf8(), m.get("Handle").toUtf8(), t.get("Handle").toUtf8(),
          plain.get("Handle").toUtf8()};
}

// Returns the first value with the given group code. A missing code gives "(none)", so the
// expectation fails with a readable value instead of throwing.
std::string valueOf(const Tags& tags, int code) {
  for (const auto& [c, v] : tags)
    if (c == code) return v;
  return "(none)";
}

// A true parameter starts from a new drawing, and false opens the R2000 sample.
class NewEntities : public CadFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A new drawing, or the R2000 sample opened.
  OpenDrawing start() { return GetParam() ? newDrawing() : open(sampleDrawing(Version::R2000)); }
};

TEST_P(NewEntities, AreWrittenAsMadeAndReadBack) {
  OpenDrawing d = start();
  Made made = drawTable(d);
  const std::string saved = save(d);
  // Reopening from out reads back the file the save just wrote, not the drawing still held in
  // memory.
  OpenDrawing again = openFile(out);

  const Entity& p = again.drawingEntity(made.polyline);
  EXPECT_EQ(p.kind, EntityKind::Polyline);
  EXPECT_EQ(p.color, 1);
  // An ASSERT here stops the test before the vertex indexing below runs on a wrong count.
  ASSERT_EQ(p.vertices.size(), 3u);
  EXPECT_EQ(p.vertices[0].startWidth, 0.35);
  EXPECT_EQ(p.vertices[1].startWidth, 0.0);
  EXPECT_EQ(p.vertices[2].at, (Point3{20, -8, 0}));

  const Entity& m = again.drawingEntity(made.mtext);
  EXPECT_EQ(m.kind, EntityKind::MText);
  // Exact equality shows the long contents are split into pieces and joined again without loss.
  EXPECT_EQ(m.text.contents, longMText());
  EXPECT_EQ(m.text.attachment, 5);
  EXPECT_EQ(m.text.height, 2.5);
  EXPECT_EQ(m.text.referenceWidth, 18.0);
  // Numbers are written with 15 significant digits.
  const Point3 at = pointOf(again.entity(made.mtext).get("InsertionPoint"));
  const Point3 was = pointOf(d.entity(made.mtext).get("InsertionPoint"));
  EXPECT_NEAR(at.x, was.x, 1e-12);
  EXPECT_NEAR(at.y, was.y, 1e-12);

  const Entity& t = again.drawingEntity(made.text);
  EXPECT_EQ(t.text.contents, u"单元格 Ω");
  EXPECT_EQ(t.text.widthFactor, 0.8);
  EXPECT_EQ(t.text.insertion, (Point3{1, -7, 0}));

  const auto records = recordsByHandle(saved);
  // The owner, group code 330, is the model-space record handle. A new document reports its own;
  // the sample's is 1F.
  const std::string model =
      GetParam() ? std::string(dxf::newDocument().modelSpaceRecordHandle()) : std::string("1F");
  for (const std::string* h : {&made.polyline, &made.mtext, &made.text, &made.plain})
    EXPECT_EQ(valueOf(records.at(*h), 330), model) << "owner of " << *h;
  // Group code 7 is the text style. Both texts with CJK characters are written with "CJK".
  EXPECT_EQ(valueOf(records.at(made.mtext), 7), "CJK");
  EXPECT_EQ(valueOf(records.at(made.text), 7), "CJK");
  // The ASCII text keeps whatever style is current: "Standard" in a new drawing, "Notes" in the
  // sample.
  EXPECT_EQ(valueOf(records.at(made.plain), 7), GetParam() ? "Standard" : "Notes")
      << "the drawing's current style";

  // $HANDSEED stays past every handle of the file.
  std::uint64_t highest = 0;
  // parseHandle yields an optional, and value() throws on a handle that cannot be parsed, so every
  // record's handle must be valid hex.
  for (const auto& [h, tags] : records) highest = std::max(highest, dxf::parseHandle(h).value());
  OpenDrawing reread = openFile(out);
  // The seed must exceed the largest handle written, so the next entity cannot reuse one.
  EXPECT_GT(dxf::parseHandle(reread.file->document().headerText("$HANDSEED")).value(), highest);
}

TEST_P(NewEntities, AddedStylesAndLayersAreInTheirTables) {
  OpenDrawing d = start();
  drawTable(d);
  // Drawing the table twice checks that the "CJK" style is added on first use only, not once per
  // text.
  drawTable(d);
  // Item 0 is the first entity added, the polyline. Giving it a layer name the table lacks forces
  // a new LAYER record.
  d.modelSpace().call("Item", {0}).put("Layer", u"图层 A");
  const std::string saved = save(d);
  OpenDrawing again = openFile(out);
  const dxf::Tables* tables = again.file->document().tables();
  const dxf::Table* styles = tables->find("STYLE");
  ASSERT_NE(styles->find("CJK"), nullptr);
  // The expected count is one more than the start has: 2 for the new drawing, 3 for the sample.
  EXPECT_EQ(styles->records.size(), GetParam() ? 2u : 3u) << "one style added, once";
  // Group code 4 holds the style's big-font file.
  const dxf::Tag* bigFont = styles->find("CJK")->find(4);
  ASSERT_NE(bigFont, nullptr);
  EXPECT_EQ(bigFont->trimmed(), "gbcbig.shx");
  // The table head's count in code 70 must follow the added record.
  EXPECT_EQ(styles->head.find(70)->toInteger(), static_cast<std::int64_t>(styles->records.size()));

  const dxf::Table* layers = tables->find("LAYER");
  // Layer records are keyed by the name encoded in the drawing's code page, so the lookup encodes
  // the name first.
  const dxf::Record* added = layers->find(again.file->document().encode(u"图层 A"));
  ASSERT_NE(added, nullptr);
  // The new layer's owner is the LAYER table head's handle.
  EXPECT_EQ(added->find(330)->trimmed(), layers->head.handle());
  EXPECT_EQ(again.modelSpace().call("Item", {0}).get("Layer").toString(), u"图层 A");
}

// Instances are named "New" and "Opened" after the parameter.
INSTANTIATE_TEST_SUITE_P(Drawings, NewEntities, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "New" : "Opened"; });

TEST_F(CadFileTest, HandlesOfNewEntitiesAreTheFilesAndNeverTaken) {
  OpenDrawing d = open(sampleDrawing(Version::R2000));
  Made made = drawTable(d);
  // The handles are checked against the records of the untouched sample, so none of them collides
  // with an existing object.
  const auto before = recordsByHandle(sampleDrawing(Version::R2000));
  for (const std::string* h : {&made.polyline, &made.mtext, &made.text}) {
    EXPECT_THAT(before, Not(Contains(::testing::Key(*h))));
    EXPECT_GE(dxf::parseHandle(*h).value(), 0xD0u) << "from $HANDSEED on";
    // The check goes handle to drawing id to file entity and back to the same handle.
    EXPECT_EQ(d.file->fileEntity(d.app->drawing().findHandle(*h).value())->handle(), *h);
  }
}

TEST_F(CadFileTest, ALineBreakInATextIsKeptInCaretNotation) {
  OpenDrawing d = newDrawing();
  Variant ms = d.modelSpace();
  // The text is added with a lone CR and then set to CR LF. The getter must return the string
  // exactly as set.
  Variant t = ms.call("AddText", {u"two\rlines", point(0, 0), 2.0});
  t.put("TextString", u"two\r\nlines");
  EXPECT_EQ(t.get("TextString").toString(), u"two\r\nlines");
  const std::string saved = save(d);
  // CR LF is written in caret notation, with CR as ^M and LF as ^J.
  EXPECT_EQ(valueOf(recordsByHandle(saved).at(t.get("Handle").toUtf8()), 1), "two^M^Jlines");
  // An MTEXT takes line breaks as paragraphs.
  Variant m = ms.call("AddMText", {point(0, 0), 0.0, u"two\r\nlines"});
  // In MTEXT the two-character CR LF pair becomes a single \P paragraph code.
  EXPECT_EQ(valueOf(recordsByHandle(save(d)).at(m.get("Handle").toUtf8()), 1), "two\\Plines");
}

// The sample with a current layer: "Walls" from its table, "Plan" that the table lacks, or a
// name no layer can have.
std::string withCurrentLayer(std::string_view layer) {
  std::string bytes = sampleDrawing(Version::R2000);
  // Puts $CLAYER, with its value under code 8, just before $TEXTSTYLE. If the sample lacked
  // $TEXTSTYLE, find would return npos and insert would throw std::out_of_range.
  bytes.insert(bytes.find("  9\n$TEXTSTYLE\n"), "  9\n$CLAYER\n  8\n" + std::string(layer) + "\n");
  return bytes;
}

TEST_F(CadFileTest, NewEntitiesGoOnTheFilesCurrentLayer) {
  for (std::string_view layer : {"Walls", "Plan", "a/b"}) {
    OpenDrawing d = open(withCurrentLayer(layer));
    ASSERT_EQ(d.file->document().headerText("$CLAYER"), layer);
    Made made = drawTable(d);
    // A name no layer can hold falls back to layer "0". The other two names are used as given.
    const std::string expected = layer == "a/b" ? "0" : std::string(layer);
    const auto records = recordsByHandle(save(d));
    for (const std::string* h : {&made.polyline, &made.mtext, &made.text})
      EXPECT_EQ(valueOf(records.at(*h), 8), expected) << layer;
    OpenDrawing again = openFile(out);
    // The layer in use must exist in the reread table, so "Plan" has to be added on save.
    EXPECT_NE(again.file->document().tables()->find("LAYER")->find(expected), nullptr) << layer;
  }
}

// The drawing's current style, whatever its name, is written for a new ASCII text as the text
// of that name is written: a caret before what stands for no control character gets its space,
// an escape is read and the character stored in the code page (the sample's is 936).
TEST_F(CadFileTest, ANewTextTakesTheCurrentStyleWrittenAsItsNameReads) {
  // Each pair is a style name as written in the sample and the bytes expected for it. "A^B" stays
  // as it is. "A^b" gets a space after the caret because ^b stands for no control character. The
  // \U+ escape is decoded and stored in code page 936.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Notes", "Notes"}, {"A^B", "A^B"}, {"A^b", "A^ b"}, {"\\U+8868", "\xB1\xED"}};
  for (const auto& [name, written] : names) {
    std::string bytes = sampleDrawing(Version::R2000);
    // The search resumes from at plus the name's length, which is past the start of the name just
    // inserted. The loop therefore never rereads a replacement, even when the name contains
    // "Notes".
    for (std::size_t at = 0; (at = bytes.find("\nNotes\n", at)) != std::string::npos;
         at += name.size())
      bytes.replace(at + 1, 5, name);
    OpenDrawing d = open(bytes);
    Made made = drawTable(d);
    // A new MTEXT must take the same current style as the new TEXT.
    Variant m = d.modelSpace().call("AddMText", {point(0, -30), 10.0, u"plain"});
    const auto records = recordsByHandle(save(d));
    EXPECT_EQ(valueOf(records.at(made.plain), 7), written) << name;
    EXPECT_EQ(valueOf(records.at(m.get("Handle").toUtf8()), 7), written) << name;
  }
}

// A box narrower than its insets: the width is stored as 0 (no wrapping).
TEST_F(CadFileTest, ANegativeMTextWidthIsStoredAsZero) {
  OpenDrawing d = newDrawing();
  Variant m = d.modelSpace().call("AddMText", {point(0, 0), -2.5, u"narrow"});
  // The negative width -2.5 is written as "0" under group code 41.
  EXPECT_EQ(valueOf(recordsByHandle(save(d)).at(m.get("Handle").toUtf8()), 41), "0");
}

TEST_F(CadFileTest, LayerNamesTheDrawingCannotHoldAreRefused) {
  std::string western = sampleDrawing(Version::R2000);
  // Swapping the 8 bytes "ANSI_936" for "ANSI_1252" gives a copy of the sample with a western code
  // page.
  western.replace(western.find("ANSI_936"), 8, "ANSI_1252");
  struct Case {
    Version version;
    bool westernCodePage;
    const char16_t* layer;
    bool taken;
  } cases[] = {
      {Version::R2000, false, u"表格", true},        {Version::R2000, true, u"表格", false},
      {Version::R2000, true, u"Table", true},        {Version::R2007, false, u"表格 Ω", true},
      {Version::R2007, false, u"a/b", false},        {Version::R2007, false, u"a=b", false},
      {Version::R2007, false, u"two\nlines", false},
  };
  for (const Case& c : cases) {
    OpenDrawing d = open(c.westernCodePage ? western : sampleDrawing(c.version));
    // kLine starts on layer "Walls", which is what the refused cases check it keeps.
    Variant line = d.entity(kLine);
    if (c.taken) {
      line.put("Layer", c.layer);
      EXPECT_EQ(line.get("Layer").toString(), c.layer);
    } else {
      EXPECT_THROW(line.put("Layer", c.layer), AutomationError);
      EXPECT_EQ(line.get("Layer").toUtf8(), "Walls");
      // Setting the layer through the model-space collection is refused in the same way.
      EXPECT_THROW(d.modelSpace().call("Item", {1}).put("Layer", c.layer), AutomationError);
      // After refused changes the save returns exactly the bytes that were read.
      EXPECT_EQ(save(d), readBytes(in)) << "nothing written";
    }
  }
}

TEST_F(CadFileTest, ANewDrawingWithEntitiesIsReadBackAsWritten) {
  OpenDrawing d = newDrawing();
  drawTable(d);
  const std::string first = save(d);
  OpenDrawing again = openFile(out);
  // Saving a reopened save gives the same bytes, so the first save already holds everything that
  // is read back.
  EXPECT_EQ(save(again), first);
}

}  // namespace
}  // namespace gw::cad::file::test
