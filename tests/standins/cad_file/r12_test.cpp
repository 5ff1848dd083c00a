// R12 drawings, which have no MTEXT and no light-weight polylines: an MTEXT is written as the
// TEXT entities it shows and written anew when it changes; entities made after it stay linked
// to their own records.
#include <gmock/gmock.h>

#include "cad_file_fixture.h"
#include "platform/text.h"

namespace gw::cad::file::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

std::vector<std::string> typesAndTextsOf(const dxf::Document& doc, std::size_t from) {
  std::vector<std::string> out;
  const auto& list = doc.entities()->entities;
  for (std::size_t i = from; i < list.size(); ++i) {
    std::string s(list[i].type());
    if (const dxf::Tag* t = list[i].main.find(1)) s.append(" ").append(t->value());
    out.push_back(s);
  }
  return out;
}

class R12 : public CadFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool handles() const { return GetParam(); }
  OpenDrawing d = open(sampleDrawing(Version::R12, {false, handles()}));
  std::size_t existing = d.file->document().entities()->entities.size();
};

TEST_P(R12, AnMTextIsTextLinesAndFollowsItsChanges) {
  Variant ms = d.modelSpace();
  Variant m = ms.call("AddMText", {point(10, 10), 0.0, "one\\Ptwo"});
  Variant after = ms.call("AddPolyline", {doubles({0, 0, 0, 5, 0, 0})});
  Variant light =
      Variant(d.app->entityObject(d.app->drawing().addLightweightPolyline({{0, 0}, {5, 5}})));
  EXPECT_THAT(typesAndTextsOf(d.file->document(), existing),
              ElementsAre("TEXT one", "TEXT two", "POLYLINE", "POLYLINE"));

  m.put("TextString", "one\\Ptwo\\Pthree");
  m.put("AttachmentPoint", std::int32_t{3});
  after.put("color", std::int32_t{2});
  light.call("SetWidth", {0, 0.5, 0.5});
  EXPECT_THAT(typesAndTextsOf(d.file->document(), existing),
              ElementsAre("TEXT one", "TEXT two", "TEXT three", "POLYLINE", "POLYLINE"));
  const auto& list = d.file->document().entities()->entities;
  EXPECT_EQ(list[existing].main.find(72)->toInteger(), 2) << "right-aligned lines";
  EXPECT_EQ(list[existing + 3].main.find(62)->toInteger(), 2) << "the polyline made after it";
  EXPECT_EQ(list[existing + 4].children[0].find(40)->toDouble(), 0.5);

  if (handles()) {
    // Lines made anew would take new handles.
    const std::string seed(d.file->document().headerText("$HANDSEED"));
    m.put("Height", m.get("Height"));
    EXPECT_EQ(d.file->document().headerText("$HANDSEED"), seed) << "lines that come out the same";
  }

  m.put("TextString", "");
  EXPECT_THAT(typesAndTextsOf(d.file->document(), existing), ElementsAre("POLYLINE", "POLYLINE"));
  m.put("TextString", "back");
  EXPECT_THAT(typesAndTextsOf(d.file->document(), existing),
              ElementsAre("TEXT back", "POLYLINE", "POLYLINE"));

  if (handles()) {
    EXPECT_EQ(list[existing].handle(), m.get("Handle").toUtf8()) << "the first line's handle";
  } else {
    EXPECT_FALSE(list[existing].main.find(5));
    EXPECT_FALSE(m.get("Handle").toUtf8().empty()) << "the drawing gives one all the same";
  }
  OpenDrawing again = openFile((save(d), out));
  EXPECT_EQ(again.modelSpace().get("Count").toInt32(), 6 + 3);
}

// What Excel->ACAD writes into a cell: the saved file holds the TEXT entities the MTEXT shows
// (a superscript as a smaller text of its own, an underline as %%u), which the drawing file
// reads back as TEXT; automation still sees the MTEXT it made.
TEST_P(R12, AnMTextIsSavedAsTheTextsItShowsAndStaysAnMText) {
  const std::string contents = "10 m\\A1;{\\H0.7x;\\S2^;}\\P{\\Lnote}";
  const EntityId first = static_cast<EntityId>(d.app->drawing().size());
  Variant m = d.modelSpace().call("AddMText", {point(10, 10), 0.0, contents});
  m.put("Height", 2.0);
  EXPECT_EQ(m.get("ObjectName").toUtf8(), "AcDbMText");
  EXPECT_EQ(m.get("TextString").toUtf8(), contents);

  const std::string bytes = save(d);
  EXPECT_EQ(bytes.find("MTEXT"), std::string::npos);
  OpenDrawing again = openFile(out);
  const Drawing& drawing = again.app->drawing();
  std::vector<std::string> texts;
  std::vector<double> heights;
  for (EntityId id = first; id < drawing.size(); ++id) {
    const Entity& e = drawing.entity(id);
    EXPECT_EQ(e.kind, EntityKind::Text);
    texts.push_back(utf16ToUtf8(e.text.contents));
    heights.push_back(e.text.height);
  }
  EXPECT_THAT(texts, ElementsAre("10 m", "2", "%%unote"));
  EXPECT_THAT(heights, ElementsAre(2.0, DoubleNear(2.0 * 0.7 * 0.7, 1e-12), 2.0));
  const Entity& superscript = drawing.entity(first + 1);
  EXPECT_NEAR(superscript.text.insertion.x, 10 + 4 * 0.7 * 2, 1e-9) << "after \"10 m\"";
  EXPECT_GT(superscript.text.insertion.y, drawing.entity(first).text.insertion.y);
  if (handles()) {
    EXPECT_EQ(drawing.entity(first).handle, m.get("Handle").toUtf8());
  }
}

INSTANTIATE_TEST_SUITE_P(Handling, R12, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "WithHandles" : "WithoutHandles"; });

}  // namespace
}  // namespace gw::cad::file::test
