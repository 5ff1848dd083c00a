#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "automation/conversion_error.h"
#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

using Strings = std::vector<std::string>;

// A 2-column, 3-row table of TEXT at rows y = 120, 110, 100 and columns x = 100, 130.
class TableRun : public CadToExcelRun {
 protected:
  TableRun() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 2; ++col) {
        std::u16string name = {static_cast<char16_t>(u'a' + col),
                               static_cast<char16_t>(u'1' + row)};
        text(name, 100.0 + 30.0 * col, 120.0 - 10.0 * row);
      }
  }
  const Strings kTable{"A1=a1", "B1=b1", "A2=a2", "B2=b2", "A3=a3", "B3=b3"};
};

TEST_F(TableRun, FillsTheRangeFromTheStartCellWithTheHighestRowFirst) {
  pickWindow(95, 130, 145, 95);
  run();
  EXPECT_EQ(filledCells(), kTable);
  // The range A1:B3 is aligned as the drop-downs say (left, centre) and A1 selected.
  for (sheet::CellRef at : {sheet::CellRef{1, 1}, sheet::CellRef{3, 2}}) {
    EXPECT_EQ(sheet->format(at).horizontalAlignment, xlLeft);
    EXPECT_EQ(sheet->format(at).verticalAlignment, xlCenter);
  }
  EXPECT_EQ(sheet->selection().activeCell, (sheet::CellRef{1, 1}));
  for (std::int32_t row = 1; row <= 3; ++row) EXPECT_EQ(sheet->rowHeight(row), 15.0);
  EXPECT_EQ(port.eventsOf("status"),
            (Strings{"正在提取表格文本...", "正在给文本排序...", "正在分析单元格...",
                     "正在向Excel输出表格...", "完成制表."}));
  EXPECT_EQ(port.gauges.at("GaugeCAD"), 100);
  expectRestored();
}

TEST_F(TableRun, WindowPickedFromTheLowerRightSelectsTheSame) {
  pickWindow(145, 95, 95, 130);
  run();
  EXPECT_EQ(filledCells(), kTable);
}

TEST_F(TableRun, CrossingWindowTakesTextsPartlyOutsideIt) {
  pickWindow(101, 121, 131, 101);  // cuts through every text
  run();
  EXPECT_EQ(filledCells(), kTable);
}

TEST_F(TableRun, StartCellAndAlignmentFromTheOptions) {
  port.texts["EditCs"] = "2";
  port.texts["EditRs"] = "3";
  port.items["ComboBoxH"] = 2;
  port.items["ComboBoxV"] = 0;
  pickWindow(95, 130, 145, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"B3=a1", "C3=b1", "B4=a2", "C4=b2", "B5=a3", "C5=b3"}));
  EXPECT_EQ(sheet->format({5, 3}).horizontalAlignment, xlRight);
  EXPECT_EQ(sheet->format({5, 3}).verticalAlignment, xlTop);
}

TEST_F(TableRun, StartCellTheSheetCannotTakeIsReportedAfterTheRestore) {
  for (const char* control : {"EditRs", "EditCs"}) {
    for (const char* value : {"x", "0"}) {
      gw::testing::RecordingPort fresh;
      port = fresh;
      sheet->clear(sheet::Area{1, 1, 50, 20}, true);
      port.texts[control] = value;
      pickWindow(95, 130, 145, 95);
      // No number: the conversion's own error, and nothing is written. Row or column 0: the
      // spreadsheet's error at the first cell that lands there; the cells before it stay.
      if (value[0] == 'x') {
        EXPECT_THROW(run(), automation::ConversionError) << control;
      } else {
        EXPECT_THROW(run(), AutomationError) << control;
      }
      if (value[0] == 'x') {
        EXPECT_TRUE(filledCells().empty());
      }
      EXPECT_LT(filledCells().size(), 6u);
      EXPECT_FALSE(selectionSetExists());
      EXPECT_TRUE(port.enabled.at("DRBCAD"));
    }
  }
}

TEST_F(TableRun, CancelLeavesTheCellsWrittenAndTheRangeUnformatted) {
  int outputPumps = 0;
  port.onPump = [&] {
    if (port.status == "正在向Excel输出表格..." && ++outputPumps == 2) state.cancelFlag = 1;
  };
  pickWindow(95, 130, 145, 95);
  run();
  // Cancel came during the pump after the first text; the second was still written.
  EXPECT_EQ(filledCells().size(), 2u);
  EXPECT_EQ(filledCells(), (Strings{"A3=a3", "B3=b3"}));
  EXPECT_EQ(sheet->format({3, 1}).horizontalAlignment, xlGeneral);
  EXPECT_EQ(port.status, "已取消制表.");
  expectRestored();
}

