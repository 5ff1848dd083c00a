// A new entity is written from its state when the drawing is saved: changed after it was added,
// it comes out byte for byte as the same entity added in its final state, with the handle it
// was given when it was added (and the text style its contents chose then), in a new drawing, a
// loaded one and an R12 one, with a save between the add and the changes and an entity after it to
// show the handles that follow.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cad_file_fixture.h"
#include "platform/automation_error.h"
#include "standins/cad/dxf/handle.h"

namespace gw::cad::file::test {
namespace {

using Make = std::function<EntityId(Drawing&)>;
using Change = std::function<void(Entity&)>;

EntityId polyline(Drawing& d) {
  return d.addPolyline({{0, 0, 0}, {20, 0, 0}, {20, -8, 0}});
}
EntityId lightweight(Drawing& d) {
  return d.addLightweightPolyline({{0, 0, 0}, {20, 0, 0}, {20, -8, 0}});
}
EntityId line(Drawing& d) {
  return d.addLine({0, 0, 0}, {20, 0, 0});
}
EntityId text(Drawing& d) {
  return d.addText(u"单元格 Ω", {1, -7, 0}, 2.0);
}
EntityId mtext(Drawing& d) {
  return d.addMText({10, -4, 0}, 18.0, u"a\\Pb");
}

struct Case {
  const char* name;
  Make make;
  std::vector<Change> changes;
  bool r13On = false;  // an entity R12 does not hold as it is
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"colour set", polyline, {[](Entity& e) { e.color = 1; }}},
      {"colour set and back to by layer",
       polyline,
       {[](Entity& e) { e.color = 1; }, [](Entity& e) { e.color = kColorByLayer; }}},
      {"colour by block", mtext, {[](Entity& e) { e.color = kColorByBlock; }}},
      {"layer", polyline, {[](Entity& e) { e.layer = u"Borders"; }}},
      {"widths and lengthening",
       polyline,
       {[](Entity& e) { e.vertices[0].startWidth = e.vertices[0].endWidth = 0.35; },
        [](Entity& e) { e.vertices[1].at.x = 40.0; }}},
      {"a zero made negative", polyline, {[](Entity& e) { e.vertices[0].at.y = -0.0; }}},
      {"closed", polyline, {[](Entity& e) { e.closed = true; }}},
      {"light-weight widths, raised and closed",
       lightweight,
       {[](Entity& e) { e.vertices[1].startWidth = 0.5; },
        [](Entity& e) {
          for (Vertex& v : e.vertices) v.at.z = 2.0;
        },
        [](Entity& e) { e.closed = true; }}},
      {"line moved", line, {[](Entity& e) {
         e.vertices[1].at = {5, -0.0, 3};
       }}},
      {"text contents and width factor",
       text,
       {[](Entity& e) { e.text.contents = u"其他"; }, [](Entity& e) { e.text.widthFactor = 0.8; }}},
      {"text with a line break", text, {[](Entity& e) { e.text.contents = u"两\n行"; }}},
      {"text rotated and back",
       text,
       {[](Entity& e) { e.text.rotation = 0.5; }, [](Entity& e) { e.text.rotation = 0.0; }}},
      {"text raised", text, {[](Entity& e) { e.text.insertion.z = 3.0; }}},
      {"mtext attachment, placement, height",
       mtext,
       {[](Entity& e) { e.text.attachment = 5; }, [](Entity& e) { e.text.insertion.y = -6.0; },
        [](Entity& e) { e.text.height = 2.5; }}},
      {"mtext long contents",
       mtext,
       {[](Entity& e) { e.text.contents = std::u16string(600, u'x'); }},
       true},
      {"mtext line spacing", mtext, {[](Entity& e) { e.text.lineSpacing = 1.5; }}},
      {"mtext rotated", mtext, {[](Entity& e) { e.text.rotation = 0.25; }}},
  };
  return all;
}

class NewEntityEdits : public CadFileTest {
 protected:
  struct Start {
    const char* name;
    std::optional<std::string> bytes;
    bool r12 = false;
  };
  static std::vector<Start> starts() {
    return {{"new drawing", std::nullopt},
            {"R2000 drawing", sampleDrawing(Version::R2000)},
            {"R12 drawing", sampleDrawing(Version::R12), true}};
  }
  OpenDrawing start(const Start& s) { return s.bytes ? open(*s.bytes) : newDrawing(); }
};

