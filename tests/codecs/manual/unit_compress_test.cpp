// The compressed block: compressing in place, expanding, and the blocks that cannot be expanded.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codecs/manual/unit_compress.h"
#include "tests/support/bytes.h"

namespace gw::manual {
namespace {

using gw::testing::bytesOf;
using gw::testing::le32;

// Produces n bytes from a Mersenne Twister seeded with seed, keeping the low 8 bits of each 32-bit
// draw, so the same seed always gives the same content. Such bytes barely compress, which the
// stored-level cases rely on.
Bytes randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Repeats one phrase, ASCII mixed with multi-byte UTF-8 characters, until at least n bytes exist,
// then cuts to exactly n, which may split a character. The repetition is what lets the default
// level bring the block under 100 percent.
Bytes textBytes(std::size_t n) {
  Bytes bytes;
  while (bytes.size() < n) {
    for (char c : std::string_view("Gridwell 表格 row 17, column C; "))
      bytes.push_back(std::uint8_t(c));
  }
  bytes.resize(n);
  return bytes;
}

// With nothing to compress, the percentage has no base, so -1 comes back instead of a division by
// zero. The block is still written: the 11 magic bytes, a zero length as 4 little-endian bytes,
// and the 8-byte zlib stream of no input, 11 + 4 + 8 = 23 bytes.
TEST(CompressStream, AnEmptyStreamGivesThe23ByteBlockAndMinusOne) {
  MemoryStream stream;
  EXPECT_EQ(CompressStream(stream, CompressionLevel::Default), -1);
  EXPECT_EQ(stream.bytes,
            bytesOf("ZIPEDBYRAVO" + le32(0) + std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)));
  EXPECT_EQ(stream.bytes.size(), 23u);
  EXPECT_EQ(stream.position, 0u);
  MemoryStream expanded = DecompressStream(stream);
  EXPECT_TRUE(expanded.bytes.empty());
}

TEST(CompressStream, ABlockIsLeftAsItIsSoCompressingTwiceDoesNotNest) {
  // The starting position of 123 does not limit what is compressed: expanding below gives back all
  // 5000 bytes.
  MemoryStream stream{textBytes(5000), 123};
  int first = CompressStream(stream, CompressionLevel::Default);
  EXPECT_LT(first, 100);
  Bytes block = stream.bytes;
  // Moving the position first shows that a stream already holding a block is left byte for byte
  // and put back at position 0, whatever level is passed, and that 100 is returned for it.
  stream.position = 7;
  EXPECT_EQ(CompressStream(stream, CompressionLevel::Best), 100);
  EXPECT_EQ(stream.bytes, block);
  EXPECT_EQ(stream.position, 0u);
  EXPECT_EQ(DecompressStream(stream).bytes, textBytes(5000));
}

// For each level: bytes 0 to 10 are the magic, 11 to 14 the content length as a little-endian
// 32-bit value, and 15 and 16 the zlib header, whose second byte follows the level.
TEST(CompressStream, BlockLayoutAndPercentage) {
  struct Case {
    const char* what;
    Bytes content;
    CompressionLevel level;
    std::string zlibHeader;
  };
  const Case cases[] = {
      {"text at the default level", textBytes(87552), CompressionLevel::Default, "\x78\x9C"},
      {"random bytes stored", randomBytes(1000, 1), CompressionLevel::None, "\x78\x01"},
      {"fastest", textBytes(3000), CompressionLevel::Fastest, "\x78\x01"},
      {"best", textBytes(3000), CompressionLevel::Best, "\x78\xDA"},
      {"one byte", Bytes{0x41}, CompressionLevel::Default, "\x78\x9C"},
  };
  for (const Case& c : cases) {
    MemoryStream stream{c.content, 0};
    int percent = CompressStream(stream, c.level);
    const Bytes& block = stream.bytes;
    // Seventeen bytes is the least needed before the header checks below can index into the block.
    ASSERT_GE(block.size(), 17u) << c.what;
    EXPECT_EQ(std::string(block.begin(), block.begin() + 11), "ZIPEDBYRAVO") << c.what;
    EXPECT_EQ(std::string(block.begin() + 11, block.begin() + 15),
              le32(static_cast<std::int32_t>(c.content.size())))
        << c.what;
    EXPECT_EQ(std::string(block.begin() + 15, block.begin() + 17), c.zlibHeader) << c.what;
    // The returned percentage is an integer, so it may differ from the exact ratio of block size
    // to content size by at most one half.
    double exact =
        100.0 * static_cast<double>(block.size()) / static_cast<double>(c.content.size());
    EXPECT_NEAR(percent, exact, 0.5) << c.what;
    MemoryStream expanded = DecompressStream(stream);
    EXPECT_EQ(expanded.bytes, c.content) << c.what;
    EXPECT_EQ(expanded.position, 0u) << c.what;
  }
}

TEST(CompressStream, PercentageIsRoundedHalfToEven) {
  // Stored without compression, L bytes make a block of 15 + 2 + 5 + L + 4 bytes.
  struct Case {
    std::size_t length;
    int percent;
  };
  const Case cases[] = {
      {50, 152},    // 152 exactly
      {3000, 101},  // 100.87
      {16, 262},    // 262.5: a tie goes to the even neighbour
      {80, 132},    // 132.5
      {5200, 100},  // 100.5
  };
  for (const Case& c : cases) {
    MemoryStream stream{randomBytes(c.length, 7), 0};
    EXPECT_EQ(CompressStream(stream, CompressionLevel::None), c.percent) << c.length;
    // The 26 extra bytes make the percentage 100 × (L + 26) / L. For L = 3000 that is 3026 / 3000
    // = 100.87, rounded to 101; the fixed seed keeps the content the same in every run.
    EXPECT_EQ(stream.bytes.size(), c.length + 26) << c.length;
  }
}

// Content without the full 11-byte magic comes back unchanged, with its position moved from 3 to
// its end. This includes a 10-byte prefix of the magic and a lowercase spelling. An expanded block
// instead comes back at position 0.
TEST(DecompressStream, ContentWithoutTheMagicComesBackVerbatimPositionedAtItsEnd) {
  for (std::string content :
       {std::string(), std::string("ZIPEDBYRAV"), std::string("zipedbyravo and more"),
        std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 document", 17)}) {
    MemoryStream expanded = DecompressStream(MemoryStream{bytesOf(content), 3});
    EXPECT_EQ(expanded.bytes, bytesOf(content));
    EXPECT_EQ(expanded.position, content.size());
  }
}

TEST(DecompressStream, ALengthOfZeroOrLessExpandsToNothing) {
  // A length field of zero or below yields empty content without decoding the bytes after it,
  // which here are no zlib stream at all.
  for (std::int32_t length : {0, -1, -87552}) {
    MemoryStream block{bytesOf("ZIPEDBYRAVO" + le32(length) + "whatever follows"), 0};
    EXPECT_TRUE(DecompressStream(block).bytes.empty()) << length;
  }
}

TEST(DecompressStream, ABlockOf11To14BytesWithTheMagicFails) {
  // With 0 to 3 bytes after the magic, the 4-byte length field itself is incomplete; that is an
  // error rather than content returned as it is.
  for (std::size_t extra = 0; extra < 4; ++extra) {
    MemoryStream block{bytesOf("ZIPEDBYRAVO" + std::string(extra, '\x01')), 0};
    EXPECT_THROW(DecompressStream(block), BlockError) << 11 + extra;
  }
}

TEST(DecompressStream, DamagedStreamsFail) {
  MemoryStream good{textBytes(20000), 0};
  CompressStream(good, CompressionLevel::Default);
  const Bytes& block = good.bytes;
  // Each case copies the good block and changes one part of it, so every case holds exactly one
  // defect.
  auto with = [&](auto change) {
    Bytes damaged = block;
    change(damaged);
    return MemoryStream{damaged, 0};
  };
  struct Case {
    const char* what;
    MemoryStream block;
  };
  const Case cases[] = {
      {"cut in the deflate data", with([](Bytes& b) { b.resize(b.size() / 2); })},
      {"nothing after the length", with([](Bytes& b) { b.resize(15); })},
      {"a bad zlib header", with([](Bytes& b) { b[15] = 0x00; })},
      {"a changed checksum", with([](Bytes& b) { b.at(b.size() - 1) ^= 0xFF; })},
      {"a length beyond the content", with([](Bytes& b) {
         // The stored length becomes one more than the 20000 bytes the stream really holds, so
         // decoding runs out of data before reaching it.
         const std::string l = le32(20001);
         for (std::size_t k = 0; k < l.size(); ++k) b.at(11 + k) = static_cast<std::uint8_t>(l[k]);
       })},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecompressStream(c.block), BlockError) << c.what;
  }
}

TEST(DecompressStream, AHugeStoredLengthIsNotTrustedForAnAllocation) {
  MemoryStream small{textBytes(100), 0};
  CompressStream(small, CompressionLevel::Default);
  std::string l = le32(0x7FFFFFFF);
  // The length field at bytes 11 to 14 is overwritten with the largest positive 32-bit value,
  // while the zlib stream still holds only 100 bytes.
  std::copy(l.begin(), l.end(), small.bytes.begin() + 11);
  // A 2 GiB buffer reserved up front would be allocated here; only the 100 bytes there are.
  EXPECT_THROW(DecompressStream(small), BlockError);
}

TEST(DecompressStream, BytesBeyondTheStoredLengthAreIgnored) {
  MemoryStream stream{textBytes(1000), 0};
  CompressStream(stream, CompressionLevel::Default);
  // A stored length of 10 against 1000 compressed bytes yields just the first 10, with no error
  // for the rest of the stream.
  std::string l = le32(10);
  std::copy(l.begin(), l.end(), stream.bytes.begin() + 11);
  Bytes expected = textBytes(10);
  EXPECT_EQ(DecompressStream(stream).bytes, expected);
}

}  // namespace
}  // namespace gw::manual
