// The compressed block that carries a file inside the program: the magic "ZIPEDBYRAVO", the
// content's length (signed 32-bit, little-endian) and one zlib stream of the content. Anything
// that does not begin with the magic is a block of uncompressed content.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "codecs/manual/memory_stream.h"

namespace gw::manual {

inline constexpr std::string_view kBlockMagic = "ZIPEDBYRAVO";
inline constexpr std::size_t kBlockHeaderSize = kBlockMagic.size() + 4;

// zlib's levels 0, 1, default (-1) and 9.
enum class CompressionLevel { None, Fastest, Default, Best };

// A block that cannot be expanded: cut short, or a zlib stream that is damaged.
class BlockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows the application's busy cursor while a file is compressed; the window supplies one.
class BusyCursor {
 public:
  virtual ~BusyCursor() = default;
  virtual void show() = 0;
  virtual void restore() = 0;
};

// Turns the content of `stream` into a block, in place, and leaves the position at 0. Returns
// 100 when the stream already is a block (it is left untouched, so blocks never nest), -1 when
// the content's length is 0 or less, otherwise the block's length as a whole percentage of the
// content's (rounded, ties to even). On failure the stream is unchanged.
int CompressStream(MemoryStream& stream, CompressionLevel level);

// Compresses the file `source` at the default level into `target` (created or replaced) and
// returns CompressStream's result. `cursor`, when given, is busy throughout. Raises
// FileError "Cannot open file ..." / "Cannot create file ...".
int CompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 BusyCursor* cursor = nullptr);

// Expands a block, read from its start, into a new stream. Uncompressed content comes back
// unchanged with its position at its end; expanded content with its position at 0. Raises
// BlockError for a block cut inside its length, a damaged zlib stream, or one that yields
// fewer bytes than the length says. Nothing is allocated for the stored length before the
// zlib stream has produced those bytes.
MemoryStream DecompressStream(const MemoryStream& stream);

}  // namespace gw::manual
