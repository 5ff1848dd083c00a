/*
 * Builds one sample DXF drawing as text for a given version and line end, through a
 * SampleTagWriter that knows both. sampleDrawing writes the sections in file order: the header,
 * the classes (modern only), the tables and the blocks through the helpers here, then ENTITIES,
 * OBJECTS, THUMBNAILIMAGE and ACDSDATA inline, each gated on the version, and finally EOF before
 * taking the writer's text. Records with a handle and owner go through w.entity and subclass
 * markers through w.modernTag, while the MTEXT, LWPOLYLINE and OBJECTS records are spelled tag by
 * tag inside modern-only branches. lines joins alternating code and value lines for the tests'
 * hand-made files.
 */
#include "dxf_samples.h"

#include "tests/standins/dxf/sample_tag_writer.h"

#include <vector>

namespace gw::cad::dxf::test {

namespace {

using SampleWriter = SampleTagWriter;

// $ACADVER follows the version, $EXTMIN is written in exponent form, and $INSUNITS and $HANDSEED
// are fixed values.
void header(SampleWriter& w, Version v) {
  w.tag(0, "SECTION");
  w.tag(2, "HEADER");
  w.tag(9, "$ACADVER");
  w.tag(1, acadVerOf(v));
  w.tag(9, "$DWGCODEPAGE");
  w.tag(3, "ANSI_936");
  w.tag(9, "$EXTMIN");
  w.tag(10, "1.000000000000000E+20");
  w.tag(20, "1.000000000000000E+20");
  w.tag(30, "0.0");
  w.tag(9, "$INSUNITS");
  w.tag(70, "     4");
  // R12 files switch handles on in the header, so $HANDLING is written only when the writer is not
  // modern.
  if (!w.modern()) {
    w.tag(9, "$HANDLING");
    w.tag(70, "     1");
  }
  w.tag(9, "$HANDSEED");
  w.tag(5, "2A");
  w.tag(0, "ENDSEC");
}

// A single CLASS record; the integer values are padded to their field widths as files write them.
void classes(SampleWriter& w) {
  w.tag(0, "SECTION");
  w.tag(2, "CLASSES");
  w.tag(0, "CLASS");
  w.tag(1, "ACDBPLACEHOLDER");
  w.tag(2, "AcDbPlaceHolder");
  w.tag(3, "ObjectDBX Classes");
  w.tag(90, "        0");
  w.tag(280, "     0");
  w.tag(281, "     0");
  w.tag(0, "ENDSEC");
}

// The second layer's name is the Chinese sample passed through w.text, so layer names must be read
// through the drawing's code page.
void tables(SampleWriter& w) {
  w.tag(0, "SECTION");
  w.tag(2, "TABLES");
  w.tableHead("LAYER", "2", "     2");
  w.layer("10", "0");
  w.layer("11", w.text(kSampleChinese));
  w.tag(0, "ENDTAB");
  w.tableHead("DIMSTYLE", "A", "     1");
  w.tag(0, "DIMSTYLE");
  // The modern DIMSTYLE record carries its handle under code 105 rather than 5, plus an owner and
  // two subclass markers; the R12 record has none of these.
  if (w.modern()) {
    w.tag(105, "27");
    w.tag(330, "A");
    w.tag(100, "AcDbSymbolTableRecord");
    w.tag(100, "AcDbDimStyleTableRecord");
  } else {
    w.tag(5, "");  // DIMBLK, no handle
  }
  w.tag(2, "STANDARD");
  w.tag(70, "     0");
  w.tag(0, "ENDTAB");
  // 1F is the owner of every entity in ENTITIES, and 30 is the owner of block B1's contents in
  // BLOCKS.
  w.blockRecords({{"1F", "*MODEL_SPACE"}, {"1B", "*PAPER_SPACE"}, {"30", "B1"}});
  w.tag(0, "ENDSEC");
}

// Each child's handle is the parent's with a letter appended, and the parent is its owner: for
// handle 50 the vertices are 50A and 50B and the SEQEND is 50F.
void polyline(SampleWriter& w, std::string_view handle, std::string_view owner) {
  w.entity("POLYLINE", handle, owner);
  w.tag(8, "0");
  w.tag(62, "     1");
  w.modernTag(100, "AcDb2dPolyline");
  w.tag(66, "     1");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(70, "     0");
  int n = 0;
  for (auto [x, y] : {std::pair{"0.0", "0.0"}, std::pair{"10.5", "0.0"}}) {
    w.entity("VERTEX", std::string(handle) + char('A' + n++), handle);
    w.tag(8, "0");
    w.modernTag(100, "AcDbVertex");
    w.modernTag(100, "AcDb2dVertex");
    w.tag(10, x);
    w.tag(20, y);
    w.tag(30, "0.0");
    w.tag(40, "0.35");
    w.tag(41, "0.35");
  }
  w.entity("SEQEND", std::string(handle) + "F", handle);
  w.tag(8, "0");
}

// Block B1 holds an ATTDEF and a polyline under handle 34, so a reader meets a polyline inside a
// block as well as in ENTITIES.
void blocks(SampleWriter& w) {
  w.tag(0, "SECTION");
  w.tag(2, "BLOCKS");
  w.entity("BLOCK", "31", "30");
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockBegin");
  w.tag(2, "B1");
  w.tag(70, "     2");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(3, "B1");
  w.entity("ATTDEF", "33", "30");
  w.tag(8, "0");
  w.modernTag(100, "AcDbText");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, "");
  w.modernTag(100, "AcDbAttributeDefinition");
  w.tag(3, "NAME?");
  w.tag(2, "NAME");
  w.tag(70, "     0");
  polyline(w, "34", "30");
  w.entity("ENDBLK", "32", "30");
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockEnd");
  w.tag(0, "ENDSEC");
}

}  // namespace