TEST_F(NewEntityEdits, ComeOutAsTheEntityAddedAsItEnds) {
  for (const Start& s : starts()) {
    for (const Case& c : cases()) {
      if (s.r12 && c.r13On) continue;
      SCOPED_TRACE(std::string(s.name) + ": " + c.name);
      OpenDrawing edited = start(s);
      Drawing& drawing = edited.app->drawing();
      const EntityId id = c.make(drawing);
      (void)save(edited);
      for (const Change& change : c.changes) drawing.edit(id, change);
      drawing.addText(u"after", {0, -20, 0}, 2.0);
      const std::string afterEdits = save(edited);

      OpenDrawing added = start(s);
      Entity final = drawing.entity(id);
      final.handle.clear();
      EXPECT_EQ(added.app->drawing().entity(added.app->drawing().add(final)).handle,
                drawing.entity(id).handle);
      added.app->drawing().addText(u"after", {0, -20, 0}, 2.0);
      EXPECT_EQ(afterEdits, save(added));
    }
  }
}

// Records beyond those the entity had when it was added (a vertex more, an R12 MTEXT of more
// lines) take new handles; the entity keeps its own and nothing takes a handle twice.
TEST_F(NewEntityEdits, MoreRecordsTakeNewHandles) {
  for (const Start& s : starts()) {
    SCOPED_TRACE(s.name);
    OpenDrawing d = start(s);
    Drawing& drawing = d.app->drawing();
    const EntityId border = polyline(drawing);
    const EntityId note = mtext(drawing);
    const std::string borderHandle = drawing.entity(border).handle;
    drawing.edit(border, [](Entity& e) { e.vertices.push_back({{0, -8, 0}, 0.0, 0.0}); });
    drawing.edit(note, [](Entity& e) { e.text.contents = u"a\\Pb\\Pc\\Pd"; });
    drawing.addText(u"after", {0, -20, 0}, 2.0);
    const std::string saved = save(d);
    EXPECT_EQ(drawing.entity(border).handle, borderHandle);

    // Every handle in the file, once each, and the seed past them all.
    std::vector<std::uint64_t> handles;
    std::istringstream lines(saved);
    std::string variable;  // the header variable a value belongs to: the seed is none
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
      if (code == "  5" && variable != "$HANDSEED")
        handles.push_back(dxf::parseHandle(value).value());
      variable = code == "  9" ? value : std::string();
    }
    const std::set<std::uint64_t> distinct(handles.begin(), handles.end());
    EXPECT_EQ(distinct.size(), handles.size());
    OpenDrawing reread = openFile(out);
    EXPECT_GT(dxf::parseHandle(reread.file->document().headerText("$HANDSEED")).value(),
              *distinct.rbegin());
    EXPECT_EQ(reread.drawingEntity(borderHandle).vertices.size(), 4u);
  }
}

// What the file cannot hold is refused at the call that makes it, and the entity stays as it
// was; the drawing saves as if the refused changes were never asked for.
TEST_F(NewEntityEdits, ARefusedChangeLeavesTheEntityAsItWas) {
  OpenDrawing d = newDrawing();
  Drawing& drawing = d.app->drawing();
  const EntityId id = text(drawing);
  EXPECT_THROW(drawing.edit(id, [](Entity& e) { e.text.insertion.x = INFINITY; }), AutomationError);
  EXPECT_THROW(drawing.edit(id, [](Entity& e) { e.text.height = std::nan(""); }), AutomationError);
  EXPECT_EQ(drawing.entity(id).text.contents, u"单元格 Ω");
  EXPECT_EQ(drawing.entity(id).text.height, 2.0);
  const EntityId border = polyline(drawing);
  EXPECT_THROW(drawing.edit(border, [](Entity& e) { e.vertices[1].at.y = std::nan(""); }),
               AutomationError);
  EXPECT_THROW(drawing.edit(border, [](Entity& e) { e.vertices[0].endWidth = -INFINITY; }),
               AutomationError);
  EXPECT_THROW(drawing.edit(border, [](Entity& e) { e.vertices.resize(1); }), AutomationError);
  const EntityId note = mtext(drawing);
  EXPECT_THROW(drawing.edit(note, [](Entity& e) { e.text.attachment = 10; }), AutomationError);
  EXPECT_EQ(drawing.entity(border).vertices.size(), 3u);
  EXPECT_EQ(drawing.entity(border).vertices[1].at.y, 0.0);
  const std::string refused = save(d);

  OpenDrawing plain = newDrawing();
  text(plain.app->drawing());
  polyline(plain.app->drawing());
  mtext(plain.app->drawing());
  EXPECT_EQ(refused, save(plain));
}

}  // namespace
}  // namespace gw::cad::file::test
