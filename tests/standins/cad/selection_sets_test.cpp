/*
 * Tests the document's SelectionSets collection and the sets it makes, all through automation
 * calls on Variants taken from the CadTest fixture. Each test adds a set with Add or newSet, fills
 * it with Select over entities put straight into the fixture's drawing, and reads it back through
 * Count and Item. The tests check lookup by name, with case ignored, and by zero-based position.
 * They check the errors raised for absent names, bad indexes, duplicate names, unknown modes, bad
 * filters and use after Delete. They also check which entities a window or crossing rectangle
 * reaches and the order in which they join a set.
 */
#include "cad_fixture.h"

namespace gw::cad::testing {
namespace {

class SelectionSetsTest : public CadTest {
 protected:
  // Each test gets a fresh fixture, so the collection starts empty, as the Count of 2 after two
  // Adds shows.
  Variant sets = doc.get("SelectionSets");
};

TEST_F(SelectionSetsTest, AddItemAndCountByNameOrPosition) {
  Variant a = sets.call("Add", {"TableSet"});
  Variant b = sets.call("Add", {"Other"});
  EXPECT_EQ(sets.get("Count").toInt32(), 2);
  // Both the set name and the member name match regardless of case.
  EXPECT_EQ(sets.call("item", {"tableset"}).toObject(), a.toObject());
  EXPECT_EQ(sets.call("Item", {0}).toObject(), a.toObject());
  // Reading Item as an indexed property answers the same object as calling it.
  EXPECT_EQ(sets.get("Item", {1}).toObject(), b.toObject());
  EXPECT_EQ(a.get("Name").toUtf8(), "TableSet");
  EXPECT_EQ(a.get("Count").toInt32(), 0);
}

TEST_F(SelectionSetsTest, AbsentNamesBadIndexesAndDuplicatesRaise) {
  sets.call("Add", {"TableSet"});
  EXPECT_THROW(sets.call("Item", {"Missing"}), AutomationError);
  // With one set, position 1 is already one past the end.
  EXPECT_THROW(sets.call("Item", {1}), AutomationError);
  EXPECT_THROW(sets.call("Item", {-1}), AutomationError);
  // A name differing only in case counts as a duplicate, and the failed Add leaves Count at 1.
  EXPECT_THROW(sets.call("Add", {"TABLESET"}), AutomationError);
  EXPECT_EQ(sets.get("Count").toInt32(), 1);
}

TEST_F(SelectionSetsTest, DeleteRemovesTheSetAndLaterUseRaises) {
  Variant set = sets.call("Add", {"TableSet"});
  set.call("Delete");
  EXPECT_EQ(sets.get("Count").toInt32(), 0);
  EXPECT_THROW(sets.call("Item", {"TableSet"}), AutomationError);
  // After Delete, every member of the old object raises, a second Delete included.
  for (const char* member : {"Count", "Name", "Clear", "Delete"})
    EXPECT_THROW(set.call(member), AutomationError) << member;
  EXPECT_THROW(set.call("Select", {5}), AutomationError);
  Variant again = sets.call("Add", {"TableSet"});  // the name is free again
  // The re-added set is a new object, not the deleted one brought back.
  EXPECT_NE(again.toObject(), set.toObject());
}

TEST_F(SelectionSetsTest, CrossingSelectionWithTheTableFilterFindsTexts) {
  EntityId text = drawing.addText(u"甲", {1, 1}, 2);
  drawing.addPolyline({{0, 0}, {10, 10}});
  EntityId mtext = drawing.addMText({5, 9}, 0, u"乙");
  drawing.addText(u"far", {50, 50}, 2);
  Variant set = newSet("TableSet");
  // Mode 1 is crossing, and the corners may come in either order. Types of -4 are the Or/And
  // brackets and 0 is an entity type, so this keeps Text or MText. The polyline is filtered out
  // and "far" lies outside.
  set.call("Select", {1, point(0, 10), point(10, 0), filterTypes({-4, -4, 0, -4, -4, 0, -4, -4}),
                      filterData({"<Or", "<And", "Text", "And>", "<And", "MText", "And>", "Or>"})});
  // Handles come back in the order the entities were added to the drawing.
  EXPECT_EQ(handlesIn(set), (std::vector<std::string>{handleOf(text), handleOf(mtext)}));
  EXPECT_EQ(set.call("Item", {0}).get("EntityType").toInt32(), 32);
  EXPECT_EQ(set.call("item", {1}).get("EntityType").toInt32(), 21);
  EXPECT_THROW(set.call("Item", {2}), AutomationError);
}

TEST_F(SelectionSetsTest, SelectTakesNamedArgumentsAndAddsWithoutDuplicates) {
  EntityId through = drawing.addPolyline({{0, 0}, {10, 10}});
  drawing.addPolyline({{0, 1}, {10, 11}});  // its box holds the point, its line misses it
  EntityId later = drawing.addPolyline({{5, 0}, {5, 10}});
  Variant set = newSet("Lines");
  auto selectAround = [&](double x, double y) {
    // A 0.0002-wide crossing square around (x, y), given by named arguments.
    set.call("Select", {named("Mode", 1), named("Point1", point(x - 0.0001, y - 0.0001)),
                        named("Point2", point(x + 0.0001, y + 0.0001))});
  };
  // (5,5) lies on the diagonal and on the line x=5. The line from (0,1) passes (5,6) instead.
  selectAround(5, 5);
  EXPECT_EQ(handlesIn(set), (std::vector<std::string>{handleOf(through), handleOf(later)}));
  // Selecting the same entities again adds no duplicates.
  selectAround(5, 5);
  EXPECT_EQ(set.get("Count").toInt32(), 2);
  set.call("Clear");
  EXPECT_EQ(set.get("Count").toInt32(), 0);
  // At x=5 the diagonal is at y=5, so only the line x=5 reaches (5,1).
  selectAround(5, 1);
  EXPECT_EQ(handlesIn(set), (std::vector<std::string>{handleOf(later)}));
  selectAround(5, 5);  // adds what it finds after what the set holds, once
  EXPECT_EQ(handlesIn(set), (std::vector<std::string>{handleOf(later), handleOf(through)}));
}

TEST_F(SelectionSetsTest, WindowCrossingAllAndUnknownModes) {
  drawing.addPolyline({{1, 1}, {2, 2}});
  drawing.addPolyline({{5, 5}, {15, 5}});
  Variant set = newSet("S");
  // Window mode 0 takes only boxes wholly inside, so the line running to x=15 is left out.
  set.call("Select", {0, point(0, 0), point(10, 10)});
  EXPECT_EQ(set.get("Count").toInt32(), 1);
  set.call("Clear");
  set.call("Select", {1, point(0, 0), point(10, 10)});
  EXPECT_EQ(set.get("Count").toInt32(), 2);
  set.call("Clear");
  // Mode 5 needs no corners and takes every entity.
  set.call("Select", {5});
  EXPECT_EQ(set.get("Count").toInt32(), 2);
  for (int mode : {2, 3, 4, 6, -1}) {
    EXPECT_THROW(set.call("Select", {mode, point(0, 0), point(10, 10)}), AutomationError) << mode;
  }
  EXPECT_THROW(set.call("Select", {1, point(0, 0)}), AutomationError) << "second corner missing";
}

// Item keeps the objects it made lately for the next walk over the selection. With more items
// than it keeps, walked again and again, each object answers its own entity, an edit made
// through one is what the next walk reads, and an object the caller holds outlives the set.
TEST_F(SelectionSetsTest, ItemObjectsKeptBetweenWalksAnswerTheirOwnEntity) {
  constexpr std::int32_t kItems = 40;
  for (std::int32_t i = 0; i < kItems; ++i) drawing.addText(u"t", {double(i), 1}, 0.5);
  Variant set = newSet("Walk");
  set.call("Select", {5});
  const std::vector<std::string> handles = handlesIn(set);
  ASSERT_EQ(handles.size(), std::size_t{kItems});
  auto colourOf = [](std::int32_t item, int walk) { return std::int32_t{(item + walk) % 7 + 1}; };
  for (int walk = 0; walk < 3; ++walk) {
    for (std::int32_t i = 0; i < kItems; ++i) {
      Variant item = set.call("Item", {i});
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(item.get("Handle").toUtf8(), handles[at]) << walk << " " << i;
      if (walk > 0) {
        // Each walk reads the colour the previous walk wrote: item 3 was given 4 on walk 0 and
        // reads 4 on walk 1.
        EXPECT_EQ(item.get("Color").toInt32(), colourOf(i, walk - 1)) << i;
      }
      item.put("Color", colourOf(i, walk));
    }
  }
  Variant held = set.call("Item", {kItems - 1});
  set.call("Delete");
  EXPECT_EQ(held.get("Handle").toUtf8(), handles.back());
  // Walk 2 wrote (39 + 2) % 7 + 1 = 7 to the last item.
  EXPECT_EQ(held.get("Color").toInt32(), colourOf(kItems - 1, 2));
}

TEST_F(SelectionSetsTest, BadFiltersRaiseAndSelectNothing) {
  drawing.addText(u"t", {1, 1}, 1);
  Variant set = newSet("S");
  auto select = [&](Variant types, Variant data) {
    set.call("Select", {1, point(0, 0), point(10, 10), types, data});
  };
  // An opening <Or with no closing Or> raises.
  EXPECT_THROW(select(filterTypes({-4, 0}), filterData({"<Or", "Text"})), AutomationError);
  // Two types against one data value raises, as do types with no data at all.
  EXPECT_THROW(select(filterTypes({0, 0}), filterData({"Text"})), AutomationError);
  EXPECT_THROW(set.call("Select", {1, point(0, 0), point(10, 10), filterTypes({0})}),
               AutomationError);
  // Failed selects leave the set empty.
  EXPECT_EQ(set.get("Count").toInt32(), 0);
  // The entity type name matches regardless of case.
  select(filterTypes({0}), filterData({"text"}));
  EXPECT_EQ(set.get("Count").toInt32(), 1);
}

}  // namespace
}  // namespace gw::cad::testing
