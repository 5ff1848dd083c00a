// Strings in the drawing's encoding: code page bytes with \U+ and \M+ escapes before R2007,
// UTF-8 after; UTF-8 found in files that declare a code page.
#include <gtest/gtest.h>

#include "dxf_samples.h"
#include "standins/cad/dxf/code_pages.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/text_codec.h"

namespace gw::cad::dxf {
namespace {

// Built once and shared by the parameter lists below; Document's chosen codec is compared against
// these same values with EXPECT_EQ.
const TextCodec kGbk = TextCodec::codePage(936);
const TextCodec kWestern = TextCodec::codePage(1252);
const TextCodec kUtf8 = TextCodec::utf8();

// name becomes the gtest parameter name through the lambda closing each list, so every name must
// be unique and made only of letters, digits and underscores.
struct DecodeCase {
  const char* name;
  TextCodec codec;
  std::string bytes;
  std::u16string text;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Only decoding is checked here; the Encode cases decode their bytes as well.
TEST_P(Decode, ReadsTheValue) {
  EXPECT_EQ(GetParam().codec.decode(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Decode,
    ::testing::Values(DecodeCase{"Gbk", kGbk, "\xB1\xED\xB8\xF1 A", u"表格 A"},
                      DecodeCase{"GbkTrailByteIsNoBackslash", kGbk, "\x81\x5CU+4E2D", u"乗U+4E2D"},
                      DecodeCase{"UnicodeEscape", kGbk, "A\\U+4E2D\\u+00b1", u"A中±"},
                      DecodeCase{"ShortEscapeStays", kGbk, "\\U+4E2", u"\\U+4E2"},
                      DecodeCase{"EscapeInUtf8File", kUtf8, "\\U+00B1\xE4\xB8\xAD", u"±中"},
                      DecodeCase{"MbcsEscapeCodePage936", kWestern, "\\M+58BA3", u"嫞"},
                      DecodeCase{"MbcsEscapeCodePage932", kGbk, "\\M+182A0x", u"あx"},
                      DecodeCase{"MbcsEscapeUnknownDigitStays", kGbk, "\\M+982A0", u"\\M+982A0"},
                      DecodeCase{"Western", kWestern, "caf\xE9 \x80", u"café €"},
                      DecodeCase{"Utf8InAGbkDeclaredValue", kGbk, "\xE4\xB8\xAD", u"中"},
                      DecodeCase{"NeitherGbkNorUtf8", kGbk, "a\xFF", u"a?"},
                      DecodeCase{"WesternHole", kWestern, "\x81", u"?"},
                      DecodeCase{"Utf8", kUtf8, "\xE8\xA1\xA8\xE6\xA0\xBC", u"表格"}),
    [](const auto& c) { return std::string(c.param.name); });

// Each case is checked both ways, so every form encode produces, escapes and caret pairs included,
// must decode back to the original text.
struct EncodeCase {
  const char* name;
  TextCodec codec;
  std::u16string text;
  std::string bytes;
};

class Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, WritesTheValueAndReadsItBack) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(c.codec.encode(c.text), c.bytes);
  EXPECT_EQ(c.codec.decode(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Encode,
    ::testing::Values(
        EncodeCase{"Gbk", kGbk, u"表格A",
                   "\xB1\xED\xB8\xF1"
                   "A"},
        EncodeCase{"GbkEscapesWhatItCannotHold", kGbk, u"表ก", "\xB1\xED\\U+0E01"},
        EncodeCase{"GbkEscapesBothHalvesOfAPair", kGbk, u"\U0001F600", "\\U+D83D\\U+DE00"},
        EncodeCase{"Western", kWestern, u"é€", "\xE9\x80"},
        EncodeCase{"WesternEscapesChinese", kWestern, u"中a", "\\U+4E2Da"},
        EncodeCase{"Cyrillic", TextCodec::codePage(1251), u"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        EncodeCase{"Utf8", kUtf8, u"中±", "\xE4\xB8\xAD\xC2\xB1"},
        // Every caret is written "^ ": a reader takes "^;" or "^2" for a control character.
        EncodeCase{"SuperscriptStack", kGbk, u"m\\S2^;", "m\\S2^ ;"},
        EncodeCase{"SubscriptStack", kUtf8, u"H\\S^2;O", "H\\S^ 2;O"},
        EncodeCase{"CaretsAndControlCharacters", kWestern, u"^^\t^", "^ ^ ^I^ "},
        // Printable ASCII is the same bytes in every encoding; a caret or a control character
        // among it is still written as above, and DEL stays itself.
        EncodeCase{"PrintableAsciiGbk", kGbk, u" Walls-2 \\P{~}", " Walls-2 \\P{~}"},
        EncodeCase{"PrintableAsciiUtf8", kUtf8, u"Standard", "Standard"},
        EncodeCase{"AsciiWithCaret", kUtf8, u"x^2", "x^ 2"},
        EncodeCase{"AsciiWithLineFeed", kGbk, u"a\nb", "a^Jb"},
        EncodeCase{"AsciiWithDelete", kWestern, u"a\x7F", "a\x7F"},
        EncodeCase{"Empty", kGbk, u"", ""}),
    [](const auto& c) { return std::string(c.param.name); });

// Names are trimmed and matched without regard to case. An empty name, a missing or unknown
// number, or any prefix other than ANSI_ falls back to 1252.
TEST(CodePages, NamesFromDwgCodePage) {
  EXPECT_EQ(codePageFromName("ANSI_936"), 936);
  EXPECT_EQ(codePageFromName(" ansi_1251 "), 1251);
  EXPECT_EQ(codePageFromName("ANSI_1252"), 1252);
  EXPECT_EQ(codePageFromName(""), 1252);
  EXPECT_EQ(codePageFromName("ANSI_"), 1252);
  EXPECT_EQ(codePageFromName("ANSI_99999"), 1252);
  EXPECT_EQ(codePageFromName("DOS850"), 1252);
}

// Up to R2004 the declared code page decides; from R2007 on the drawing is UTF-8 whatever it
// declares.
TEST(CodePages, EncodingFollowsTheVersion) {
  EXPECT_EQ(TextCodec::forDrawing(Version::R2004, "ANSI_936"), kGbk);
  EXPECT_EQ(TextCodec::forDrawing(Version::R12, ""), kWestern);
  EXPECT_EQ(TextCodec::forDrawing(Version::R2007, "ANSI_936"), kUtf8);
  EXPECT_EQ(TextCodec::forDrawing(Version::R2018, "ANSI_1252"), kUtf8);
}

// Truncated sequences, over-long forms, encoded surrogates and values above U+10FFFF are all
// refused, so only strict UTF-8 counts as UTF-8.
TEST(CodePages, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("a\xE4\xB8\xAD"));
  EXPECT_FALSE(isValidUtf8("\xE4\xB8"));
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));          // over-long
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

// Builds a minimal DXF: a header giving the version passed in and ANSI_936 as $DWGCODEPAGE, then
// one TEXT entity per string with that string as its group 1 value. Every caller passes AC1015,
// which the tests below treat as a version that still honours the declared code page.
std::string drawingWithTexts(std::string_view acadVer, std::initializer_list<std::string> texts) {
  std::string s = test::lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1",
                               std::string(acadVer), "9", "$DWGCODEPAGE", "3", "ANSI_936", "0",
                               "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
  for (const std::string& t : texts) s += test::lines({"0", "TEXT", "1", t});
  return s + test::lines({"0", "ENDSEC", "0", "EOF"});
}

// One value that is valid UTF-8 but not GBK switches the codec for the whole document, so the
// first value is taken as UTF-8 too rather than as GBK.
TEST(DocumentEncoding, AFileDeclaringGbkButHoldingUtf8IsReadAsUtf8Throughout) {
  // "表格" in UTF-8 happens to be valid GBK too; the lone "中" is not, which gives it away.
  Document doc = parseDocument(
      drawingWithTexts("AC1015", {"\xE8\xA1\xA8\xE6\xA0\xBC", "\xE4\xB8\xAD"}), "t.dxf");
  EXPECT_TRUE(doc.codec().isUtf8());
  const auto& entities = doc.entities()->entities;
  EXPECT_EQ(textContents(doc, entities[0].main), u"表格");
  EXPECT_EQ(textContents(doc, entities[1].main), u"中");
}

// Entities kept packed are looked through for the encoding as their records are.
TEST(DocumentEncoding, PackedEntitiesTellTheEncodingAsTheirRecordsDo) {
  // Expected verdict per case: a lone UTF-8 value among GBK-valid ones gives UTF-8, GBK bytes
  // beside plain ASCII keep the code page, and one UTF-8 value beside bytes that fit neither
  // encoding also keeps the code page.
  const struct {
    std::string texts[2];
    bool utf8;
  } cases[] = {{{"\xE8\xA1\xA8\xE6\xA0\xBC", "\xE4\xB8\xAD"}, true},
               {{"\xB1\xED\xB8\xF1", "plain"}, false},
               {{"\xE4\xB8\xAD", "\xFF\xFE\x80"}, false}};
  for (const auto& c : cases) {
    const std::string bytes = drawingWithTexts("AC1015", {c.texts[0], c.texts[1]});
    const Document packed = parsePackedDocument(std::make_shared<const std::string>(bytes), "t");
    // Without packed records the packed reader's path would go unexercised and the comparison
    // below would prove nothing.
    ASSERT_FALSE(packed.entities()->entities.front().packed.empty());
    EXPECT_EQ(packed.codec().isUtf8(), c.utf8) << c.texts[0];
    // The fully parsed document must reach the same verdict for each case.
    EXPECT_EQ(parseDocument(bytes, "t").codec().isUtf8(), c.utf8) << c.texts[0];
  }
}

// textTag encodes new text in the document's codec, so here the tag holds GBK double-byte output,
// not UTF-8.
TEST(DocumentEncoding, AGbkFileStaysGbkAndNewTextIsWrittenInIt) {
  Document doc = parseDocument(drawingWithTexts("AC1015", {"\xB1\xED\xB8\xF1"}), "t.dxf");
  EXPECT_EQ(doc.codec(), kGbk);
  EXPECT_EQ(doc.textTag(1, u"中").value(), "\xD6\xD0");
}

// The second value decodes through its escape, yet the written file equals the input byte for
// byte: reading rewrites no stored value.
TEST(DocumentEncoding, UntouchedStringsAreNeverReencoded) {
  // Bytes that are no text at all survive a read and write as they are.
  const std::string bytes = drawingWithTexts("AC1015", {"\xFF\xFE\x80", "\\U+4E2D"});
  Document doc = parseDocument(bytes, "t.dxf");
  EXPECT_EQ(textContents(doc, doc.entities()->entities[1].main), u"中");
  EXPECT_EQ(documentBytes(doc), bytes);
}

}  // namespace
}  // namespace gw::cad::dxf
