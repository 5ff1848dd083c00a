// The command as a whole: its automation calls in order and number, the option snapshot
// before the lock, cancel between cells, failures through the restore.
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/conversion_error.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;
using sheet::BorderIndex;

using RunTest = TableRunTest;

TEST_F(RunTest, SpreadsheetIsReadWithTheCallsOfTheSelectionAndTheCaptureInTheirOrder) {
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u"ab"));
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  run();

  std::vector<std::string> expected = {"Application.Application"};  // the attach
  // Each selection read starts again from the application.
  auto selection = [&](std::initializer_list<std::string> members) {
    expected.insert(expected.end(), {"Application.Application", "Application.Selection"});
    expected.insert(expected.end(), members);
  };
  selection({"Range.Columns", "Range.Count"});
  selection({"Range.Rows", "Range.Count"});
  selection({"Range.Rows", "Range.Column"});
  selection({"Range.Rows", "Range.Row"});
  selection({"Range.Width"});
  selection({"Range.Height"});
  auto range = [&](const char* member) {
    expected.insert(expected.end(),
                    {"Application.ActiveSheet", "Worksheet.Range", std::string("Range.") + member});
  };
  // The last row and column that show, read from the end, before the first cell.
  range("Height");
  range("Width");
  // The cell's range and the sheet are kept for every read of the run; the selection answers
  // for all its cells what they share.
  expected.insert(expected.end(),
                  {"Application.ActiveSheet", "Worksheet.Range", "Worksheet.Range",
                   "Range.MergeCells", "Range.HorizontalAlignment", "Range.VerticalAlignment",
                   "Range.Font", "Font.Size", "Range.Text"});
  // No character of the selection has a run format: no character is read.
  for (const char* property : {"Superscript", "Subscript", "Underline"})
    expected.insert(expected.end(), {"Range.Font", std::string("Font.") + property});
  // A text: whether it wraps, and under the General alignment its value's kind.
  expected.insert(expected.end(), {"Range.WrapText", "Range.Value"});
  // The width of the cell's column and the height of its row, each read once a run.
  expected.insert(expected.end(),
                  {"Worksheet.Range", "Range.Width", "Worksheet.Range", "Range.Height"});
  for (int index = 5; index <= 10; ++index) {
    expected.insert(expected.end(), {"Range.Borders", "Border.LineStyle"});
  }
  EXPECT_EQ(sheetHooks->log(), expected);
}

TEST_F(RunTest, BordersWithOptionsReadTheWeightAndColourOfEachLineThatIsDrawn) {
  port.checks["CBXBorderThick"] = true;
  port.checks["CBXBorderColor"] = true;
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setBorder({2, 2}, BorderIndex::Top, line(xlThin, 3));
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  run();

  const auto& log = sheetHooks->log();
  auto first = std::find(log.begin(), log.end(), "Range.Borders");
  std::vector<std::string> borders(first, log.end());
  std::vector<std::string> expected;
  for (int index = 5; index <= 10; ++index) {
    expected.insert(expected.end(), {"Range.Borders", "Border.LineStyle"});
    // Only the top has a line: its weight, its colour index and (not automatic) its colour.
    if (index == 8)
      expected.insert(expected.end(), {"Border.Weight", "Border.ColorIndex", "Border.Color"});
  }
  EXPECT_EQ(borders, expected);
}

TEST_F(RunTest, TheEntitiesItAddsAreCountedNotWhatOthersAddMeanwhile) {
  sizeGrid(2, 2, 2, 2, 50.0, 20.0);
  gridBorders(Area{2, 2, 3, 3});
  sheet->setValue({2, 2}, std::u16string(u"a"));
  sheet->setValue({3, 3}, std::u16string(u"b"));
  select(Area{2, 2, 3, 3});
  pick(0, 40, 100, 0);
  // Another caller writes a TEXT into the same drawing before each of the run's texts.
  const Variant modelSpace = cadApp->asVariant().get("ActiveDocument").get("ModelSpace");
  cadHooks->runOn("ModelSpace", "AddMText", When::always(), [&] {
    modelSpace.call("AddText",
                    {Variant(std::u16string(u"other")), Variant(makePoint(0, 0, 0)), Variant(2.5)});
  });
  state.entitiesAdded = 0;
  run();

  const std::size_t ours = polylines().size() + mtexts().size();
  EXPECT_EQ(mtexts().size(), 2u);
  EXPECT_EQ(entities(cad::EntityKind::Text).size(), 2u);
  EXPECT_EQ(static_cast<std::size_t>(state.entitiesAdded), ours);
  EXPECT_EQ(cadApp->drawing().size(), ours + 2);
}

