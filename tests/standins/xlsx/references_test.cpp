/*
 * Checks text conversion of cell references and the moving of references inside formulas.
 * parseCellReference and parseAreaReference return an empty optional on bad input, and
 * whyBadReference says why. The writing functions produce text that reads back to the same value.
 * shiftFormula moves the relative parts of every reference by a row and column offset and leaves
 * everything else in the formula as written.
 */
#include <gtest/gtest.h>

#include "standins/sheet/xlsx/cell_reference.h"
#include "standins/sheet/xlsx/formula_shift.h"

namespace gw::sheet::xlsx {
namespace {

TEST(XlsxCellReference, ReadsCellsUpToTheLastOne) {
  struct Case {
    const char* text;
    std::int32_t row, column;
  };
  for (const Case& c : {Case{"A1", 1, 1}, Case{"b3", 3, 2}, Case{"Z9", 9, 26}, Case{"AA10", 10, 27},
                        Case{"XFD1048576", 1048576, 16384}}) {
    std::optional<CellRef> ref = parseCellReference(c.text);
    ASSERT_TRUE(ref) << c.text;
    EXPECT_EQ(*ref, (CellRef{c.row, c.column})) << c.text;
    // Writing the parsed reference and reading it again must give the same position.
    EXPECT_EQ(parseCellReference(cellReference(*ref)), ref);
  }
}

TEST(XlsxCellReference, RefusesMalformedAndOffTheSheet) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Letters and digits that are well formed but past XFD1048576 are reported differently from text
  // that is not a reference at all; very long letter or digit runs count as malformed rather than
  // off the sheet.
  for (const Case& c : {Case{"XFE1", "beyond XFD1048576"}, Case{"A1048577", "beyond XFD1048576"},
                        Case{"A0", "malformed"}, Case{"A01", "malformed"}, Case{"1A", "malformed"},
                        Case{"A", "malformed"}, Case{"$A$1", "malformed"}, Case{"", "malformed"},
                        Case{"A1 ", "malformed"}, Case{"AAAAAAAAAAAA1", "malformed"},
                        Case{"A99999999999999999999", "malformed"}}) {
    EXPECT_FALSE(parseCellReference(c.text)) << c.text;
    EXPECT_NE(whyBadReference(c.text).find(c.why), std::string::npos)
        << c.text << ": " << whyBadReference(c.text);
  }
}

TEST(XlsxCellReference, AreasAndListsOfThem) {
  // Corners given in any order are normalised: D5:B3 becomes rows 3..5, columns 2..4, written back
  // as B3:D5.
  EXPECT_EQ(parseAreaReference("D5:B3"), (Area{3, 2, 5, 4}));
  EXPECT_EQ(areaReference(Area{3, 2, 5, 4}), "B3:D5");
  // A one-cell area is written as a single reference with no colon.
  EXPECT_EQ(areaReference(Area::of({7, 3})), "C7");
  // Areas may be separated by more than one space, and the list is written back with single
  // spaces.
  auto list = parseAreaList("A1 C3:D4  F6");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<Area>{Area{1, 1, 1, 1}, Area{3, 3, 4, 4}, Area{6, 6, 6, 6}}));
  EXPECT_EQ(areaList(*list), "A1 C3:D4 F6");
  EXPECT_FALSE(parseAreaList(""));
  // One bad area makes the whole list fail.
  EXPECT_FALSE(parseAreaList("A1 XFE2"));
  EXPECT_FALSE(parseAreaReference("A1:"));
}

TEST(XlsxCellReference, WholeColumnsAndWholeRows) {
  const std::pair<const char*, Area> read[] = {
      {"A:XFD", Area::wholeColumns(1, kMaxColumns)},
      {"c:b", Area::wholeColumns(2, 3)},
      {"3:1", Area::wholeRows(1, 3)},
      {"1:1048576", Area::wholeRows(1, kMaxRows)},
  };
  // Reversed bounds such as c:b and 3:1 are normalised, and lowercase column letters are accepted.
  for (const auto& [text, area] : read) EXPECT_EQ(parseAreaReference(text), area) << text;
  auto list = parseAreaList("A:B 4:4 C7");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list,
            (std::vector<Area>{Area::wholeColumns(1, 2), Area::wholeRows(4, 4), Area::of({7, 3})}));
  // A lone letter or number, mixed row and column bounds, row 0 and bounds past the sheet's last
  // row or column are all refused.
  for (const char* bad : {"A", "1", "A:1", "1:A", "A:XFE", "0:3", "1:1048577", "A1:B", ":"})
    EXPECT_FALSE(parseAreaReference(bad)) << bad;
}

TEST(XlsxFormulaShift, MovesRelativeReferencesOnly) {
  struct Case {
    const char* formula;
    int rows, columns;
    const char* moved;
  };
  // Each case is a formula, a row offset, a column offset and the expected result.
  for (const Case& c : {
           // A1 moved down one row becomes A2; the number 2 is not a reference and stays.
           Case{"A1*2", 1, 0, "A2*2"},
           Case{"$A1+A$1+$A$1", 2, 3, "$A3+D$1+$A$1"},
           Case{"SUM(B2:C3)", 1, 1, "SUM(C3:D4)"},
           Case{"LOG10(A1)", 1, 0, "LOG10(A2)"},  // a function, not a cell
           Case{"\"A1\"&A1", 1, 0, "\"A1\"&A2"},  // text stays
           Case{"'My A1'!A1+Sheet2!B2", 1, 0, "'My A1'!A2+Sheet2!B3"},
           Case{"AB1!C1", 0, 1, "AB1!D1"},  // a sheet named like a cell
           Case{"SUM(A:A)+SUM(2:3)", 1, 1, "SUM(B:B)+SUM(3:4)"},
           Case{"Table1[Col A1]+A1", 1, 0, "Table1[Col A1]+A2"},
           Case{"A1-1.5E+10+TRUE", 1, 0, "A2-1.5E+10+TRUE"},
           Case{"A2", -1, 0, "A1"},
           Case{"A1", -1, 0, "#REF!"},  // moved off the sheet
           Case{"XFD1", 0, 1, "#REF!"},
           Case{"my.name*A1", 1, 0, "my.name*A2"},
       }) {
    // $A1 moves only its row: 1 + 2 = 3; A$1 moves only its column: A + 3 = D; $A$1 does not move.
    EXPECT_EQ(shiftFormula(c.formula, c.rows, c.columns), c.moved) << c.formula;
  }
}

}  // namespace
}  // namespace gw::sheet::xlsx
