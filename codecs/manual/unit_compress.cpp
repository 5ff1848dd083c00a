/*
 * Implements the block format. CompressStream wraps content in magic, length and one zlib stream.
 * DecompressStream checks magic and length, then inflates. CompressFile reads a file, compresses
 * it and writes the block. Content without the magic passes through DecompressStream unchanged,
 * and an existing block through CompressStream, so blocks never nest. Length fields are four
 * bytes, lowest first (appendInt32, int32At), and input longer than uInt reaches zlib in pieces.
 */
#include "codecs/manual/unit_compress.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "codecs/files/replace_file.h"
#include "codecs/manual/whole_file.h"

namespace gw::manual {

namespace {

// Output grows by this much for each zlib call.
constexpr std::size_t kChunk = 64 * 1024;

int zlibLevel(CompressionLevel level) {
  switch (level) {
    case CompressionLevel::None:
      return Z_NO_COMPRESSION;
    case CompressionLevel::Fastest:
      return Z_BEST_SPEED;
    case CompressionLevel::Default:
      return Z_DEFAULT_COMPRESSION;
    case CompressionLevel::Best:
      return Z_BEST_COMPRESSION;
  }
  // Reached only for a value outside the enumerators.
  return Z_DEFAULT_COMPRESSION;
}

bool startsWithMagic(const Bytes& bytes) {
  return bytes.size() >= kBlockMagic.size() &&
         std::memcmp(bytes.data(), kBlockMagic.data(), kBlockMagic.size()) == 0;
}

// zlib counts in 32-bit units; feeds a longer input piece by piece.
uInt nextPiece(std::size_t left) {
  // With a 64-bit size_t, a 5 GiB input goes in as UINT_MAX bytes, then the rest.
  return static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
}

void appendInt32(Bytes& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

std::int32_t int32At(const Bytes& bytes, std::size_t offset) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// One finished zlib stream of `content` after the block header.
Bytes deflateBlock(const Bytes& content, int level) {
  z_stream z{};
  if (deflateInit(&z, level) != Z_OK) throw std::runtime_error("zlib cannot start compressing");
  Bytes block(kBlockMagic.begin(), kBlockMagic.end());
  // The size is cut to 32 bits before the signed cast.
  appendInt32(block, static_cast<std::int32_t>(static_cast<std::uint32_t>(content.size())));
  const std::uint8_t* in = content.data();
  std::size_t left = content.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // New input is handed over only once zlib has consumed the previous piece.
    if (z.avail_in == 0 && left > 0) {
      z.next_in = const_cast<Bytef*>(in);
      z.avail_in = nextPiece(left);
      in += z.avail_in;
      left -= z.avail_in;
    }
    std::size_t used = block.size();
    block.resize(used + kChunk);
    z.next_out = block.data() + used;
    z.avail_out = static_cast<uInt>(kChunk);
    // Z_FINISH once all input is handed over; the loop repeats, adding room, until zlib reports
    // the stream's end.
    rc = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    // Drops the part of the chunk zlib did not fill.
    block.resize(block.size() - z.avail_out);
    // Z_BUF_ERROR means only that this call could make no progress.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&z);
      throw std::runtime_error("zlib cannot compress the content");
    }
  }
  deflateEnd(&z);
  return block;
}

// 100 × part / whole, rounded to the nearest integer, ties to even.
int roundedPercent(std::size_t part, std::int64_t whole) {
  auto scaled = static_cast<std::int64_t>(part) * 100;
  std::int64_t quotient = scaled / whole;
  std::int64_t twice = 2 * (scaled % whole);
  // 300 of 8: 30000/8 is 3750 exactly, giving 3750. 1 of 8: 12 remainder 4, a tie with even 12
  // kept. 3 of 8: 37 remainder 4, a tie with odd 37, giving 38.
  if (twice > whole || (twice == whole && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

// Frees the inflater on every way out.
struct Inflater {
  z_stream z{};
  Inflater() {
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("zlib cannot start expanding");
  }
  ~Inflater() { inflateEnd(&z); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
};

[[noreturn]] void damaged(const std::string& why) {
  throw BlockError("The manual block is damaged: " + why);
}

}  // namespace

int CompressStream(MemoryStream& stream, CompressionLevel level) {
  stream.position = 0;
  if (startsWithMagic(stream.bytes)) return 100;
  // Measured before the swap replaces the bytes.
  auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(stream.bytes.size()));
  Bytes block = deflateBlock(stream.bytes, zlibLevel(level));
  // Swapped only after deflateBlock succeeded, so a throw leaves the stream as it was.
  stream.bytes.swap(block);
  // Length 0, or a size of 2^31 or more that wraps negative, still yields a block but returns -1.
  if (length <= 0) return -1;
  return roundedPercent(stream.bytes.size(), length);
}

int CompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 BusyCursor* cursor) {
  // Built before show(), so restore() runs even when reading, compressing or writing throws.
  struct CursorGuard {
    BusyCursor* cursor;
    ~CursorGuard() {
      if (cursor) cursor->restore();
    }
  } guard{cursor};
  if (cursor) cursor->show();
  MemoryStream stream{readWholeFile(source), 0};
  int percent = CompressStream(stream, CompressionLevel::Default);
  files::replaceFile(target, stream.bytes);
  return percent;
}

MemoryStream DecompressStream(const MemoryStream& stream) {
  const Bytes& in = stream.bytes;
  // Uncompressed content is copied whole, its position at its end.
  if (!startsWithMagic(in)) return {in, in.size()};
  // The magic is present but the header is cut short.
  if (in.size() < kBlockHeaderSize) damaged("it ends inside its length field");
  std::int32_t length = int32At(in, kBlockMagic.size());
  MemoryStream result;
  // A non-positive length expands to an empty stream without inflating.
  if (length <= 0) return result;

  auto wanted = static_cast<std::size_t>(length);
  Inflater inflater;
  z_stream& z = inflater.z;
  const std::uint8_t* next = in.data() + kBlockHeaderSize;
  std::size_t left = in.size() - kBlockHeaderSize;
  std::uint8_t beyond[16 * 1024];  // what the stream yields past the length is only checked
  for (;;) {
    if (z.avail_in == 0 && left > 0) {
      z.next_in = const_cast<Bytef*>(next);
      z.avail_in = nextPiece(left);
      next += z.avail_in;
      left -= z.avail_in;
    }
    Bytes& out = result.bytes;
    std::size_t used = out.size();
    // Output fills result only up to the stored length. Beyond it, bytes go to the discarded
    // buffer, so memory follows what zlib has produced. Length 100 with 150 produced keeps 100.
    bool filling = used < wanted;
    std::size_t room = filling ? std::min(wanted - used, kChunk) : sizeof beyond;
    if (filling) out.resize(used + room);
    z.next_out = filling ? out.data() + used : beyond;
    z.avail_out = static_cast<uInt>(room);
    int rc = inflate(&z, Z_NO_FLUSH);
    if (filling) out.resize(out.size() - z.avail_out);
    if (rc == Z_STREAM_END) break;
    // A stream cut short ends the loop; the size check below reports it.
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && left == 0) break;  // the input has run out
    if (rc != Z_OK && rc != Z_BUF_ERROR)
      damaged(z.msg ? z.msg : "zlib error " + std::to_string(rc));
  }
  // For example, a block claiming 100 bytes whose stream ends after 60 raises "it holds 60 of its
  // 100 bytes".
  if (result.bytes.size() < wanted) {
    damaged("it holds " + std::to_string(result.bytes.size()) + " of its " +
            std::to_string(wanted) + " bytes");
  }
  return result;
}

}  // namespace gw::manual