// Each item is followed by end, the last one too, so the text ends with a line end; no items give
// an empty string.
std::string lines(std::initializer_list<std::string_view> items, std::string_view end) {
  std::string out;
  for (std::string_view item : items) {
    out += item;
    out += end;
  }
  return out;
}

// The 999 comment comes before the first section and must be accepted ahead of the header.
std::string sampleDrawing(Version v, bool crlf) {
  SampleWriter w(v, crlf);
  const std::string model = "1F";
  w.tag(999, "written by the Gridwell tests");
  header(w, v);
  if (w.modern()) classes(w);
  tables(w);

  blocks(w);

  w.tag(0, "SECTION");
  w.tag(2, "ENTITIES");
  w.entity("LINE", "40", model);
  w.raw("8", "0");  // a code line without padding
  w.modernTag(100, "AcDbLine");
  w.tag(10, "1.50000000000000");
  w.tag(20, "-2");
  w.tag(30, "0.0");
  // 1e3 is a number text in a form a reader must accept although no formatter here writes it.
  w.tag(11, "1e3");
  w.tag(21, "  7.25  ");  // blanks around a number
  w.tag(31, "0.0");
  polyline(w, "50", model);
  w.entity("TEXT", "60", model);
  w.tag(8, w.text(kSampleChinese));
  w.modernTag(100, "AcDbText");
  w.tag(10, "5.0");
  w.tag(20, "5.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, w.text(kSampleChinese));
  // TEXT ends with a second AcDbText marker after its value.
  w.modernTag(100, "AcDbText");
  // The MTEXT carries an ACAD_REACTORS group, a full 250-character piece under 3 that must be
  // joined to the code-1 remainder, and ACAD extended data after its own tags.
  if (w.modern()) {
    w.tag(0, "MTEXT");
    w.tag(5, "61");
    w.tag(102, "{ACAD_REACTORS");
    w.tag(330, "99");
    w.tag(102, "}");
    w.tag(330, model);
    w.tag(100, "AcDbEntity");
    w.tag(8, "0");
    w.tag(100, "AcDbMText");
    w.tag(10, "20.0");
    w.tag(20, "30.0");
    w.tag(30, "0.0");
    w.tag(40, "3.5");
    w.tag(41, "0.0");
    w.tag(71, "     1");
    w.tag(3, std::string(250, 'a'));
    w.tag(1, "{\\H0.7x;\\S1^2;}" + w.text(kSampleChinese) + "\\P\\U+00B1");
    w.tag(7, "Standard");
    w.tag(1001, "ACAD");
    w.tag(1000, "kept");
    w.tag(1070, "     3");
    // The 90 count of two matches the two 10/20 pairs that follow.
    w.tag(0, "LWPOLYLINE");
    w.tag(5, "62");
    w.tag(330, model);
    w.tag(100, "AcDbEntity");
    w.tag(8, "0");
    w.tag(100, "AcDbPolyline");
    w.tag(90, "        2");
    w.tag(70, "     0");
    w.tag(10, "0.0");
    w.tag(20, "0.0");
    w.tag(10, "3.0");
    w.tag(20, "4.0");
  }
  // 66 set to 1 means ATTRIB records follow the INSERT up to a SEQEND, all owned by the INSERT's
  // handle 70.
  w.entity("INSERT", "70", model);
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockReference");
  w.tag(66, "     1");
  w.tag(2, "B1");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.entity("ATTRIB", "71", "70");
  w.tag(8, "0");
  w.modernTag(100, "AcDbText");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, "value");
  w.modernTag(100, "AcDbAttribute");
  w.tag(2, "NAME");
  w.tag(70, "     0");
  w.entity("SEQEND", "72", "70");
  w.tag(8, "0");
  w.raw("  0 ", "ENDSEC");  // a code line with a trailing blank

  // A root dictionary C names the group dictionary D; the XRECORD's text and long-precision number
  // must be kept as written.
  if (w.modern()) {
    w.tag(0, "SECTION");
    w.tag(2, "OBJECTS");
    w.tag(0, "DICTIONARY");
    w.tag(5, "C");
    w.tag(330, "0");
    w.tag(100, "AcDbDictionary");
    w.tag(3, "ACAD_GROUP");
    w.tag(350, "D");
    w.tag(0, "DICTIONARY");
    w.tag(5, "D");
    w.tag(330, "C");
    w.tag(100, "AcDbDictionary");
    w.tag(0, "XRECORD");
    w.tag(5, "80");
    w.tag(330, "C");
    w.tag(100, "AcDbXrecord");
    w.tag(280, "     1");
    w.tag(1, "keep me");
    w.tag(40, "3.14159265358979323846");
    w.tag(0, "ENDSEC");
  }
  // 90 gives the size of the binary data written under 310.
  if (v >= Version::R2000) {
    w.tag(0, "SECTION");
    w.tag(2, "THUMBNAILIMAGE");
    w.tag(90, "        4");
    w.tag(310, "DEADBEEF");
    w.tag(0, "ENDSEC");
  }
  if (v >= Version::R2013) {
    w.tag(0, "SECTION");
    w.tag(2, "ACDSDATA");
    w.tag(70, "     2");
    w.tag(0, "ACDSSCHEMA");
    w.tag(90, "        0");
    w.tag(1, "AcDb3DSolid_ASM_Data");
    w.tag(0, "ENDSEC");
  }
  // EOF closes the drawing; take hands back the accumulated text.
  w.tag(0, "EOF");
  return w.take();
}

}  // namespace gw::cad::dxf::test
