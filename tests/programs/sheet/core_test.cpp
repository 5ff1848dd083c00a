// gridwell-sheet without Qt: where rows and columns stand, what a view of a sheet draws,
// the user's selection with merged areas, and the command line.
#include <gtest/gtest.h>

#include "programs/sheet/core/grid_frame.h"
#include "programs/sheet/core/program_arguments.h"
#include "programs/sheet/core/selection_editor.h"

namespace gw::programs::sheet {
namespace {

using gw::sheet::Area;
using gw::sheet::CellRef;

// Default columns are 64 px, so A starts at 0 and B at 64, B set to 75 takes 100 px and C starts
// at 64 + 100 = 164. Hidden C has size 0, so E starts at 164 + 0 + 64 = 228 and pixel 164 already
// falls in D. Pixels before 0 clamp to the first line and pixels far past the end clamp to the
// last column. nextShown steps over hidden lines and stays at 1 when stepping left from 1. Zoom
// 2.0 makes the 20 px default row 40 px, so the edge after the last row is 40 per row, which needs
// 64-bit arithmetic.
TEST(GridAxis, EdgesFollowTheSizesAndSkipHiddenLines) {
  gw::sheet::Worksheet sheet(u"S");
  sheet.setColumnWidth(2, 75);  // 100 px
  sheet.setColumnHidden(3, true);
  const GridAxis columns(sheet, GridAxis::Kind::Columns);
  EXPECT_EQ(columns.start(1), 0);
  EXPECT_EQ(columns.start(2), 64);
  EXPECT_EQ(columns.start(3), 164);
  EXPECT_EQ(columns.size(3), 0);
  EXPECT_EQ(columns.start(5), 164 + 64);
  EXPECT_EQ(columns.lineAt(0), 1);
  EXPECT_EQ(columns.lineAt(63), 1);
  EXPECT_EQ(columns.lineAt(64), 2);
  EXPECT_EQ(columns.lineAt(164), 4) << "the hidden column holds no pixel";
  EXPECT_EQ(columns.lineAt(-5), 1);
  EXPECT_EQ(columns.lineAt(std::int64_t{1} << 40), gw::sheet::kMaxColumns);
  EXPECT_EQ(columns.nextShown(2, 1), 4);
  EXPECT_EQ(columns.nextShown(1, -1), 1);
  const GridAxis zoomed(sheet, GridAxis::Kind::Rows, 2.0);
  EXPECT_EQ(zoomed.start(gw::sheet::kMaxRows + 1), std::int64_t{40} * gw::sheet::kMaxRows);
}

// Every text needs 10 pixels a character.
int tenPerCharacter(const gw::sheet::Cell& cell, CellRef) {
  // A cell without text is measured at 30 px, well inside a 64 px column.
  return cell.text() ? static_cast<int>(cell.text()->size()) * 10 : 30;
}

// The view is 640 by 200 px, ten 64 px columns and ten 20 px rows from topLeft.
SheetFrame frameOf(const gw::sheet::Worksheet& sheet, CellRef topLeft = {1, 1}) {
  return buildFrame(sheet, GridAxis(sheet, GridAxis::Kind::Columns),
                    GridAxis(sheet, GridAxis::Kind::Rows), topLeft, 640, 200, tenPerCharacter);
}

// True when some vertical grid line stands at x and covers y in its half-open span from..to.
bool verticalGridlineAt(const SheetFrame& f, int x, int y) {
  for (const GridSegment& g : f.gridlines)
    if (!g.horizontal && g.at == x && g.from <= y && y < g.to) return true;
  return false;
}

// CellRef and Area list the row before the column, so {2, 1} is A2 and {3, 3, 4, 4} is C3:D4.
TEST(GridFrame, TextsSpreadUntilTheyFitOrMeetAValueOrAMergedArea) {
  gw::sheet::Worksheet sheet(u"S");
  sheet.setValue({1, 1}, u"twelve chars");                  // 120 + 4 px: over B1
  sheet.setValue({2, 1}, u"x" + std::u16string(20, u'x'));  // 214 px, stops at C2's value
  sheet.setValue({2, 3}, 1.0);
  sheet.setValue({3, 2}, u"a merged area blocks it");
  sheet.merge({3, 3, 4, 4});
  sheet.setValue({5, 4}, u"centred text grows both ways");
  sheet.setHorizontalAlignment({5, 4}, xlCenter);
  sheet.setValue({6, 2}, 123456789.0);  // numbers never spread
  sheet.setValue({7, 3}, u"right-aligned spreads left");
  sheet.setHorizontalAlignment({7, 3}, xlRight);

  const SheetFrame f = frameOf(sheet);
  auto spread = [&](CellRef c) {
    const CellBox* b = f.boxAt(c);
    return b ? std::make_pair(b->textRect.left, b->textRect.right) : std::make_pair(-1, -1);
  };
  // A1 needs 12 * 10 + 4 = 124 px, more than its 64, so it covers B1 up to 128. A2 needs 214 px
  // but stops at C2's number, also at 128.
  EXPECT_EQ(spread({1, 1}), std::make_pair(0, 128));
  EXPECT_EQ(spread({2, 1}), std::make_pair(0, 128));
  // B3 would spread right but C3 belongs to the merged C3:D4, so it keeps its own cell, 64..128.
  EXPECT_EQ(spread({3, 2}), std::make_pair(64, 128));
  // D5 needs 284 px around D's centre at 224, from 82 to 366; the spread snaps to whole columns, B
  // at 64 to F at 384.
  EXPECT_EQ(spread({5, 4}), std::make_pair(64, 384)) << "284 px over B..F, centred on D";
  EXPECT_EQ(spread({6, 2}), std::make_pair(64, 128));
  // C7 needs 264 px ending at C's right edge 192; 192 - 264 = -72 lies before the sheet, so it
  // stops at A's left edge 0.
  EXPECT_EQ(spread({7, 3}), std::make_pair(0, 192));

  // Grid lines: none under spread text or inside the merged area.
  EXPECT_FALSE(verticalGridlineAt(f, 64, 10)) << "A1's text covers the line to B1";
  EXPECT_TRUE(verticalGridlineAt(f, 128, 10));
  // Row 3 covers y 40..60, so the point at x 192, y 45 lies inside C3:D4, which covers x 128..256
  // and y 40..80.
  EXPECT_FALSE(verticalGridlineAt(f, 192, 45)) << "inside C3:D4";
  EXPECT_TRUE(verticalGridlineAt(f, 192, 25));
  // Any cell of a merged area, here D4, gives the one box of the whole area.
  const CellBox* merged = f.boxAt({4, 4});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->span, (Area{3, 3, 4, 4}));
  EXPECT_EQ(merged->rect, (PxRect{128, 40, 256, 80}));
}

// The view starts at D500000. B500000's 41 characters need 414 px from B's left at -128, reaching
// 286, but the merged G499990:H500010 starts at 192 and stops it. That merged area begins ten 20
// px rows above the view, hence its top at -200.
TEST(GridFrame, OnlyTheViewIsVisitedAndTextsFromOutsideReachIn) {
  gw::sheet::Worksheet sheet(u"S");
  sheet.setValue({500000, 2}, u"a text long enough to reach into the view");
  sheet.setValue({500001, 30}, 5.0);
  sheet.merge({499990, 7, 500010, 8});
  const SheetFrame f = frameOf(sheet, {500000, 4});
  EXPECT_EQ(f.firstRow, 500000);
  EXPECT_EQ(f.lastRow, 500009) << "ten rows of 20 px fill 200 px";
  EXPECT_EQ(f.lastColumn, 13);
  const CellBox* outside = f.boxAt({500000, 2});
  ASSERT_TRUE(outside) << "B's text starts left of the view";
  EXPECT_LT(outside->rect.right, 0);
  EXPECT_EQ(outside->textRect.right, 192) << "over C..F, up to the merged area in G";
  const CellBox* merged = f.boxAt({500005, 7});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->rect.top, -200) << "the merged area starts above the view";
  // Only columns D..M are visited, so a number in column 30 has no box.
  EXPECT_EQ(f.boxAt({500001, 30}), nullptr) << "too far right to reach in";
}

