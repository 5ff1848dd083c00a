/*
 * Tests of the drawing's selection and entity model. Crossing takes entities whose geometry
 * touches a box, testing polyline segments exactly rather than their bounding boxes. Window takes
 * only entities lying wholly inside, and All takes every entity. Results come in drawing order and
 * pass through the selection filter. The index behind these selections follows each add and edit,
 * also between queries and when a line shrinks, and small windows test only nearby candidates.
 * Handle numbering, addAll and the refusal of degenerate entities are checked as well.
 */
#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "standins/cad/drawing.h"

namespace gw::cad {
namespace {

// A square of side 0.0002 around a point, as the table code uses to find lines through it.
Box tinySquareAround(double x, double y) {
  // Box::spanning accepts the two corners in either order. A 0.0002 square is small enough to
  // touch a line only where the line passes through the point.
  return Box::spanning({x - 0.0001, y - 0.0001}, {x + 0.0001, y + 0.0001});
}

std::vector<EntityId> crossing(const Drawing& d, const Box& window) {
  return d.select(SelectMode::Crossing, window, SelectionFilter());
}

TEST(DrawingSelection, APolylineHitsOnlyWhereItsSegmentsRun) {
  Drawing d;
  EntityId diagonal = d.addPolyline({{0, 0}, {10, 10}});
  EntityId ell = d.addPolyline({{20, 0}, {20, 10}, {30, 10}});
  EntityId square = d.addPolyline({{40, 0}, {50, 0}, {50, 10}, {40, 10}}, true);

  EXPECT_EQ(crossing(d, tinySquareAround(5, 5)), std::vector<EntityId>{diagonal});
  // (5, 6) lies inside the diagonal's bounding box 0..10 but 1 unit off the line, so a
  // bounding-box test alone would have hit it.
  EXPECT_TRUE(crossing(d, tinySquareAround(5, 6)).empty()) << "inside the box, off the line";
  EXPECT_EQ(crossing(d, tinySquareAround(25, 10)), std::vector<EntityId>{ell});
  // (25, 5) is inside the L's box, 20..30 by 0..10, but near neither leg.
  EXPECT_TRUE(crossing(d, tinySquareAround(25, 5)).empty()) << "inside the L's box only";
  // The window 44..46 by 4..6 sits inside the closed square and touches none of its sides, so the
  // enclosed area does not count as a hit.
  EXPECT_TRUE(crossing(d, Box{44, 4, 46, 6}).empty()) << "a closed outline around the window";
  // x = 40 is reached only by the closing segment, from (40, 10) back to (40, 0).
  EXPECT_EQ(crossing(d, tinySquareAround(40, 5)), std::vector<EntityId>{square})
      << "the closing segment counts";
  // The diagonal ends at the window's corner (10, 10), and the L touches it only at its corner
  // (20, 20)... no: at (20, 10). Contact on the boundary is enough for Crossing.
  EXPECT_EQ(crossing(d, Box{10, 10, 20, 20}), (std::vector<EntityId>{diagonal, ell}))
      << "touching the window's edge counts";
}

TEST(DrawingSelection, WindowTakesWhatLiesInsideAndCrossingWhatTouches) {
  Drawing d;
  EntityId inside = d.addPolyline({{1, 1}, {2, 2}});
  EntityId across = d.addPolyline({{5, 5}, {15, 5}});
  // Text width here is 0.7 × height per character, so "ab" at height 1 spans 1.4 across and 1 up.
  EntityId text = d.addText(u"ab", {3, 3}, 1);  // box 3..4.4, 3..4
  EntityId far = d.addText(u"ab", {30, 30}, 1);
  Box window = Box::spanning({10, 10}, {0, 0});  // corners in either order
  // Window keeps only what lies wholly inside 0..10: across runs on to x = 15 and far lies at 30,
  // so both are left out.
  EXPECT_EQ(d.select(SelectMode::Window, window, {}), (std::vector<EntityId>{inside, text}));
  EXPECT_EQ(d.select(SelectMode::Crossing, window, {}),
            (std::vector<EntityId>{inside, across, text}));
  EXPECT_EQ(d.select(SelectMode::All, {}, {}), (std::vector<EntityId>{inside, across, text, far}));
  // The box 4..4.9 meets the text's box 3..4.4 by 3..4 only along the text's top edge, y = 4, from
  // x = 4 to 4.4.
  EXPECT_EQ(crossing(d, Box{4, 4, 4.9, 4.9}), std::vector<EntityId>{text}) << "touching a text box";
}

TEST(DrawingSelection, ResultsComeInDrawingOrderThroughTheFilter) {
  Drawing d;
  // Group code 0 matches the entity type against a comma-separated list, so only TEXT and MTEXT
  // pass and the polyline is dropped.
  std::vector<FilterItem> textsOnly{{0, Variant("TEXT,MTEXT")}};
  EntityId m = d.addMText({0, 10}, 0, u"m");
  d.addPolyline({{0, 0}, {10, 10}});
  EntityId t = d.addText(u"t", {1, 1}, 1);
  EXPECT_EQ(d.select(SelectMode::Crossing, Box{-1, -1, 20, 20}, SelectionFilter(textsOnly)),
            (std::vector<EntityId>{m, t}));

  // Enough entities, scattered, that the index's own order differs from the drawing's.
  Drawing many;
  std::vector<EntityId> all;
  for (int k = 0; k < 300; ++k) {
    // Because 37 and 300 share no factor, k × 37 mod 300 visits each x from 0 to 299 once, in
    // scattered order. For example, k = 1 gives 37 and k = 9 gives 33.
    double x = (k * 37) % 300;
    all.push_back(many.addPolyline({{x, 0}, {x, 1}}));
  }
  // Both modes must return ids in the order they were added, which is not the order of x.
  EXPECT_EQ(many.select(SelectMode::Crossing, Box{0, 0, 300, 1}, {}), all);
  EXPECT_EQ(many.select(SelectMode::Window, Box{0, 0, 300, 1}, {}), all);
}

TEST(DrawingSelection, TheIndexFollowsGeometryChanges) {
  Drawing d;
  EntityId line = d.addPolyline({{0, 0}, {10, 0}});
  // Moving the end to (30, 0) must widen the indexed extent, or the probe at (25, 0) would find
  // nothing.
  d.edit(line, [](Entity& e) { e.vertices[1].at = {30, 0}; });  // lengthened
  EXPECT_EQ(crossing(d, tinySquareAround(25, 0)), std::vector<EntityId>{line});

  EntityId text = d.addText(u"a", {100, 100}, 1);
  d.edit(text, [](Entity& e) { e.text.insertion = {200, 200}; });
  EXPECT_TRUE(crossing(d, Box{99, 99, 102, 102}).empty());
  EXPECT_EQ(crossing(d, Box{199, 199, 202, 202}), std::vector<EntityId>{text});
  d.edit(text, [](Entity& e) { e.text.contents = u"abcdefghij"; });  // now 7 wide
  // "abcdefghij" is 10 × 0.7 = 7 wide, so the box runs from 200 to 207 and covers 206.5 only after
  // the change.
  EXPECT_EQ(crossing(d, tinySquareAround(206.5, 200.5)), std::vector<EntityId>{text});
}

TEST(DrawingSelection, SelectionsFollowAPolylineLengthenedStepByStepAndShortenedAgain) {
  // Lengthened as a border is, cell by cell: every end is found, nothing beyond it.
  Drawing d;
  EntityId line = d.addPolyline({{0, 0}, {10, 0}});
  EntityId other = d.addPolyline({{0, 5}, {10, 5}});
  for (int end = 20; end <= 1000; end += 10) {
    d.edit(line, [end](Entity& e) { e.vertices[1].at = {double(end), 0}; });
    ASSERT_EQ(crossing(d, tinySquareAround(end, 0)), std::vector<EntityId>{line}) << end;
    // A probe 5 units past each new end checks that the line is found up to its end and no
    // farther.
    ASSERT_TRUE(crossing(d, tinySquareAround(end + 5, 0)).empty()) << end;
  }
  // Shortened again: the window holding the short line selects it whole, the old far end
  // finds nothing, and the window mode does not see the long line it was.
  d.edit(line, [](Entity& e) { e.vertices[1].at = {10, 0}; });
  // (500, 0) lies where the line once ran, which is now past its end.
  EXPECT_TRUE(crossing(d, tinySquareAround(500, 0)).empty());
  // The window -1..11 can hold the line only if its extent is back to 0..10. The taller window, up
  // to 6, also takes other at y = 5.
  EXPECT_EQ(d.select(SelectMode::Window, Box{-1, -1, 11, 1}, SelectionFilter()),
            std::vector<EntityId>{line});
  EXPECT_EQ(d.select(SelectMode::Window, Box{-1, -1, 11, 6}, SelectionFilter()),
            (std::vector<EntityId>{line, other}));
  // A line along y = 0 has an extent of zero height.
  EXPECT_EQ(d.extent(line), (Box{0, 0, 10, 0}));
}

TEST(DrawingSelection, ChangesMadeBetweenQueriesAreAllSeenByTheNextOne) {
  // Entities are added and changed several times over before anything is selected, as the
  // table code places a text and then sets its attachment, position and height.
  Drawing d;
  EntityId text = d.addText(u"ab", {0, 0}, 1);
  EntityId line = d.addPolyline({{0, 10}, {10, 10}});
  d.edit(text, [](Entity& e) { e.text.insertion = {50, 50}; });
  d.edit(text, [](Entity& e) { e.text.height = 2; });
  d.edit(line, [](Entity& e) { e.vertices[1].at = {30, 10}; });
  d.edit(line, [](Entity& e) { e.vertices[0].at = {20, 10}; });
  EntityId added = d.addText(u"c", {80, 80}, 1);

  EXPECT_TRUE(crossing(d, Box{0, 0, 0.5, 0.5}).empty()) << "the text left its first place";
  // At height 2, "ab" spans 50..52.8 by 50..52, which contains (51, 51.5).
  EXPECT_EQ(crossing(d, tinySquareAround(51, 51.5)), std::vector<EntityId>{text})
      << "at its new place and twice as high";
  // Both vertex edits apply, so the line now runs from 20 to 30 at y = 10.
  EXPECT_TRUE(crossing(d, tinySquareAround(5, 10)).empty()) << "the line no longer starts at 0";
  EXPECT_EQ(crossing(d, tinySquareAround(25, 10)), std::vector<EntityId>{line});
  EXPECT_EQ(crossing(d, tinySquareAround(80.2, 80.2)), std::vector<EntityId>{added});

  d.edit(line, [](Entity& e) { e.vertices[1].at = {40, 10}; });
  EXPECT_EQ(d.extent(line), (Box{20, 10, 40, 10})) << "an extent asked for before any selection";
  // ymax is the insertion's y of 50 plus the height of 2.
  EXPECT_EQ(d.extent(text)->ymax, 52.0);
}

TEST(DrawingSelection, SmallWindowsLookOnlyAtNearbyCandidates) {
  Drawing d;
  // 3600 short lines on a grid of step 10. Each probe at (k × 10 + 2, 70) lies on exactly one of
  // them, so at most 50 exact tests over 50 queries shows that the index narrows the candidates
  // first.
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 60; ++j) d.addPolyline({{i * 10.0, j * 10.0}, {i * 10.0 + 5, j * 10.0}});
  std::uint64_t before = d.exactHitTests();
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(crossing(d, tinySquareAround(k * 10.0 + 2, 70)).size(), 1u);
  EXPECT_LE(d.exactHitTests() - before, 50u) << "each window should test its own polyline only";
}

TEST(DrawingModel, HandlesAreFreshUpperCaseHexAndStayAboveLoadedOnes) {
  Drawing d;
  EntityId a = d.addLine({0, 0}, {1, 1});
  Entity loaded;
  loaded.kind = EntityKind::Other;
  loaded.other = makeOtherEntityProps("CIRCLE", "", 0);
  loaded.handle = "2AF";
  EntityId b = d.add(loaded);
  EntityId c = d.addText(u"x", {0, 0}, 1);
  // New handles are upper-case hex starting at 100. After the loaded "2AF", the counter goes on
  // above it with "2B0", and findHandle ignores case.
  EXPECT_EQ(d.entity(a).handle, "100");
  EXPECT_EQ(d.entity(b).handle, "2AF");
  EXPECT_EQ(d.entity(c).handle, "2B0");
  EXPECT_EQ(d.findHandle("2af"), b);
  // The entity without geometry has no extent, yet All still counts it.
  EXPECT_FALSE(d.extent(b)) << "an entity without geometry is not indexed";
  EXPECT_EQ(d.select(SelectMode::All, {}, {}).size(), 3u);
}

// Whether the drawing starts empty (the storage is taken over) or not, addAll leaves the
// drawing as adding the entities one by one does: handles, extents and the index alike.
TEST(DrawingModel, AddingAllAtOnceEqualsAddingOneByOne) {
  std::vector<Entity> batch;
  Entity line;
  line.kind = EntityKind::Line;
  line.vertices = {{{0, 0, 0}}, {{10, 5, 0}}};
  batch.push_back(line);
  Entity loaded;
  loaded.kind = EntityKind::Other;
  loaded.other = makeOtherEntityProps("CIRCLE", "", 0);
  loaded.handle = "2AF";
  batch.push_back(loaded);
  Entity text;
  text.kind = EntityKind::Text;
  text.text.contents = u"ab";
  text.text.insertion = {20, 20, 0};
  text.text.height = 1;
  batch.push_back(text);

  // In the non-empty case, the extra line takes the first handle, so the handles and nextHandle
  // compared below also check that addAll continues the counter correctly.
  for (bool startEmpty : {true, false}) {
    SCOPED_TRACE(startEmpty ? "empty drawing" : "drawing with an entity");
    Drawing oneByOne, allAtOnce;
    if (!startEmpty) {
      oneByOne.addLine({-5, -5}, {-1, -1});
      allAtOnce.addLine({-5, -5}, {-1, -1});
    }
    for (const Entity& e : batch) oneByOne.add(e);
    allAtOnce.addAll(batch);
    ASSERT_EQ(allAtOnce.size(), oneByOne.size());
    for (EntityId id = 0; id < oneByOne.size(); ++id) {
      EXPECT_EQ(allAtOnce.entity(id).handle, oneByOne.entity(id).handle);
      EXPECT_EQ(allAtOnce.extent(id), oneByOne.extent(id));
    }
    EXPECT_EQ(allAtOnce.nextHandle(), oneByOne.nextHandle());
    const Box window{-100, -100, 100, 100};
    EXPECT_EQ(allAtOnce.select(SelectMode::Window, window, {}),
              oneByOne.select(SelectMode::Window, window, {}));
    EXPECT_EQ(crossing(allAtOnce, tinySquareAround(20.5, 20.5)),
              crossing(oneByOne, tinySquareAround(20.5, 20.5)));
  }
}

TEST(DrawingModel, RejectsDegenerateEntities) {
  Drawing d;
  // A polyline of one vertex and a text of height 0 both throw AutomationError, and neither is
  // added, so the size stays 0.
  EXPECT_THROW(d.addPolyline({{0, 0}}), AutomationError);
  EXPECT_THROW(d.addText(u"x", {0, 0}, 0), AutomationError);
  EXPECT_EQ(d.size(), 0u);
}

}  // namespace
}  // namespace gw::cad
