// Damaged and foreign files: each refused with a DxfError naming the file and the line at
// fault, never a crash or a half-read document.
#include <gtest/gtest.h>

#include <string>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_error.h"

namespace gw::cad::dxf {
namespace {

using test::lines;

// One refused input: name becomes the instance's name through the lambda at the end of the list,
// and bytes are parsed under the name plan.dxf.
struct BadCase {
  const char* name;
  std::string bytes;
  const char* message;  // a fragment of what the error says
  std::size_t line;     // 0: the file as a whole
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// A DxfError is caught and checked; any other exception escapes and fails the test, and a normal
// return from parseDocument fails it through FAIL.
TEST_P(BadInput, IsRefusedNamingFileAndLine) {
  const BadCase& c = GetParam();
  try {
    parseDocument(c.bytes, "plan.dxf");
    FAIL() << "accepted";
  } catch (const DxfError& e) {
    EXPECT_EQ(e.source(), "plan.dxf");
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    // rfind from position 0 can only match at the start, so the message must begin with the file's
    // name.
    EXPECT_EQ(std::string(e.what()).rfind("plan.dxf", 0), 0u) << e.what();
  }
}

// Appended to cases that would otherwise end without EOF, so the error met is the one the case is
// about and not the missing end.
const std::string kEnd = lines({"0", "EOF"});

INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"EmptyFile", "", "the file is empty", 0},
        BadCase{"OddNumberOfLines", lines({"0", "SECTION", "2"}), "group code 2 has no value", 3},
        BadCase{"LastLineIsACode", "0\nSECTION\n2", "group code 2 has no value", 3},
        BadCase{"CodeIsNoInteger", lines({"0", "SECTION", "x2", "HEADER"}),
                "group code 'x2' is not an integer", 3},
        BadCase{"CodeIsBlank", lines({"0", "SECTION", "  ", "HEADER"}), "is not an integer", 3},
        BadCase{"CodeHasTrailingText", lines({"0", "SECTION", "2 2", "HEADER"}),
                "is not an integer", 3},
        BadCase{"CodeOutOfRange", lines({"0", "SECTION", "5000", "X"}), "out of range", 3},
        BadCase{"CodeNegative", lines({"0", "SECTION", "-1", "X"}), "out of range", 3},
        BadCase{"CodeOverflows", lines({"99999999999999999999", "X"}), "out of range", 1},
        BadCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), "binary DXF", 0},
        BadCase{"DwgDrawing", std::string("AC1015\0\0\0\0\0\x06\x01\0", 14), "DWG", 0},
        BadCase{"Spreadsheet", std::string("PK\x03\x04\x14\0\x06\0", 8), "is not an integer", 1},
        BadCase{"MissingEof", lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC"}),
                "without EOF", 0},
        BadCase{"TruncatedInSection", lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE"}),
                "section ENTITIES has no ENDSEC", 1},
        BadCase{
            "SectionInsideSection",
            lines({"0", "SECTION", "2", "ENTITIES", "0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"}) +
                kEnd,
            "section ENTITIES has no ENDSEC", 1},
        BadCase{"EofInsideSection", lines({"0", "SECTION", "2", "HEADER"}) + kEnd,
                "section HEADER has no ENDSEC", 1},
        BadCase{"EndsecWithoutSection", lines({"0", "ENDSEC"}) + kEnd, "ENDSEC without", 1},
        BadCase{"EntityOutsideSection", lines({"999", "c", "0", "LINE"}) + kEnd,
                "LINE outside a section", 3},
        BadCase{"SectionWithoutName", lines({"0", "SECTION", "0", "ENDSEC"}) + kEnd,
                "SECTION without a name", 1},
        BadCase{"TableWithoutEndtab",
                lines({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2",
                       "0", "0", "ENDSEC"}) +
                    kEnd,
                "table LAYER has no ENDTAB", 5},
        BadCase{"TableInsideTable",
                lines({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "TABLE", "2",
                       "STYLE", "0", "ENDTAB", "0", "ENDSEC"}) +
                    kEnd,
                "table LAYER has no ENDTAB", 5},
        BadCase{
            "RecordOutsideTable",
            lines({"0", "SECTION", "2", "TABLES", "0", "LAYER", "2", "0", "0", "ENDSEC"}) + kEnd,
            "LAYER outside a TABLE", 5},
        BadCase{"BlockWithoutEndblk",
                lines({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B", "0", "LINE", "0",
                       "ENDSEC"}) +
                    kEnd,
                "block B has no ENDBLK", 5},
        BadCase{"EntityOutsideBlock",
                lines({"0", "SECTION", "2", "BLOCKS", "0", "LINE", "0", "ENDSEC"}) + kEnd,
                "LINE outside a BLOCK", 5},
        BadCase{"RecordInsideHeader",
                lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "LINE",
                       "0", "ENDSEC"}) +
                    kEnd,
                "LINE inside the HEADER section", 9}),
    [](const auto& c) { return std::string(c.param.name); });

// Every cut of a good file is either refused with a DxfError or, when only the last line
// break is gone, read and written back as it is.
TEST(BadInput, EveryTruncationOfAGoodFileIsRefusedCleanly) {
  // Runs over both line endings of the same R2000 sample.
  for (bool crlf : {false, true}) {
    const std::string whole = test::sampleDrawing(Version::R2000, crlf);
    // Covers every prefix shorter than the file, from the empty one, which the first case shows is
    // refused, up to one byte short of the whole.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const std::string cut = whole.substr(0, n);
      try {
        Document doc = parseDocument(cut, "cut.dxf");
        // A parse may succeed only when the bytes cut off are all \r or \n, that is, when just the
        // last line break is gone.
        EXPECT_EQ(whole.find_first_not_of("\r\n", n), std::string::npos) << "cut at " << n;
        // The writer must then give back the cut bytes as read, without restoring the missing
        // break.
        EXPECT_EQ(documentBytes(doc), cut);
      } catch (const DxfError&) {
      }
    }
  }
}

TEST(BadInput, MessagesShowForeignBytesEscapedAndShort) {
  // The first line is two non-printing bytes and 200 letters, so it cannot be read as a group
  // code.
  const std::string bytes = std::string("\x01\xFF") + std::string(200, 'z') + "\n1\n";
  try {
    parseDocument(bytes, "junk.dxf");
    FAIL();
  } catch (const DxfError& e) {
    const std::string what = e.what();
    // The bad code is quoted with its non-printing bytes written as \x01 and \xFF escapes.
    EXPECT_NE(what.find("'\\x01\\xFFzzz"), std::string::npos) << what;
    // The 200 letters must be cut short for the whole message to stay under 120 characters.
    EXPECT_LT(what.size(), 120u);
  }
}

}  // namespace
}  // namespace gw::cad::dxf