TEST(GridFrame, SharedEdgesDrawTheHeavierLine) {
  gw::sheet::Worksheet sheet(u"S");
  sheet.setBorder({2, 2}, gw::sheet::BorderIndex::Bottom, {xlContinuous, xlThin, 3});
  sheet.cell({3, 2}).format.borders[gw::sheet::BorderIndex::Top] = {xlContinuous, xlMedium, 5};
  sheet.setBorder({2, 4}, gw::sheet::BorderIndex::Bottom, {xlDash, xlThin, -4105});
  const SheetFrame f = frameOf(sheet);
  // B2's thin bottom and B3's medium top are one edge and give one segment, so three borders make
  // two.
  ASSERT_EQ(f.borders.size(), 2u);
  // The edge is row 2's bottom at y 40, across column B from x 64 to 128, and the medium line wins
  // it.
  EXPECT_EQ(f.borders[0].line, (GridSegment{true, 40, 64, 128}));
  EXPECT_EQ(f.borders[0].border.weight, xlMedium);
  EXPECT_EQ(strokeOf(f.borders[0].border).widthPx, 2);
  EXPECT_EQ(strokeOf(f.borders[1].border).dashes, (std::vector<int>{3, 1}));
  EXPECT_EQ(strokeOf(f.borders[0].border).rgb, 0x0000FFu) << "palette entry 5";
  EXPECT_EQ(strokeOf(f.borders[1].border).rgb, 0x000000u) << "automatic";
  gw::sheet::Border themeBlue{xlContinuous, xlThin};
  themeBlue.setRgb(0x4472C4);
  EXPECT_EQ(strokeOf(themeBlue).rgb, 0x4472C4u) << "its own colour, not the nearest entry's";
}

