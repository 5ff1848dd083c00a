// Tags as the file held them: line ends, padding and number text survive a read and write.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/tag_reader.h"
#include "standins/cad/dxf/tag_writer.h"

namespace gw::cad::dxf {
namespace {

using test::lines;

// Pulls tags until next reports the end; t is reused and copied into the vector each time.
std::vector<Tag> readAll(std::string_view bytes) {
  TagReader reader(bytes, "t.dxf");
  std::vector<Tag> tags;
  Tag t;
  while (reader.next(t)) tags.push_back(t);
  return tags;
}

// Writes each tag, with end used for lines that carry no line end of their own; flush comes before
// the sink's text is taken.
std::string writeAll(const std::vector<Tag>& tags, LineEnd end) {
  StringSink sink;
  TagWriter w(sink, end);
  for (const Tag& t : tags) w.write(t);
  w.flush();
  return sink.take();
}

TEST(TagReader, KeepsCodeLineValueAndLineEndsOfEachTag) {
  const std::string bytes = " 10\r\n  1.50\r\n8\nLayer \n";
  std::vector<Tag> tags = readAll(bytes);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].code(), 10);
  EXPECT_EQ(tags[0].codeLine(), " 10");
  EXPECT_EQ(tags[0].value(), "  1.50");
  EXPECT_EQ(tags[0].codeEnd(), LineEnd::CrLf);
  EXPECT_EQ(tags[0].toDouble(), 1.5);
  EXPECT_EQ(tags[1].code(), 8);
  EXPECT_EQ(tags[1].value(), "Layer ");
  EXPECT_EQ(tags[1].trimmed(), "Layer");
  EXPECT_EQ(tags[1].valueEnd(), LineEnd::Lf);
  EXPECT_FALSE(tags[0].dirty() || tags[1].dirty());
  EXPECT_EQ(writeAll(tags, LineEnd::CrLf), bytes);
}

// Lines split on raw bytes before any decoding, so trail bytes 0x5C and 0x7C stay inside the
// value.
TEST(TagReader, SplitsOnRawBytesSoDoubleByteTextStaysWhole) {
  // GBK text whose trail bytes include 0x5C (backslash) and 0x7C.
  const std::string value = "\x81\x5C\x95\x7C\xB1\xED";
  std::vector<Tag> tags = readAll("1\n" + value + "\n");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].value(), value);
}

// Only the first line's end decides: CRLF then LF gives CrLf, and a lone line without a break
// gives Lf.
TEST(TagReader, JudgesTheDocumentLineEndByTheFirstLine) {
  EXPECT_EQ(TagReader("0\r\nEOF\n", "t").lineEnd(), LineEnd::CrLf);
  EXPECT_EQ(TagReader("0\nEOF\r\n", "t").lineEnd(), LineEnd::Lf);
  EXPECT_EQ(TagReader("0", "t").lineEnd(), LineEnd::Lf);
}

// A last line without a break is written without one; once a tag follows, that line gets the
// document's CRLF and so does the new tag.
TEST(TagWriter, NewTagsFollowTheDocumentAndALastLineWithoutBreakStaysSo) {
  std::vector<Tag> tags = readAll("0\r\nEOF");
  EXPECT_EQ(tags[0].valueEnd(), LineEnd::None);
  EXPECT_EQ(writeAll(tags, LineEnd::CrLf), "0\r\nEOF");
  tags.push_back(Tag(999, "after"));
  EXPECT_EQ(writeAll(tags, LineEnd::CrLf), "0\r\nEOF\r\n999\r\nafter\r\n");
}

