// The manual the program carries, as the take-in made it at build time.
#include <gtest/gtest.h>

#include <string>

#include "codecs/manual/embedded_manual.h"
#include "codecs/manual/unit_compress.h"
#include "tests/support/temp_folder.h"

namespace gw::manual {
namespace {

// The block read here has an 11-byte magic, then the expanded length as 4 little-endian bytes at
// offsets 11 to 14, then the compressed stream from offset 15.
TEST(EmbeddedManual, IsABlockOfTheLegacyWordDocument) {
  std::span<const std::uint8_t> block = embeddedManual();
  // 17 bytes cover the magic, the length field and the two stream bytes checked below.
  ASSERT_GT(block.size(), 17u);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 11), "ZIPEDBYRAVO");
  EXPECT_EQ(block[15], 0x78);
  EXPECT_EQ(block[16], 0x9C);  // the default level

  // The whole block expands in one call. The result must begin with the eight signature bytes, be
  // at least 512 bytes long and match the stored length exactly.
  MemoryStream expanded = DecompressStream(MemoryStream{Bytes(block.begin(), block.end()), 0});
  const std::uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  ASSERT_GE(expanded.bytes.size(), 512u);
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), expanded.bytes.begin()));
  std::uint32_t length = 0;
  // Assembles the length field, with byte 11 as the lowest byte.
  for (std::size_t i = 0; i < 4; ++i) length |= std::uint32_t(block[11 + i]) << (8 * i);
  EXPECT_EQ(expanded.bytes.size(), length);
}

// GW_MANUAL_DOCUMENT names the document file kept with the source, and the embedded block must
// expand to it byte for byte.
TEST(EmbeddedManual, ExpandsToTheDocumentKeptWithItsSource) {
  std::string document = gw::testing::contents(GW_MANUAL_DOCUMENT);
  ASSERT_FALSE(document.empty());
  std::span<const std::uint8_t> block = embeddedManual();
  MemoryStream expanded = DecompressStream(MemoryStream{Bytes(block.begin(), block.end()), 0});
  EXPECT_TRUE(std::string(expanded.bytes.begin(), expanded.bytes.end()) == document);
}

class ManualInsertFile : public gw::testing::TempFolderTest {};

// The manual's TInsertFile names no file but holds the embedded block. Its persisted AnyFileData
// is the block's length as 4 little-endian bytes followed by the block itself.
TEST_F(ManualInsertFile, IsInsertFile1AsTheWindowStoresIt) {
  TInsertFile insertFile = manualInsertFile();
  EXPECT_EQ(insertFile.AnyFile(), "[Empty]");
  ASSERT_TRUE(insertFile.holdsBlock());
  EXPECT_EQ(insertFile.heldLength(), static_cast<std::int32_t>(embeddedManual().size()));
  std::optional<Bytes> data = insertFile.writeAnyFileData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->size(), embeddedManual().size() + 4);
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < 4; ++i) n |= std::uint32_t((*data)[i]) << (8 * i);
  EXPECT_EQ(n, embeddedManual().size());
  EXPECT_TRUE(std::equal(data->begin() + 4, data->end(), embeddedManual().begin()));
}

// The proposed name [Empty] gains the default .doc extension. Two saves with the release flag off
// write identical files.
TEST_F(ManualInsertFile, SavesAsEmptyDotDocAnyNumberOfTimes) {
  TInsertFile insertFile = manualInsertFile();
  SaveDialogRequest request = saveDialogRequest("MS Word 文档", "doc", insertFile.AnyFile());
  EXPECT_EQ(withDefaultExtension(dir_ / request.proposedName, request), dir_ / "[Empty].doc");
  insertFile.SaveToPath(dir_ / "[Empty].doc", false);
  insertFile.SaveToPath(dir_ / "again.doc", false);
  std::string saved = contents(dir_ / "[Empty].doc");
  EXPECT_EQ(saved.substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  EXPECT_EQ(contents(dir_ / "again.doc"), saved);
}

}  // namespace
}  // namespace gw::manual
