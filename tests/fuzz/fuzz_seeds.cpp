// Writes the seed inputs of the fuzz targets: options files and single records, blocks of
// text and of nothing, and content without the magic.
//
//   gw_fuzz_seeds OPTIONS_DIR BLOCK_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "codecs/manual/unit_compress.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"

namespace {

// Accepts any container of single bytes with data() and size(); both Bytes and std::string are
// passed. Binary mode keeps them unchanged.
template <typename Bytes>
void write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

gw::manual::Bytes blockOf(const std::string& content) {
  // The stream starts at position 0. CompressStream works in place, and its bytes afterwards are
  // the block that is returned.
  gw::manual::MemoryStream stream{{content.begin(), content.end()}, 0};
  gw::manual::CompressStream(stream, gw::manual::CompressionLevel::Default);
  return stream.bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: gw_fuzz_seeds OPTIONS_DIR BLOCK_DIR\n", stderr);
    return 2;
  }
  std::filesystem::path options = argv[1];
  std::filesystem::path blocks = argv[2];
  std::filesystem::create_directories(options);
  std::filesystem::create_directories(blocks);

  using namespace gw::options_file;
  // A default-constructed control set, written as the design-time options file.
  PlainControlSet design;
  write(options / "design.opt", writeOptions(design));
  PlainControlSet changed;
  // Changes a radio index, checkboxes, numeric edits, an empty edit and a non-ASCII text, so the
  // seed covers each kind of record.
  changed["RGSizeZoomMode"].setItemIndex(1);
  changed["CBXBorderThick"].setChecked(true);
  changed["CBXFontSize"].setChecked(true);
  changed["EditThin"].setText("0.3");
  changed["EditCs"].setText("");
  changed["CBXFillFactorExcel"].setText("0.77");
  changed["ComboBoxH"].setItemIndex(1);
  changed["CBXWtoHFactorWord"].setText("m²");
  write(options / "changed.opt", writeOptions(changed));

  // A block of empty content.
  write(blocks / "empty.blk", blockOf(""));
  write(blocks / "text.blk", blockOf("Gridwell 使用说明书 manual text, repeated text, repeated."));
  // The length 14 is the eight escaped bytes plus the six characters of " plain".
  write(blocks / "plain.bin", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 plain", 14));
  gw::manual::Bytes anyFileData = blockOf("held");
  // Prefixes a 4-byte little-endian length: a block of 300 bytes gives 0x2C, 0x01, 0x00, 0x00.
  auto n = static_cast<std::uint32_t>(anyFileData.size());
  anyFileData.insert(anyFileData.begin(), {std::uint8_t(n), std::uint8_t(n >> 8),
                                           std::uint8_t(n >> 16), std::uint8_t(n >> 24)});
  write(blocks / "anyfiledata.bin", anyFileData);
  return 0;
}