// New tags are dirty: code lines right-aligned in three columns unless wider (1071), doubles as
// "%.15g" (1/3 gives 0.333333333333333, 1e20 gives 1e+20, and -0 stays "-0"), and integers padded
// by code, to six for 70 and 62 and nine for 90 and 1071.
TEST(Tag, NewTagsAreFormattedAsTheCadProgramWritesThem) {
  struct Case {
    Tag tag;
    std::string_view codeLine;
    std::string_view value;
  };
  const Case cases[] = {
      {Tag(0, "LINE"), "  0", "LINE"},
      {Tag::number(10, 0.1), " 10", "0.1"},
      {Tag::number(20, 1.0 / 3.0), " 20", "0.333333333333333"},
      {Tag::number(40, 1e20), " 40", "1e+20"},
      {Tag::number(30, -0.0), " 30", "-0"},
      {Tag::integer(70, 1), " 70", "     1"},
      {Tag::integer(90, 42), " 90", "       42"},
      {Tag::integer(62, -7), " 62", "    -7"},
      {Tag::integer(1071, 5), "1071", "        5"},
      {Tag(330, "1F"), "330", "1F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.tag.codeLine(), c.codeLine);
    EXPECT_EQ(c.tag.value(), c.value);
    EXPECT_TRUE(c.tag.dirty());
  }
}

// Line breaks in a value, infinity, NaN and code 1072 with "x" throw invalid_argument, and a
// refused setValue leaves "ok" in place.
TEST(Tag, RefusesWhatNoFileCanHold) {
  EXPECT_THROW(Tag(1, "two\nlines"), std::invalid_argument);
  EXPECT_THROW(Tag(1, "cr\r"), std::invalid_argument);
  EXPECT_THROW(Tag::number(10, std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(Tag::number(10, std::nan("")), std::invalid_argument);
  EXPECT_THROW(Tag(1072, "x"), std::invalid_argument);
  Tag t(1, "ok");
  EXPECT_THROW(t.setValue("a\nb"), std::invalid_argument);
  EXPECT_EQ(t.value(), "ok");
}

// setDouble replaces only the value: the unpadded "10" code line and both CRLF ends stay although
// the writer's default is LF.
TEST(Tag, ChangingAValueKeepsTheCodeLineAndLineEnds) {
  std::vector<Tag> tags = readAll("10\r\n1.0\r\n");
  tags[0].setDouble(2.5);
  EXPECT_TRUE(tags[0].dirty());
  EXPECT_EQ(writeAll(tags, LineEnd::Lf), "10\r\n2.5\r\n");
}

TEST(Tag, ReadsNumbersWithBlanksAndSignsButNotJunk) {
  auto num = [](std::string_view v) {
    return Tag::fromFile(10, "10", LineEnd::Lf, v, LineEnd::Lf);
  };
  EXPECT_EQ(num(" +1.5e2 ").toDouble(), 150.0);
  EXPECT_EQ(num("-3").toInteger(), -3);
  EXPECT_EQ(num("1.5").toInteger(), std::nullopt);
  EXPECT_EQ(num("1.5x").toDouble(), std::nullopt);
  EXPECT_EQ(num("").toDouble(), std::nullopt);
}

// The byte order mark is kept as prefix and the bytes after EOF as trailer; the 999 comment before
// the section goes with that section and the one before EOF with the end, so all is written back
// identically.
TEST(Document, KeepsByteOrderMarkCommentsAndBytesAfterEof) {
  const std::string bytes = "\xEF\xBB\xBF" +
                            lines({"999", "made by hand", "0", "SECTION", "2", "ENTITIES", "0",
                                   "ENDSEC", "999", "end", "0", "EOF"}) +
                            "\x1A junk";
  Document doc = parseDocument(bytes, "t.dxf");
  EXPECT_EQ(doc.prefix(), "\xEF\xBB\xBF");
  EXPECT_EQ(doc.trailer(), "\x1A junk");
  ASSERT_EQ(doc.sections().size(), 1u);
  EXPECT_EQ(doc.sections()[0].before.size(), 1u);
  EXPECT_EQ(doc.beforeEof().size(), 1u);
  EXPECT_EQ(documentBytes(doc), bytes);
}

// Each line keeps its own end, so a file mixing CRLF and LF comes back unchanged.
TEST(Document, KeepsMixedLineEndsLineByLine) {
  const std::string bytes = "0\r\nSECTION\n2\r\nENTITIES\r\n0\nENDSEC\n0\r\nEOF\r\n";
  EXPECT_EQ(documentBytes(parseDocument(bytes, "t.dxf")), bytes);
}

}  // namespace
}  // namespace gw::cad::dxf
