// The tagged values of a form stream: the tag each value is written with, and reading them back.
#include <gtest/gtest.h>

#include <string>

#include "codecs/options_file/form_reader.h"
#include "codecs/options_file/form_writer.h"
#include "codecs/options_file/options_error.h"
#include "record_bytes.h"

namespace gw::options_file {
namespace {

using fixture::asBytes;
using fixture::asString;
using fixture::le32;

// A tag byte followed by the bytes of its value.
std::string tagged(char tag, const std::string& value) {
  // Builds the expected bytes of one tagged value; as a std::string the value may hold NUL bytes.
  std::string out(1, tag);
  out += value;
  return out;
}

// One integer and the exact bytes it must encode to, tag included; bytes holding a zero need an
// explicit std::string length.
struct IntegerCase {
  std::int32_t value;
  std::string bytes;
};

// Tag 2 carries one signed byte (-128 to 127), tag 3 two little-endian bytes, tag 4 four. So 128
// needs tag 3 and is written 80 00, and 15132390, hex E6E6E6, needs tag 4.
TEST(FormWriter, IntegersTakeTheSmallestTagThatHoldsThem) {
  const IntegerCase cases[] = {
      {0, std::string("\x02\x00", 2)},
      {-12, "\x02\xF4"},
      {127, "\x02\x7F"},
      {-128, "\x02\x80"},
      {128, std::string("\x03\x80\x00", 3)},
      {-129, "\x03\x7F\xFF"},
      {32767, "\x03\xFF\x7F"},
      {-32768, std::string("\x03\x00\x80", 3)},
      {32768, tagged('\x04', le32(32768))},
      {-32769, tagged('\x04', le32(-32769))},
      {15132390, "\x04\xE6\xE6\xE6" + std::string(1, '\0')},
  };
  for (const IntegerCase& c : cases) {
    FormWriter out;
    out.integer(c.value);
    EXPECT_EQ(asString(out.bytes()), c.bytes) << c.value;
    FormReader in(out.bytes());
    // Reading each value back and then checking atEnd shows the reader consumed exactly the bytes
    // its tag's width calls for.
    EXPECT_EQ(in.integer(in.tag()), c.value);
    EXPECT_TRUE(in.atEnd());
  }
}

struct TextCase {
  const char* what;
  std::string text;  // UTF-8
  std::string bytes;
};

TEST(FormWriter, PropertyTextsChooseShortLongUtf8OrWide) {
  // 256 is one more than a length byte can count, so this text must move from tag 6 to tag 0x0C
  // with a 32-bit length.
  std::string ascii256(256, 'x');
  // Tag 0x12 counts UTF-16 units, two bytes each, and tag 0x14 counts UTF-8 bytes. The cases
  // follow the rule that UTF-8 is used when its byte count is below twice the unit count.
  const TextCase cases[] = {
      {"empty ASCII", "", std::string("\x06\x00", 2)},
      {"ASCII", "0.3",
       "\x06\x03"
       "0.3"},
      {"255 ASCII bytes", std::string(255, 'y'), "\x06\xFF" + std::string(255, 'y')},
      {"longer ASCII", ascii256, "\x0C" + le32(256) + ascii256},
      // 2 characters, 6 UTF-8 bytes: not shorter than twice 2, so wide
      {"Chinese", "居中", "\x12" + le32(2) + "\x45\x5C\x2D\x4E"},
      // 4 UTF-16 units, 6 UTF-8 bytes < 8
      {"mostly ASCII", "m\xC2\xB2 x", "\x14" + le32(5) + "m\xC2\xB2 x"},
      // 1 unit, 2 UTF-8 bytes: not shorter than 2, so wide
      {"one Latin-1 letter", "\xC3\xA9", "\x12" + le32(1) + "\xE9" + std::string(1, '\0')},
  };
  for (const TextCase& c : cases) {
    FormWriter out;
    out.text(c.text);
    EXPECT_EQ(asString(out.bytes()), c.bytes) << c.what;
    FormReader in(out.bytes());
    EXPECT_EQ(in.text(in.tag()), c.text) << c.what;
  }
}

// Item texts skip the wide form. "左" is 3 UTF-8 bytes against 2 for its one unit, so as a property
// text it would be wide. As an item it is written with tag 0x14 and length 3.
TEST(FormWriter, ItemTextsAreAsciiOrUtf8NeverWide) {
  FormWriter out;
  out.itemText("0.30");
  out.itemText("左");
  EXPECT_EQ(asString(out.bytes()),
            "\x06\x04"
            "0.30"
            "\x14" +
                le32(3) + "\xE5\xB7\xA6");
}

TEST(FormWriter, SetsIdentifiersAndBooleans) {
  FormWriter out;
  const std::string_view bold[] = {"fsBold"};
  out.set(bold);
  out.identifier("clBlack");
  out.boolean(false);
  out.boolean(true);
  // The set is tag 0x0B, each member as a length byte and name, and a zero byte ending it. The
  // identifier is tag 7 with a length byte, and false and true are the bare tags 8 and 9. That
  // makes 9 + 9 + 2 = 20 bytes, the length given explicitly because of the NUL.
  EXPECT_EQ(asString(out.bytes()), std::string("\x0B\x06"
                                               "fsBold\x00"
                                               "\x07\x07"
                                               "clBlack\x08\x09",
                                               20));
  FormReader in(out.bytes());
  ASSERT_EQ(in.tag(), Tag::Set);
  EXPECT_EQ(in.setMembers(), std::vector<std::string>{"fsBold"});
}

TEST(FormReader, ShortAndLongTextsAreCodePage936) {
  // The length 4 covers 2 characters: the short and long forms carry code page 936 bytes, two per
  // character here, and reading converts them to UTF-8.
  Bytes bytes = asBytes(
      "\x06\x04\xD6\xD0\xCE\xC4"
      "\x0C" +
      le32(2) + "\xD6\xD0");
  FormReader in(bytes);
  EXPECT_EQ(in.text(in.tag()), "中文");
  EXPECT_EQ(in.text(in.tag()), "中");
}

TEST(FormReader, IllFormedUtf8AndLoneSurrogatesBecomeReplacementCharacters) {
  // "a\xC3" ends inside a two-byte UTF-8 sequence, and the wide unit 0xD800 is a high surrogate
  // with no partner. Each becomes U+FFFD, whose UTF-8 form is EF BF BD.
  Bytes bytes = asBytes(tagged('\x14', le32(2)) +
                        "a\xC3"
                        "\x12" +
                        le32(1) + std::string("\x00\xD8", 2));
  FormReader in(bytes);
  EXPECT_EQ(in.text(in.tag()), "a\xEF\xBF\xBD");
  EXPECT_EQ(in.text(in.tag()), "\xEF\xBF\xBD");
}

TEST(FormReader, LengthsBeyondTheDataFailBeforeAnythingIsAllocated) {
  // Each declared length exceeds the bytes left after it, or is negative, or is itself cut short.
  // For the wide case, 0x7FFFFFFF units would need twice that many bytes, so the read must fail
  // rather than trust the length.
  const std::string damaged[] = {
      "\x0C" + le32(0x7FFFFFFF) + "abc",  // long text
      "\x14" + le32(0x7FFFFFFF) + "abc",  // UTF-8 text
      "\x12" + le32(0x7FFFFFFF) + "abc",  // wide text: 4 GiB of code units
      "\x12" + le32(2) + "abc",           // wide text one byte short
      "\x0C" + le32(-1),                  // negative length
      "\x06\x05"
      "abc",           // short text
      "\x0C\x01\x00",  // inside the length
  };
  for (const std::string& value : damaged) {
    Bytes bytes = asBytes(value);
    FormReader in(bytes);
    EXPECT_THROW(in.text(in.tag()), OptionsFileError) << ::testing::PrintToString(value);
  }
}

TEST(FormReader, IntegersCutShortOrOfAnotherTagFail) {
  // A two-byte integer with one byte, a four-byte integer with three, a lone tag, and a text where
  // an integer is asked for.
  for (std::string value :
       {std::string("\x03\x01"), std::string("\x04\x01\x02\x03"), std::string("\x02"),
        std::string("\x06\x01"
                    "1")}) {
    Bytes bytes = asBytes(value);
    FormReader in(bytes);
    EXPECT_THROW(in.integer(in.tag()), OptionsFileError) << ::testing::PrintToString(value);
  }
}

}  // namespace
}  // namespace gw::options_file
