/*
 * Checks how a whole CAD-to-spreadsheet run behaves when the pick is aborted, the window is empty,
 * or a hooked call on the CAD or sheet side raises. Some failures end the run quietly, skipping
 * only the entity at fault. Others reach the caller as AutomationError, but only after the
 * commands are re-enabled and the XWriteSelect set is deleted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// Two texts on one row at x = 100 and 130, inside every window picked below except the empty one.
class FailedRun : public CadToExcelRun {
 protected:
  FailedRun() {
    text(u"one", 100, 100);
    text(u"two", 130, 100);
  }
};

TEST_F(FailedRun, AbortedPickEndsSilentlyAndDeletesTheSet) {
  cadApp->picks().push(95, 110);  // no second point: the user pressed Escape
  run();
  EXPECT_TRUE(filledCells().empty());
  EXPECT_THAT(port.eventsOf("status"), ElementsAre("未制表: User aborted the pick"));
  expectRestored();
}

TEST_F(FailedRun, FailingSelectEndsSilentlyLikeAnAbortedPick) {
  // A failing Select is swallowed: no cells and no error reach the caller.
  cadHooks->raiseOn("SelectionSet", "Select", When::always());
  pickWindow(95, 110, 150, 95);
  run();
  EXPECT_TRUE(filledCells().empty());
  expectRestored();
}

TEST_F(FailedRun, EmptyWindowWritesNothing) {
  // This window spans x 0 to 50, so neither text is caught, and not even a status event is
  // written.
  pickWindow(0, 50, 50, 0);
  run();
  EXPECT_TRUE(filledCells().empty());
  EXPECT_TRUE(port.eventsOf("status").empty());
  expectRestored();
}

TEST_F(FailedRun, EntityThatCannotBeFetchedOrAskedIsSkipped) {
  // Only the first Item fetch fails, so "one" is skipped and "two" moves up into A1.
  cadHooks->raiseOn("SelectionSet", "Item", When::next());
  pickWindow(95, 110, 150, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=two"}));
  expectRestored();

  // The spent hook is dropped before the second run, where only the second text's EntityType
  // fails.
  cadHooks->clearHooks();
  cadHooks->raiseOn("Text", "EntityType", When::nth(2));
  pickWindow(95, 110, 150, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=one"}));
}

TEST_F(FailedRun, NoCapturableEntityEndsAsAnEmptySelection) {
  // With every entity refused, the run stops after extraction: one status, and the gauge goes 0,
  // 0, then 100.
  cadHooks->raiseOn("Text", "EntityType", When::always());
  pickWindow(95, 110, 150, 95);
  run();
  EXPECT_TRUE(filledCells().empty());
  EXPECT_EQ(port.eventsOf("status"), (Strings{"正在提取表格文本..."}));
  EXPECT_EQ(port.gaugeHistory("GaugeCAD"), (Strings{"0", "0", "100"}));
  expectRestored();
}

struct Fault {
  const char* className;
  const char* member;
};

class FaultAfterTheLock : public FailedRun, public ::testing::WithParamInterface<Fault> {};

// Text faults are planted on the CAD side and Range faults on the sheet side. The planted message
// must reach the caller unchanged, after the buttons are reset and the set is deleted.
TEST_P(FaultAfterTheLock, IsRaisedAfterTheRestoreAndTheSetIsDeleted) {
  const Fault fault = GetParam();
  (std::string(fault.className) == "Text" ? cadHooks : sheetHooks)
      ->raiseOn(fault.className, fault.member, When::always(), "planted");
  pickWindow(95, 110, 150, 95);
  try {
    run();
    ADD_FAILURE() << "no error for " << fault.className << "." << fault.member;
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "planted");
  }
  EXPECT_TRUE(port.enabled.at("DRBCAD"));
  EXPECT_FALSE(port.enabled.at("DRBCanCAD"));
  EXPECT_FALSE(selectionSetExists());
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultAfterTheLock,
                         ::testing::Values(Fault{"Text", "TextString"}, Fault{"Text", "Height"},
                                           Fault{"Text", "GetBoundingBox"}, Fault{"Range", "Clear"},
                                           Fault{"Range", "RowHeight"},
                                           Fault{"Range", "HorizontalAlignment"}));

TEST_F(FailedRun, FaultWhileAskingForTheSetStillRestores) {
  // Count fails before the set exists, so both queued points stay unused, yet cadApplication is
  // still reset to 0.
  cadHooks->raiseOn("SelectionSets", "Count", When::always(), "planted");
  pickWindow(95, 110, 150, 95);
  EXPECT_THROW(run(), AutomationError);
  EXPECT_EQ(cadApp->picks().remaining(), 2u);  // never got to the pick
  EXPECT_TRUE(port.enabled.at("DRBCAD"));
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
}

TEST_F(FailedRun, FaultWhileEmptyingTheSetStillDeletesIt) {
  cadHooks->raiseOn("SelectionSet", "Clear", When::always(), "planted");
  pickWindow(95, 110, 150, 95);
  EXPECT_THROW(run(), AutomationError);
  EXPECT_FALSE(selectionSetExists());
}

TEST_F(FailedRun, FailingDeleteIsReportedOnceTheRestoreHasRun) {
  // Delete fails last, so both cells are written, the window is in front and excelApplication is
  // reset before the error surfaces.
  cadHooks->raiseOn("SelectionSet", "Delete", When::always(), "planted");
  pickWindow(95, 110, 150, 95);
  EXPECT_THROW(run(), AutomationError);
  EXPECT_EQ(filledCells().size(), 2u);
  EXPECT_EQ(port.events.back(), "foreground");
  EXPECT_EQ(state.excelApplication, Variant(std::int32_t{0}));
}

}  // namespace
}  // namespace gw::cad2excel::testing
