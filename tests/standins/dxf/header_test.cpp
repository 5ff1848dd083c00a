// Header variables: looked up by name, their defaults when a file leaves them out, and
// variables set or added.
#include <gtest/gtest.h>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"

namespace gw::cad::dxf {
namespace {

using test::lines;

// $INSUNITS keeps the leading blanks of its value line, which headerInteger must still read as 6.
const std::string kFile = lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1018", "9",
                                 "$INSUNITS", "70", "     6", "0", "ENDSEC", "0", "EOF"});

TEST(Header, ValuesFromTheFileOrTheirDefaults) {
  Document doc = parseDocument(kFile, "h.dxf");
  EXPECT_EQ(doc.headerText("$ACADVER"), "AC1018");
  EXPECT_EQ(doc.headerInteger("$INSUNITS"), 6);
  // Variables the file leaves out give their defaults ($DWGCODEPAGE ANSI_1252, $HANDLING 0); a
  // name with no default gives empty text.
  EXPECT_EQ(doc.headerText("$DWGCODEPAGE"), "ANSI_1252");
  EXPECT_EQ(doc.headerInteger("$HANDLING"), 0);
  EXPECT_EQ(doc.headerText("$NOTINTHETABLE"), "");
  EXPECT_EQ(doc.version(), Version::R2004);

  // A file with no HEADER section is taken as R12 and as having no handles.
  Document bare = parseDocument(lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}),
                                "bare.dxf");
  EXPECT_EQ(bare.version(), Version::R12) << "a file without HEADER is R12";
  EXPECT_FALSE(bare.usesHandles());
}

// set finds $INSUNITS from a lower-case name, keeps the stored name line and rewrites only its
// value as a new tag (" 70", "     4"); $MEASUREMENT, not present, is added after the last
// variable, with its 9 code line padded to "  9".
TEST(Header, SettingReplacesValuesOrAddsAtTheEnd) {
  Document doc = parseDocument(kFile, "h.dxf");
  doc.header()->set("$insunits", {Tag::integer(70, 4)});
  doc.header()->set("$MEASUREMENT", {Tag::integer(70, 1)});
  EXPECT_EQ(documentBytes(doc),
            lines({"0",      "SECTION", "2",         "HEADER", "9",      "$ACADVER", "1",
                   "AC1018", "9",       "$INSUNITS", " 70",    "     4", "  9",      "$MEASUREMENT",
                   " 70",    "     1",  "0",         "ENDSEC", "0",      "EOF"}));
}

// Known codes map to their release; AC1016 falls to R2000 and AC1040 to R2018, blanks and case are
// ignored, and AC1006, empty or unknown text give R12.
TEST(Versions, FromAcadVer) {
  struct Case {
    std::string_view acadVer;
    Version version;
  };
  const Case cases[] = {
      {"AC1009", Version::R12},   {"AC1006", Version::R12},   {"AC1012", Version::R13},
      {"AC1015", Version::R2000}, {"AC1018", Version::R2004}, {"AC1021", Version::R2007},
      {"AC1024", Version::R2010}, {"AC1027", Version::R2013}, {"AC1032", Version::R2018},
      {"AC1040", Version::R2018}, {"AC1016", Version::R2000}, {" ac1015 ", Version::R2000},
      {"", Version::R12},         {"R2000", Version::R12}};
  for (const Case& c : cases) EXPECT_EQ(versionFromAcadVer(c.acadVer), c.version) << c.acadVer;
}

}  // namespace
}  // namespace gw::cad::dxf
