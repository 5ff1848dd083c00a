// The template a new drawing starts from.
#include <gtest/gtest.h>

#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/new_drawing.h"

namespace gw::cad::dxf {
namespace {

// newDocument is an R2000 drawing decoding text with code page 936, holding each listed table and
// record, the VIEW and UCS tables, both space blocks, no entities and a model space record handle.
TEST(NewDrawing, IsAnR2000DrawingWithTheTablesADrawingNeeds) {
  Document doc = newDocument();
  EXPECT_EQ(doc.version(), Version::R2000);
  EXPECT_EQ(doc.codec(), TextCodec::codePage(936));
  const Tables& tables = *doc.tables();
  for (auto [table, record] :
       {std::pair{"VPORT", "*ACTIVE"}, std::pair{"LTYPE", "ByBlock"}, std::pair{"LTYPE", "ByLayer"},
        std::pair{"LTYPE", "Continuous"}, std::pair{"LAYER", "0"}, std::pair{"STYLE", "Standard"},
        std::pair{"STYLE", "CJK"}, std::pair{"APPID", "ACAD"}, std::pair{"DIMSTYLE", "Standard"},
        std::pair{"BLOCK_RECORD", "*Model_Space"}, std::pair{"BLOCK_RECORD", "*Paper_Space"}}) {
    ASSERT_NE(tables.find(table), nullptr) << table;
    EXPECT_NE(tables.find(table)->find(record), nullptr) << table << " " << record;
  }
  EXPECT_NE(tables.find("VIEW"), nullptr);
  EXPECT_NE(tables.find("UCS"), nullptr);
  // Group 4 of the style named by kChineseTextStyle must hold gbcbig.shx.
  EXPECT_EQ(tables.find("STYLE")->find(kChineseTextStyle)->find(4)->value(), "gbcbig.shx");
  EXPECT_NE(doc.blocks()->find("*Model_Space"), nullptr);
  EXPECT_NE(doc.blocks()->find("*Paper_Space"), nullptr);
  EXPECT_TRUE(doc.entities()->entities.empty());
  EXPECT_FALSE(doc.modelSpaceRecordHandle().empty());
}

// The first newHandle equals the template's own $HANDSEED, which by the handle rule means no
// stored handle lies at or above it; then every table head, table record and object record must
// carry a handle.
TEST(NewDrawing, SeedIsPastEveryHandleAndEveryRecordHasOne) {
  Document doc = newDocument();
  const auto seed = parseHandle(doc.headerValue("$HANDSEED", 5)->value());
  ASSERT_TRUE(seed);
  EXPECT_EQ(doc.newHandle(), formatHandle(*seed)) << "the template's seed is already right";
  for (const Table& t : doc.tables()->tables) {
    EXPECT_FALSE(t.head.handle().empty()) << t.name();
    for (const Record& r : t.records) EXPECT_FALSE(r.handle().empty()) << r.name();
  }
  for (const Record& r : doc.objects()->records) EXPECT_FALSE(r.handle().empty()) << r.type();
}

TEST(NewDrawing, WritesBackAsTheTemplateAndTakesChineseText) {
  Document doc = newDocument();
  // An unchanged new document writes exactly the template's bytes.
  EXPECT_EQ(documentBytes(doc), newDrawingTemplate());
  NewText t;
  t.contents = u"表格";
  t.style = std::u16string(kChineseTextStyle.begin(), kChineseTextStyle.end());
  Entity& e = addText(doc, t);
  // Group 1 holds the contents encoded for code page 936, not UTF-8, and group 330 points the text
  // at the model space record.
  EXPECT_EQ(e.main.find(1)->value(), "\xB1\xED\xB8\xF1");
  EXPECT_EQ(e.main.find(330)->value(), doc.modelSpaceRecordHandle());
}

}  // namespace
}  // namespace gw::cad::dxf