// Pressing C3 selects all of the merged B2:D3 with its top-left B2 active; a step right then
// leaves from the area's right edge, landing in E2. Dragging A1 to B2 grows to A1:D3 to hold the
// whole merged area, and extending two rows down moves the far corner from row 3 to row 5. A
// selection set on the sheet directly, G7:H8, is taken up by the next extending move. Pressing in
// row units and dragging selects whole rows 4 to 6.
TEST(SelectionEditor, SelectionsHoldWholeMergedAreasAndKeysStepPastThem) {
  gw::sheet::Worksheet sheet(u"S");
  sheet.merge({2, 2, 3, 4});  // B2:D3
  const GridAxis columns(sheet, GridAxis::Kind::Columns), rows(sheet, GridAxis::Kind::Rows);
  SelectionEditor editor;
  auto selected = [&] { return gw::sheet::formatAddress(sheet.selection().areas, false, false); };
  editor.press(sheet, {3, 3}, SelectionEditor::Unit::Cells, false, false);
  EXPECT_EQ(selected(), "B2:D3");
  EXPECT_EQ(sheet.selection().activeCell, (CellRef{2, 2}));
  editor.move(sheet, columns, rows, 0, 1, false);
  EXPECT_EQ(selected(), "E2");
  editor.press(sheet, {1, 1}, SelectionEditor::Unit::Cells, false, false);
  editor.dragTo(sheet, {2, 2});
  EXPECT_EQ(selected(), "A1:D3");
  editor.move(sheet, columns, rows, 2, 0, true);
  EXPECT_EQ(selected(), "A1:D5") << "the corner moved on from D3's row, not from B2";
  // A selection made elsewhere is picked up.
  sheet.select({Area{7, 7, 8, 8}});
  editor.move(sheet, columns, rows, 0, 1, true);
  EXPECT_EQ(selected(), "G7:I8");
  editor.press(sheet, {0 + 4, 1}, SelectionEditor::Unit::Rows, false, false);
  editor.dragTo(sheet, {6, 9});
  EXPECT_EQ(selected(), "4:6");
}

// Lower-case addresses are accepted and each comma-separated part becomes one area, B2:D7 and F1
// here. Each bad list, a missing or empty value, row 0, a column past the last, two workbooks or
// an unknown option, must throw; bad.back() names the failing case.
TEST(SheetArguments, WorkbookRangeAndProgIds) {
  ProgramArguments a = parseProgramArguments(
      {"book.xlsx", "--select", "b2:d7,F1", "--prog-id", "Excel.Application.11"});
  EXPECT_EQ(a.book, "book.xlsx");
  EXPECT_EQ(a.progIds, (std::vector<std::string>{"Excel.Application.11"}));
  ASSERT_TRUE(a.select);
  EXPECT_EQ(*a.select, (std::vector<Area>{{2, 2, 7, 4}, {1, 6, 1, 6}}));
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--select"},
                                                                            {"--select", "B0"},
                                                                            {"--select", "A1:XFE1"},
                                                                            {"--select", ""},
                                                                            {"a.xlsx", "b.xlsx"},
                                                                            {"--prog-id", ""},
                                                                            {"--frobnicate"}})
    EXPECT_THROW(parseProgramArguments(bad), programs::ArgumentError) << bad.back();
}

}  // namespace
}  // namespace gw::programs::sheet
