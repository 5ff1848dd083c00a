// New handles continue the drawing's numbering: past $HANDSEED and past every handle a record
// holds, whichever is higher; $HANDSEED follows, in upper-case hex.
#include <gtest/gtest.h>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/handle.h"

namespace gw::cad::dxf {
namespace {

using test::lines;

// Builds a HEADER section whose $ACADVER names the version; an empty seed leaves $HANDSEED out
// entirely, so the reader must fall back on the handles it finds in the records.
std::string header(std::string_view acadVer, std::string_view seed) {
  std::string h =
      lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", std::string(acadVer)});
  if (!seed.empty()) h += lines({"9", "$HANDSEED", "5", std::string(seed)});
  return h + lines({"0", "ENDSEC"});
}

// Wraps the given tag lines in an ENTITIES section; an empty list gives a section with no
// entities.
std::string entities(std::initializer_list<std::string_view> body) {
  return lines({"0", "SECTION", "2", "ENTITIES"}) + lines(body) + lines({"0", "ENDSEC"});
}

const std::string kEof = lines({"0", "EOF"});

// One parameter set: name becomes the test's name suffix, file is the whole DXF text, and first is
// the text the first newHandle call must return.
struct SeedCase {
  const char* name;
  std::string file;
  const char* first;  // the first new handle
};

class NextHandle : public ::testing::TestWithParam<SeedCase> {};

// Entities kept packed count as their records do.
TEST_P(NextHandle, ContinuesTheNumbering) {
  Document doc = parseDocument(GetParam().file, "h.dxf");
  EXPECT_EQ(doc.newHandle(), GetParam().first);
  // The packed parse reads the same bytes from a shared string and must give the same first
  // handle, so handles held only in packed records still raise the next number.
  Document packed = parsePackedDocument(std::make_shared<const std::string>(GetParam().file), "h");
  EXPECT_EQ(packed.newHandle(), GetParam().first) << "packed";
}

// Worked cases: seed 200 above the line's 50 gives 200, seed 10 below 5A gives 5B, no seed with 7
// gives 8, and nothing at all gives 1. Groups 330, 340 and 1005, and a 5 inside a 102 group, are
// not counted, so 9 gives A. VERTEX and SEQEND handles count (A1 gives A2). Under AC1015 a
// DIMSTYLE's 105 is its handle (3FF gives 400), while in an AC1009 DIMSTYLE a 5 group is no
// handle, so ABC is ignored and the result is 1.
INSTANTIATE_TEST_SUITE_P(
    Files, NextHandle,
    ::testing::Values(
        SeedCase{"SeedAboveHandles",
                 header("AC1015", "200") + entities({"0", "LINE", "5", "50"}) + kEof, "200"},
        SeedCase{"SeedBelowHandles",
                 header("AC1015", "10") + entities({"0", "LINE", "5", "5A"}) + kEof, "5B"},
        SeedCase{"NoSeed", header("AC1015", "") + entities({"0", "LINE", "5", "7"}) + kEof, "8"},
        SeedCase{"LowerCaseSeed", header("AC1015", "ff") + kEof, "FF"},
        SeedCase{"NothingAtAll", header("AC1015", "") + kEof, "1"},
        SeedCase{"PointersAndExtendedDataAreNoHandles",
                 header("AC1015", "") +
                     entities({"0", "LINE", "5", "9", "330", "FFF", "340", "EEE", "1001", "APP",
                               "1005", "DDD"}) +
                     kEof,
                 "A"},
        SeedCase{"ApplicationGroupsHoldNoHandle",
                 header("AC1015", "") +
                     entities({"0", "LINE", "102", "{APP", "5", "FFF", "102", "}", "5", "9"}) +
                     kEof,
                 "A"},
        SeedCase{"VertexAndSeqendHandlesCount",
                 header("AC1015", "") +
                     entities({"0", "POLYLINE", "5", "9", "0", "VERTEX", "5", "A0", "0", "SEQEND",
                               "5", "A1"}) +
                     kEof,
                 "A2"},
        SeedCase{"DimstyleHandleIs105",
                 header("AC1015", "") +
                     lines({"0",        "SECTION",  "2", "TABLES", "0",        "TABLE", "2",
                            "DIMSTYLE", "5",        "A", "0",      "DIMSTYLE", "105",   "3FF",
                            "2",        "STANDARD", "0", "ENDTAB", "0",        "ENDSEC"}) +
                     kEof,
                 "400"},
        SeedCase{
            "R12DimblkIsNoHandle",
            header("AC1009", "") +
                lines({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "DIMSTYLE", "0",
                       "DIMSTYLE", "2", "STANDARD", "5", "ABC", "0", "ENDTAB", "0", "ENDSEC"}) +
                kEof,
            "1"}),
    [](const auto& c) { return std::string(c.param.name); });

// The lower-case seed "1a" is read as 1A; two calls take 1A and 1B, and the seed then reads 1C and
// is flagged dirty so the writer emits the new text.
TEST(Handles, ConsecutiveHandlesAndTheSeedFollowing) {
  Document doc = parseDocument(header("AC1015", "1a") + kEof, "h.dxf");
  EXPECT_EQ(doc.newHandle(), "1A");
  EXPECT_EQ(doc.newHandle(), "1B");
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "1C");
  EXPECT_TRUE(doc.headerValue("$HANDSEED", 5)->dirty());
}

// With neither a seed nor any handle the first handle is 1, and the document adds a $HANDSEED
// holding the next one, 2.
TEST(Handles, AMissingSeedIsAdded) {
  Document doc = parseDocument(header("AC1015", "") + kEof, "h.dxf");
  doc.newHandle();
  ASSERT_NE(doc.headerValue("$HANDSEED", 5), nullptr);
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "2");
}

// parseHandle ignores surrounding blanks and letter case and takes up to 16 hex digits (a 64-bit
// value); 17 digits, empty text, a non-hex letter or a sign give nullopt. formatHandle writes
// upper case without leading zeros, and zero as "0".
TEST(Handles, HexTextBothWays) {
  EXPECT_EQ(parseHandle("1F"), 0x1Fu);
  EXPECT_EQ(parseHandle(" 1f "), 0x1Fu);
  EXPECT_EQ(parseHandle("FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFu);
  EXPECT_EQ(parseHandle("10000000000000000"), std::nullopt);
  EXPECT_EQ(parseHandle(""), std::nullopt);
  EXPECT_EQ(parseHandle("1G"), std::nullopt);
  EXPECT_EQ(parseHandle("-1"), std::nullopt);
  EXPECT_EQ(formatHandle(0xABCDEF), "ABCDEF");
  EXPECT_EQ(formatHandle(0), "0");
  EXPECT_EQ(formatHandle(0xFFFFFFFFFFFFFFFF), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(formatHandle(0x1000000000000000), "1000000000000000");
}

// An AC1009 header without $HANDLING has no handles; $HANDLING 1 turns them on even without
// $ACADVER; AC1012 (R13) uses them with no $HANDLING at all.
TEST(Handles, HandlesInR12DependOnHandling) {
  EXPECT_FALSE(parseDocument(header("AC1009", "") + kEof, "h").usesHandles());
  EXPECT_TRUE(
      parseDocument(
          lines({"0", "SECTION", "2", "HEADER", "9", "$HANDLING", "70", "1", "0", "ENDSEC"}) + kEof,
          "h")
          .usesHandles());
  EXPECT_TRUE(parseDocument(header("AC1012", "") + kEof, "h").usesHandles());
}

}  // namespace
}  // namespace gw::cad::dxf
