// A range's answers against its cells' own (tests/support/range_answers.h), over the answer
// sheets and over lines along whole rows and columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sheet_fixture.h"
#include "tests/support/answer_sheets.h"
#include "tests/support/range_answers.h"

namespace gw::sheet {
namespace {

using testing::CellAnswers;
using testing::CellBox;
using ::testing::IsEmpty;

TEST_F(SheetTest, RangeAnswersAgreeWithTheCellsOfEveryAnswerSheet) {
  for (const testing::AnswerSheet& made : testing::addAnswerSheets(*book)) {
    SCOPED_TRACE(std::string(made.name.begin(), made.name.end()));
    Variant ws = program.get("ActiveWorkbook").get("Worksheets", {made.name});
    CellAnswers cells(ws);
    EXPECT_THAT(testing::formatDisagreements(cells, made.table), IsEmpty());
    EXPECT_THAT(testing::sizeDisagreements(ws, made.table, 1e-9), IsEmpty());
    EXPECT_THAT(testing::listDisagreements(cells, made.table), IsEmpty());
    for (CellRef at : made.richTexts)
      EXPECT_THAT(testing::characterDisagreements(ws, at.row, at.column), IsEmpty());
  }
  EXPECT_THAT(testing::knownAnswerDisagreements(program.get("ActiveWorkbook")), IsEmpty());
  // A cell shows its neighbour's line on an edge they share: inside a lined table every line
  // is the same seen from either side, and a blank cell shows the line of a cell beside it.
  Variant lines = program.get("ActiveWorkbook").get("Worksheets", {u"Lines"});
  auto line = [&](const char* address, int index) {
    return lines.get("Range", {address}).get("Borders", {index}).get("LineStyle");
  };
  EXPECT_EQ(line("B2:D4", xlInsideVertical), Variant(xlContinuous));
  EXPECT_EQ(line("B2:D4", xlInsideHorizontal), Variant(xlContinuous));
  EXPECT_EQ(line("C7", xlEdgeTop), Variant(xlContinuous));
}

// UsedCells lists the cells of the range that hold a value, a format or a formula (whose result
// the sheet keeps apart from the cells), each once, row by row.
TEST_F(SheetTest, UsedCellsListsValuesFormatsAndFormulasRowByRow) {
  sheet->setValue({2, 4}, 1.0);
  sheet->setValue({3, 2}, std::u16string(u"材料"));
  sheet->noteFormula({3, 2}, std::u16string(u"材料"));
  sheet->noteFormula({2, 3}, CellValue{});  // a formula without a stored cell
  sheet->setWrapText({4, 1}, true);
  sheet->setValue({6, 6}, 2.0);  // outside the range
  EXPECT_EQ(active.get("Range", {"A1:E5"}).get("UsedCells"),
            Variant(SafeArray::ofDoubles({2, 3, 2, 4, 3, 2, 4, 1}, 1)));
}

// A line along whole rows or columns is what the cells along it show one by one, blank cells
// beside lined neighbours included, though the sheet visits only the cells stored near it.
TEST_F(SheetTest, LinesAlongWholeRowsAndColumnsAreWhatTheirCellsShow) {
  struct Case {
    CellBox range;
    std::string member;
  };
  const Case cases[] = {
      {{2, 1, 2, kMaxColumns}, "Borders(8).LineStyle"},
      {{1, 1, 2, kMaxColumns}, "Borders(12).LineStyle"},
      {{1, 1, 2, kMaxColumns}, "Borders(12).Weight"},
      {{1, 1, 1, kMaxColumns}, "Borders(9).ColorIndex"},
      {{3, 1, 3, kMaxColumns}, "Borders(8).LineStyle"},
  };
  auto check = [&](const char* what) {
    CellAnswers cells(active);
    for (const Case& c : cases) {
      const Variant answer = testing::answerOf(cells.range(c.range), c.member);
      EXPECT_EQ(answer, cells.expected(c.range, c.member))
          << what << ": " << testing::addressOf(c.range) << "." << c.member;
    }
  };
  // Row 1 lined below in full: every blank cell of row 2 shows that line across its top.
  for (std::int32_t column = 1; column <= kMaxColumns; ++column)
    sheet->setBorder({1, column}, BorderIndex::Bottom, {xlContinuous, xlMedium});
  check("row 1 lined in full");
  EXPECT_EQ(range("2:2").get("Borders", {xlEdgeTop}).get("Weight"), Variant(xlMedium));

  // Then only some of it, and a stored cell in row 2 with a line of its own.
  sheet->clear(Area::wholeRows(1, 1), true);
  for (std::int32_t column = 1; column <= 3; ++column)
    sheet->setBorder({1, column}, BorderIndex::Bottom, {xlContinuous, xlMedium});
  sheet->setValue({2, 5}, u"stored");
  check("row 1 lined in part");
  EXPECT_TRUE(range("2:2").get("Borders", {xlEdgeTop}).get("LineStyle").isEmpty());

  // A hidden row lends no line to the row below it.
  sheet->setRowHidden(1, true);
  check("row 1 hidden");
  EXPECT_EQ(range("2:2").get("Borders", {xlEdgeTop}).get("LineStyle"), Variant(xlLineStyleNone));

  // Along a whole column: the left line of column C is column B's right line where it has one.
  sheet->setBorder({5, 2}, BorderIndex::Right, {xlDash, xlThin});
  CellAnswers cells(active);
  const CellBox columnC{1, 3, kMaxRows, 3};
  EXPECT_TRUE(testing::answerOf(cells.range(columnC), "Borders(7).LineStyle").isEmpty());
  EXPECT_EQ(range("C5:C5").get("Borders", {xlEdgeLeft}).get("LineStyle"), Variant(xlDash));
}

}  // namespace
}  // namespace gw::sheet
