// A document remembers where it found its sections and the model space's handle, which every
// new entity asks for; a change to the sections or the tables, or a copy, must not be answered
// from what it remembers.
#include <gtest/gtest.h>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"

namespace gw::cad::dxf {
namespace {

using test::lines;

Document drawing() {
  return parseDocument(
      lines({"0", "SECTION",      "2", "HEADER",  "9", "$ACADVER",     "1", "AC1015",
             "0", "ENDSEC",       "0", "SECTION", "2", "TABLES",       "0", "TABLE",
             "2", "BLOCK_RECORD", "5", "1",       "0", "BLOCK_RECORD", "5", "1F",
             "2", "*Model_Space", "0", "ENDTAB",  "0", "ENDSEC",       "0", "SECTION",
             "2", "ENTITIES",     "0", "LINE",    "5", "30",           "0", "ENDSEC",
             "0", "EOF"}),
      "places.dxf");
}

Record* modelSpace(Document& doc) {
  return doc.tables()->find("BLOCK_RECORD")->find("*Model_Space");
}

TEST(DocumentPlaces, AChangedModelSpaceRecordIsSeen) {
  Document doc = drawing();
  ASSERT_EQ(doc.modelSpaceRecordHandle(), "1F");
  modelSpace(doc)->setValue(5, "2A");
  EXPECT_EQ(doc.modelSpaceRecordHandle(), "2A");
  modelSpace(doc)->setValue(2, "*Paper_Space");
  EXPECT_EQ(doc.modelSpaceRecordHandle(), "");
}

TEST(DocumentPlaces, ACopyAnswersFromItsOwnTables) {
  Document doc = drawing();
  ASSERT_EQ(doc.modelSpaceRecordHandle(), "1F");
  ASSERT_NE(doc.entities(), nullptr);
  Document copy = doc;
  modelSpace(doc)->setValue(5, "2A");
  doc.sections().clear();
  EXPECT_EQ(copy.modelSpaceRecordHandle(), "1F");
  ASSERT_NE(copy.entities(), nullptr);
  EXPECT_EQ(copy.entities()->entities.size(), 1u);
  EXPECT_EQ(doc.entities(), nullptr);
  EXPECT_EQ(doc.header(), nullptr);
}

TEST(DocumentPlaces, SectionsMovedOrRenamedAreFoundAgain) {
  Document doc = drawing();
  ASSERT_NE(doc.entities(), nullptr);
  ASSERT_NE(doc.header(), nullptr);
  // A section put in front moves every other one.
  doc.sections().insert(doc.sections().begin(), doc.sections()[2]);
  doc.sections()[0].name.setValue("OTHER");
  ASSERT_NE(doc.entities(), nullptr);
  EXPECT_EQ(doc.entities()->entities.size(), 1u);
  ASSERT_NE(doc.header(), nullptr);
  EXPECT_EQ(doc.headerText("$ACADVER"), "AC1015");
  // Renamed through section(): the old name finds nothing.
  doc.section("ENTITIES")->name.setValue("OBJECTS");
  EXPECT_EQ(doc.entities(), nullptr);
  EXPECT_NE(doc.section("OBJECTS"), nullptr);
}

TEST(DocumentPlaces, TheHandleSeedFollowsTheHeaderAndTheCopy) {
  Document doc = drawing();
  EXPECT_EQ(doc.newHandle(), "31");
  EXPECT_EQ(doc.newHandle(), "32");
  Document copy = doc;
  EXPECT_EQ(copy.newHandle(), "33");
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "33");
  EXPECT_EQ(copy.headerValue("$HANDSEED", 5)->value(), "34");
  // The header's variables changed: the seed is looked for, and made, anew.
  doc.header()->variables.clear();
  EXPECT_EQ(doc.newHandle(), "33");
  EXPECT_EQ(doc.newHandle(), "34");
  ASSERT_NE(doc.headerValue("$HANDSEED", 5), nullptr);
  EXPECT_EQ(doc.headerValue("$HANDSEED", 5)->value(), "35");
}

}  // namespace
}  // namespace gw::cad::dxf