TEST_F(TableRun, BestFitReplacesTheRowHeightsInsideTheRange) {
  // A lone text far above the table: its row would be many text heights high.
  text(u"title", 100, 170);
  port.checks["CBAutoRows"] = true;
  pickWindow(95, 180, 145, 95);
  run();
  EXPECT_EQ(cell(1, 1), u"title");
  EXPECT_LT(sheet->rowHeight(1), 45.0);
}

TEST_F(CadToExcelRun, RowGapSetsTheRowHeightAndTopAlignmentOfTheWholeRow) {
  text(u"upper", 100, 110);  // 7.5 above the lower text: 3 text heights
  text(u"lower", 100, 100);
  text(u"next", 130, 100);
  sheet->setValue({1, 9}, std::u16string(u"beside"));  // a cell of that row outside the table
  pickWindow(95, 120, 150, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=upper", "I1=beside", "A2=lower", "B2=next"}));
  EXPECT_EQ(sheet->rowHeight(1), 45.0);
  EXPECT_EQ(sheet->format({1, 9}).verticalAlignment, xlTop);
  EXPECT_EQ(sheet->format({1, 1}).verticalAlignment, xlCenter);  // range wins
  EXPECT_EQ(sheet->rowHeight(2), 15.0);
}

// A title far above the table asks for more than the spreadsheet's tallest row: it gets that.
TEST_F(CadToExcelRun, RowHeightStopsAtTheTallestTheSpreadsheetTakes) {
  text(u"title", 100, 200);  // 39 text heights above the table: 585 points
  text(u"cell", 100, 100);
  pickWindow(95, 210, 150, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=title", "A2=cell"}));
  EXPECT_EQ(sheet->rowHeight(1), 409.5);
  EXPECT_EQ(sheet->format({1, 1}).verticalAlignment, xlCenter);  // the range's
  EXPECT_THROW(sheet->setRowHeight(3, 410.0), AutomationError) << "the sheet still refuses";
}

// Texts of one cell are joined in reading order: a line from left to right, lines from top to
// bottom; the status says how many cells were joined.
TEST_F(CadToExcelRun, TextsInOneCellAreJoined) {
  text(u"right", 104, 100);
  text(u"left", 100, 100.5);
  text(u"above", 100, 103.2);  // one row with the two below through the middle text
  text(u"middle", 120, 101.5);
  pickWindow(95, 110, 130, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=above\nleft right", "B1=middle"}));
  EXPECT_EQ(port.eventsOf("status").back(), "完成制表. 1个单元格里有多个文字，已合并为一个.");
}

TEST_F(CadToExcelRun, MTextLosesItsFormatCodesAndTextItsPercentCodes) {
  cadApp->drawing().addMText({100, 112.5, 0}, 0.0, u"{\\fArial|b0|i0|c134|p2;ABC}");
  cadApp->drawing().addMText({130, 112.5, 0}, 0.0, u"plain");
  text(u"%%c50", 100, 100);
  cadApp->drawing().addPolyline({{90, 105, 0}, {160, 105, 0}});  // never read
  pickWindow(95, 120, 150, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=ABC", "B1=plain", "A2=Ø50"}));
}

TEST_F(CadToExcelRun, RunMarkersBecomeFormatRuns) {
  text(
      u"H\u0002\u0002"
      u"012O",
      100, 100);
  pickWindow(95, 110, 120, 95);
  run();
  std::vector<sheet::RichTextPiece> pieces = sheet->richText({1, 1});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, u"H");
  EXPECT_EQ(pieces[1].text, u"2");
  EXPECT_EQ(pieces[1].font.position, sheet::VerticalPosition::Subscript);
  EXPECT_EQ(pieces[2].text, u"O");
  EXPECT_EQ(pieces[2].font.position, sheet::VerticalPosition::Baseline);
}

// A 2 × 2 table whose upper left cell holds a text that reaches into the next column unless
// it is measured as drawn: turned upright, or fitted between two points.
class CoveredBoxRun : public CadToExcelRun {
 protected:
  void runAndExpectTheTable(const std::string& upperLeft) {
    text(u"Qty", 110, 110);
    text(u"12", 100, 100);
    text(u"3", 110, 100);
    pickWindow(95, 125, 120, 95);
    run();
    EXPECT_EQ(filledCells(), (Strings{"A1=" + upperLeft, "B1=Qty", "A2=12", "B2=3"}));
  }
};

TEST_F(CoveredBoxRun, RotatedMTextStaysInItsColumn) {
  const cad::EntityId id = cadApp->drawing().addMText({101, 108, 0}, 0.0, u"Length");
  cadApp->drawing().edit(id, [](cad::Entity& e) { e.text.rotation = std::numbers::pi / 2; });
  runAndExpectTheTable("Length");
}

TEST_F(CoveredBoxRun, FittedTextStaysInItsColumn) {
  const cad::EntityId id = text(u"Description of work", 101, 110);
  cadApp->drawing().edit(id, [](cad::Entity& e) { e.text.spanEnd = cad::Point3{108, 110, 0}; });
  runAndExpectTheTable("Description of work");
}

TEST_F(CadToExcelRun, NearOriginTableIsRebuilt) {
  text(u"x0", 0.0, 10.0);
  text(u"x1", 20.0, 10.0);
  text(u"y0", 0.0, 0.0);
  text(u"y1", 20.0, 0.0);
  pickWindow(-1, 20, 30, -1);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=x0", "B1=x1", "A2=y0", "B2=y1"}));
  EXPECT_EQ(sheet->rowHeight(1), 15.0);
}

TEST_F(CadToExcelRun, OneTextMakesTheseCallsInThisOrder) {
  text(u"t", 100, 100);
  pickWindow(95, 110, 120, 95);
  cadHooks->setRecording(true);
  sheetHooks->setRecording(true);
  run();
  EXPECT_EQ(cadHooks->log(), (Strings{"Application.ActiveDocument",
                                      "Document.ModelSpace",
                                      "Document.Utility",
                                      "Application.Version",
                                      "Document.SelectionSets",
                                      "SelectionSets.Count",
                                      "Document.SelectionSets",
                                      "SelectionSets.Add",
                                      "SelectionSet.Clear",
                                      "Utility.GetPoint",
                                      "Application.Update",
                                      "Utility.GetCorner",
                                      "SelectionSet.Select",
                                      "SelectionSet.Count",
                                      "SelectionSet.Item",
                                      "Text.EntityType",
                                      "Text.TextString",
                                      "Text.Height",
                                      "Text.GetBoundingBox",
                                      "Application.Update",
                                      "SelectionSet.Delete"}));
  // The active sheet is fetched once and kept; the table range is aligned without selecting it.
  EXPECT_EQ(sheetHooks->log(),
            (Strings{"Application.Application", "Application.ActiveSheet", "Worksheet.Cells",
                     "Range.Clear", "Range.Value=", "Worksheet.Rows",
                     "Range.RowHeight=", "Worksheet.Range", "Range.HorizontalAlignment=",
                     "Range.VerticalAlignment=", "Worksheet.Cells", "Range.Select"}));
}

TEST_F(CadToExcelRun, ExistingSetIsFetchedAndEmptied) {
  text(u"far", 500, 500);
  text(u"t", 100, 100);
  Variant doc = cadApp->asVariant().get("ActiveDocument");
  doc.get("SelectionSets").call("Add", {"Other"});
  Variant old = doc.get("SelectionSets").call("Add", {"XWriteSelect"});
  old.call("Select", {std::int32_t{5}});  // everything, including the far text
  pickWindow(95, 110, 120, 95);
  cadHooks->setRecording(true);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=t"}));
  const auto& log = cadHooks->log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "SelectionSets.Item"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "SelectionSets.Add"), 0);
  EXPECT_FALSE(selectionSetExists());
}

TEST_F(CadToExcelRun, OtherSetsButNotOursAddsIt) {
  cadApp->asVariant().get("ActiveDocument").get("SelectionSets").call("Add", {"Other"});
  text(u"t", 100, 100);
  pickWindow(95, 110, 120, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=t"}));
  EXPECT_FALSE(selectionSetExists());
  EXPECT_NE(cadApp->document()->selectionSets()->find(u"Other"), nullptr);
}

}  // namespace
}  // namespace gw::cad2excel::testing
