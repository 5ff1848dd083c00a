// Entities kept as their file bytes: written back byte for byte, read back into the very
// records they were, and left as records once a tag was changed.
#include "cad_file_fixture.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/packed_entity.h"

namespace gw::cad::file::test {
namespace {

TEST(PackedEntities, WriteAndReadBackAsTheFileHeldThem) {
  for (Version version : {Version::R12, Version::R2000, Version::R2018}) {
    for (bool crlf : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(version)) + (crlf ? " CRLF" : " LF"));
      const std::string bytes = sampleDrawing(version, {.crlf = crlf});
      const dxf::Document read = dxf::parseDocument(bytes, "sample");
      dxf::Document packed = read;
      std::vector<dxf::Entity>& entities = packed.entities()->entities;
      ASSERT_FALSE(entities.empty());
      for (dxf::Entity& e : entities) {
        EXPECT_TRUE(dxf::packEntity(e)) << e.type();
        EXPECT_TRUE(e.main.tags.empty() && e.children.empty() && !e.seqend);
      }
      EXPECT_EQ(dxf::documentBytes(packed), bytes);
      for (dxf::Entity& e : entities) dxf::unpackEntity(e);
      EXPECT_EQ(entities, read.entities()->entities);
    }
  }
}

// Read packed straight from the file's bytes: each entity is its stretch of the file, written
// back as it is and unpacked into the records a plain read gives.
TEST(PackedEntities, ReadPackedFromTheFile) {
  for (Version version : {Version::R12, Version::R2000, Version::R2018}) {
    for (bool crlf : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(version)) + (crlf ? " CRLF" : " LF"));
      const std::string bytes = sampleDrawing(version, {.crlf = crlf});
      const dxf::Document read = dxf::parseDocument(bytes, "sample");
      dxf::Document packed =
          dxf::parsePackedDocument(std::make_shared<const std::string>(bytes), "sample");
      std::vector<dxf::Entity>& entities = packed.entities()->entities;
      ASSERT_EQ(entities.size(), read.entities()->entities.size());
      for (const dxf::Entity& e : entities) EXPECT_FALSE(e.packed.empty());
      EXPECT_EQ(dxf::documentBytes(packed), bytes);
      for (dxf::Entity& e : entities) dxf::unpackEntity(e);
      EXPECT_EQ(entities, read.entities()->entities);
    }
  }
}

TEST(PackedEntities, AChangedEntityStaysRecords) {
  dxf::Document document = dxf::parseDocument(sampleDrawing(Version::R2000), "sample");
  dxf::Entity& e = document.entities()->entities.front();
  ASSERT_TRUE(e.main.setValue(8, "Other"));
  const dxf::Entity before = e;
  EXPECT_FALSE(dxf::packEntity(e));
  EXPECT_EQ(e, before);
}

}  // namespace
}  // namespace gw::cad::file::test