TEST_F(RunTest, ALineThatTwoCellsDrawIsAddedWholeAfterTheAreaIsFoundClear) {
  port.checks["CBXBorderThick"] = true;
  port.checks["CBXBorderColor"] = true;
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  sheet->setBorder({2, 2}, BorderIndex::Top, line());
  sheet->setBorder({2, 3}, BorderIndex::Top, line());
  sheet->setValue({2, 3}, std::u16string(u"t"));
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  run();

  const auto& log = cadHooks->log();
  auto begin = std::find(log.begin(), log.end(), "Document.SelectionSets");
  ASSERT_NE(begin, log.end());
  std::vector<std::string> drawing(begin, log.end() - 1);  // up to the restore's redraw
  EXPECT_EQ(log.back(), "Application.Update");
  const std::vector<std::string> expected = {
      // The "APLs" set is made and finds no polyline where the table's lines start.
      "Document.SelectionSets", "SelectionSets.Item", "Document.SelectionSets", "SelectionSets.Add",
      "Document.SelectionSets", "SelectionSets.Item", "SelectionSet.Clear", "SelectionSet.Select",
      "SelectionSet.Count",
      // The top line of B2 and C2 at once.
      "ModelSpace.AddPolyline", "Polyline.SetWidth", "Polyline.color=", "Polyline.Update",
      // C2's text on one line, placed at its anchor; no redraw of the text
      "ModelSpace.AddMText", "MText.AttachmentPoint=", "MText.InsertionPoint=", "MText.Height="};
  EXPECT_EQ(drawing, expected);

  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_EQ(ends(*polylines()[0]), (std::vector<double>{0, 20, 100, 20}));
}

TEST_F(RunTest, LineSelectionSetIsMadeOnceAndKeptForLaterRuns) {
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setBorder({2, 2}, BorderIndex::Top, line());
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  run();
  pick(0, 120, 50, 100);
  run();
  EXPECT_EQ(cadCalls("SelectionSets.Add"), 1u);
  EXPECT_EQ(polylines().size(), 2u);
}

TEST_F(RunTest, WidthFieldThatIsNoNumberEndsTheHandlerBeforeTheLock) {
  port.texts["EditMedium"] = "0,15";
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  try {
    run();
    FAIL() << "the handler did not raise";
  } catch (const automation::ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("EditMedium"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(port.eventsOf("enable").empty()) << "nothing was locked";
  EXPECT_EQ(std::count(port.events.begin(), port.events.end(), "slide"), 0);
  EXPECT_TRUE(cadApp->prompts().empty()) << "no pick was asked for";
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
  EXPECT_EQ(state.excelApplication, Variant(std::int32_t{0}));
  EXPECT_EQ(sheetHooks->log(), (std::vector<std::string>{"Application.Application"}));
  EXPECT_EQ(cadApp->drawing().size(), 0u);
}

TEST_F(RunTest, CancelDuringACellsCaptureCompletesThatCellOnly) {
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  gridBorders(Area{2, 2, 2, 3});
  sheet->setValue({2, 2}, std::u16string(u"a"));
  sheet->setValue({2, 3}, std::u16string(u"b"));
  // Cancel is pressed while B2's displayed text is being read.
  sheetHooks->runOn("Range", "Text", When::nth(1), [this] { automation::DRBCanExcelClick(state); });
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  run();

  EXPECT_EQ(sheetCalls("Range.Text"), 1u) << "C2 was not started";
  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text.contents, u"a");
  std::vector<std::vector<double>> lines;
  for (const cad::Entity* p : polylines()) lines.push_back(ends(*p));
  EXPECT_EQ(lines, (std::vector<std::vector<double>>{
                       {0, 20, 50, 20}, {0, 20, 0, 0}, {0, 0, 50, 0}}));  // top, left, bottom
  EXPECT_EQ(port.gauges["GaugeExcel"], 50);
  EXPECT_EQ(port.status, "已取消制表.");
  EXPECT_TRUE(port.enabled["DRBExcel"]);
  EXPECT_FALSE(port.enabled["DRBCanExcel"]);
  EXPECT_EQ(state.cancelFlag, 1);
}

TEST_F(RunTest, CancelPressedWhileTheWindowPumpsStopsBeforeTheNextCell) {
  sizeGrid(2, 2, 2, 2, 50.0, 20.0);
  select(Area{2, 2, 3, 3});
  pick(0, 40, 100, 0);
  // The pass pumps twice before its first cell and once after each cell.
  int pumpsInPass = 0;
  port.onPump = [&] {
    if (port.status == "正在制表..." && ++pumpsInPass == 4) automation::DRBCanExcelClick(state);
  };
  run();
  EXPECT_EQ(sheetCalls("Range.Text"), 2u);
  EXPECT_EQ(port.gaugeHistory("GaugeExcel"), (std::vector<std::string>{"0", "0", "25", "50"}));
}

TEST_F(RunTest, UnguardedReadFailureEndsTheRunThroughTheRestoreAndReachesTheReport) {
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  gridBorders(Area{2, 2, 2, 3});
  sheetHooks->raiseOn("Range", "Text", When::nth(2), "text unreadable");
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  try {
    run();
    FAIL() << "the handler did not raise";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "text unreadable");
  }
  EXPECT_EQ(polylines().size(), 3u) << "B2 stays drawn";
  EXPECT_TRUE(port.enabled["DRBExcel"]);
  EXPECT_FALSE(port.enabled["DRBCanExcel"]);
  EXPECT_EQ(state.excelApplication, Variant(std::int32_t{0}));
}

TEST_F(RunTest, FailingPolylineCallEndsTheRunAndReachesTheReport) {
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  gridBorders(Area{2, 2, 2, 2});
  cadHooks->raiseOn("ModelSpace", "AddPolyline", When::nth(2), "no more room");
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  EXPECT_THROW(run(), AutomationError);
  EXPECT_EQ(polylines().size(), 1u);
  EXPECT_TRUE(port.enabled["DRBExcel"]);
}

}  // namespace
}  // namespace gw::excel2cad::testing
