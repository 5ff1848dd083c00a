// libFuzzer target: any bytes as a manual block and as a stored AnyFileData. Expanding either
// succeeds or raises BlockError; expanded content compresses into a block that expands back.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/manual/insert_file.h"
#include "codecs/manual/unit_compress.h"

using namespace gw::manual;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  try {
    MemoryStream expanded = DecompressStream(MemoryStream{Bytes(input.begin(), input.end()), 0});
    MemoryStream block{expanded.bytes, 0};
    CompressStream(block, CompressionLevel::Fastest);
    if (expanded.bytes.size() >= kBlockMagic.size() &&
        std::equal(kBlockMagic.begin(), kBlockMagic.end(), expanded.bytes.begin())) {
      return 0;  // content that looks like a block is not compressed again
    }
    if (DecompressStream(block).bytes != expanded.bytes) std::abort();
  } catch (const BlockError&) {
  }
  TInsertFile insertFile;
  try {
    insertFile.readAnyFileData(input);
  } catch (const BlockError&) {
    if (insertFile.holdsBlock()) std::abort();  // a damaged value holds nothing
  }
  return 0;
}
