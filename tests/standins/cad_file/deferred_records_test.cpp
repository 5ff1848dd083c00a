// New entities whose records are made when the document is saved come out byte for byte as
// those written at once and changed edit by edit: each case makes an entity, changes it, and
// saves it both ways (the document asked for right after the entity is added writes it at
// once), with an entity after it to show the handles that follow.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cad_file_fixture.h"
#include "platform/automation_error.h"

namespace gw::cad::file::test {
namespace {

using Make = std::function<EntityId(Drawing&)>;
using Change = std::function<void(Entity&)>;

EntityId polyline(Drawing& d) {
  return d.addPolyline({{0, 0, 0}, {20, 0, 0}, {20, -8, 0}});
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
      {"a vertex more", polyline, {[](Entity& e) {
         e.vertices.push_back({{0, -8, 0}, 0.0, 0.0});
       }}},
      {"closed", polyline, {[](Entity& e) { e.closed = true; }}},
      {"text contents and width factor",
       text,
       {[](Entity& e) { e.text.contents = u"other"; },
        [](Entity& e) { e.text.widthFactor = 0.8; }}},
      {"text with a line break", text, {[](Entity& e) { e.text.contents = u"two\nlines"; }}},
      {"text rotated and back",
       text,
       {[](Entity& e) { e.text.rotation = 0.5; }, [](Entity& e) { e.text.rotation = 0.0; }}},
      {"text raised", text, {[](Entity& e) { e.text.insertion.z = 3.0; }}},
      {"mtext attachment, placement, height",
       mtext,
       {[](Entity& e) { e.text.attachment = 5; }, [](Entity& e) { e.text.insertion.y = -6.0; },
        [](Entity& e) { e.text.height = 2.5; }}},
      {"mtext long contents", mtext, {[](Entity& e) {
         e.text.contents = std::u16string(600, u'表');
       }}},
      {"mtext line spacing", mtext, {[](Entity& e) { e.text.lineSpacing = 1.5; }}},
  };
  return all;
}

class DeferredRecords : public CadFileTest {
 protected:
  std::string saved(const Case& c, bool writtenAtOnce, std::optional<std::string> start) {
    OpenDrawing d = start ? open(*start) : newDrawing();
    Drawing& drawing = d.app->drawing();
    const EntityId id = c.make(drawing);
    if (writtenAtOnce) (void)d.file->document();
    for (const Change& change : c.changes) drawing.edit(id, change);
    drawing.addText(u"after", {0, -20, 0}, 2.0);
    return save(d);
  }
};

TEST_F(DeferredRecords, ComeOutAsWrittenAtOnce) {
  for (const std::optional<std::string>& start :
       {std::optional<std::string>(), std::optional(sampleDrawing(Version::R2000))}) {
    for (const Case& c : cases()) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(saved(c, false, start), saved(c, true, start));
    }
  }
}

// Every case's entity is added first and changed afterwards, the first one last: edits reach
// entities added long before while later ones wait, whether the edited one keeps waiting or
// has its records made then.
TEST_F(DeferredRecords, EntitiesAddedEarlierComeOutAsWrittenAtOnceWhenChangedLater) {
  auto saved = [&](bool writtenAtOnce) {
    OpenDrawing d = newDrawing();
    Drawing& drawing = d.app->drawing();
    std::vector<EntityId> ids;
    for (const Case& c : cases()) {
      ids.push_back(c.make(drawing));
      if (writtenAtOnce) (void)d.file->document();
    }
    for (std::size_t i = ids.size(); i-- > 0;) {
      for (const Change& change : cases()[i].changes) drawing.edit(ids[i], change);
    }
    drawing.addText(u"after", {0, -20, 0}, 2.0);
    return save(d);
  };
  EXPECT_EQ(saved(false), saved(true));
}

// A save writes the waiting entities into the file without making their records: they go on
// waiting, take later changes as before, and the handles given out after them stay clear of
// theirs.
TEST_F(DeferredRecords, KeepWaitingThroughASave) {
  auto saved = [&](bool writtenAtOnce) {
    OpenDrawing d = newDrawing();
    Drawing& drawing = d.app->drawing();
    const EntityId note = mtext(drawing);
    const EntityId border = polyline(drawing);
    if (writtenAtOnce) (void)d.file->document();
    std::string both = save(d);
    drawing.edit(note, [](Entity& e) { e.text.attachment = 5; });
    drawing.edit(border, [](Entity& e) { e.vertices.push_back({{0, -8, 0}, 0.0, 0.0}); });
    drawing.addText(u"after", {0, -20, 0}, 2.0);
    both += save(d);
    (void)d.file->document();
    return both + save(d);
  };
  EXPECT_EQ(saved(false), saved(true));
}

TEST_F(DeferredRecords, ARefusedChangeLeavesTheEntityAsItWas) {
  OpenDrawing d = newDrawing();
  Drawing& drawing = d.app->drawing();
  const EntityId id = text(drawing);
  EXPECT_THROW(drawing.edit(id, [](Entity& e) { e.text.insertion.x = INFINITY; }), AutomationError);
  EXPECT_THROW(drawing.edit(id, [](Entity& e) { e.text.height = std::nan(""); }), AutomationError);
  EXPECT_EQ(drawing.entity(id).text.contents, u"单元格 Ω");
  EXPECT_EQ(drawing.entity(id).text.height, 2.0);
  // Only the changed values are looked at: a vertex or a width that is no number is refused.
  const EntityId border = polyline(drawing);
  EXPECT_THROW(drawing.edit(border, [](Entity& e) { e.vertices[1].at.y = std::nan(""); }),
               AutomationError);
  EXPECT_THROW(drawing.edit(border, [](Entity& e) { e.vertices[0].endWidth = -INFINITY; }),
               AutomationError);
  EXPECT_EQ(drawing.entity(border).vertices[1].at.y, 0.0);
  const std::string lazily = save(d);

  OpenDrawing atOnce = newDrawing();
  text(atOnce.app->drawing());
  polyline(atOnce.app->drawing());
  EXPECT_EQ(lazily, save(atOnce));
}

}  // namespace
}  // namespace gw::cad::file::test
