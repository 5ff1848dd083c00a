// Merged areas: drawn once over their whole rectangle, their covered cells passed over.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;
using sheet::BorderIndex;

using MergeTest = TableRunTest;

std::vector<std::vector<double>> sortedEnds(const std::vector<const cad::Entity*>& lines) {
  std::vector<std::vector<double>> out;
  for (const cad::Entity* p : lines) out.push_back(ends(*p));
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(MergeTest, MergedAreaInsideTheTableIsDrawnOnceAndItsCoveredCellsAreNotRead) {
  // B2:D4 of 50 × 20 point cells, drawn at scale 1; B2:C3 merged.
  sizeGrid(2, 2, 3, 3, 50.0, 20.0);
  gridBorders(Area{2, 2, 4, 4});
  sheet->setValue({2, 2}, std::u16string(u"合并"));
  sheet->setWrapText({2, 2}, true);
  sheet->merge(Area{2, 2, 3, 3});
  select(Area{2, 2, 4, 4});
  pick(0, 60, 150, 0);
  run();

  // One capture per cell read: B2, D2, B3, D3, B4, C4, D4 (C2 and C3 are passed over).
  EXPECT_EQ(sheetCalls("Range.Text"), 7u);

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text.contents, u"合并");
  // The box spans the merged area: 100 units less 0.8 × 6.4.
  EXPECT_DOUBLE_EQ(texts[0]->text.referenceWidth, 94.88);

  // No line inside the merged area; every table line is one polyline.
  EXPECT_EQ(sortedEnds(polylines()), (std::vector<std::vector<double>>{
                                         {0, 0, 150, 0},      // bottom
                                         {0, 20, 150, 20},    // top of row 4
                                         {0, 60, 0, 0},       // left
                                         {0, 60, 150, 60},    // top
                                         {50, 20, 50, 0},     // between B4 and C4
                                         {100, 40, 150, 40},  // top of D3
                                         {100, 60, 100, 0},   // left of column D
                                         {150, 60, 150, 0},   // right
                                     }));

  // Skipped cells move the gauge like captured ones; 100 only at the end.
  EXPECT_EQ(port.gaugeHistory("GaugeExcel"),
            (std::vector<std::string>{"0", "0", "11", "22", "33", "44", "55", "66", "77", "88",
                                      "99", "100"}));
}

TEST_F(MergeTest, MergedAreaInTheLastRowAndColumnGetsOneBottomAndOneRightBorder) {
  // B2:D3 with C2:D3 merged. D2 and D3 lie in the last column and are read although the
  // area covers them; only the first of them may draw the area's right border, and only C3
  // its bottom. D3's own edges are thick, so a second drawing would show as a thick line.
  port.checks["CBXBorderThick"] = true;
  port.texts["EditThin"] = "0.05";
  sizeGrid(2, 2, 2, 3, 50.0, 20.0);
  gridBorders(Area{2, 2, 3, 4});
  sheet->setBorder({3, 4}, BorderIndex::Right, line(xlThick));
  sheet->setBorder({3, 4}, BorderIndex::Bottom, line(xlThick));
  sheet->merge(Area{2, 3, 3, 4});
  select(Area{2, 2, 3, 4});
  pick(0, 40, 150, 0);
  run();

  EXPECT_EQ(sheetCalls("Range.Text"), 6u);  // D2 and D3 too, though the area covers them
  std::vector<const cad::Entity*> right, bottom;
  for (const cad::Entity* p : polylines()) {
    EXPECT_DOUBLE_EQ(p->vertices[0].startWidth, 0.05) << "no thick line is drawn";
    auto e = ends(*p);
    if (e[0] == 150 && e[2] == 150) right.push_back(p);
    if (e[1] == 0 && e[3] == 0) bottom.push_back(p);
  }
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(ends(*right[0]), (std::vector<double>{150, 40, 150, 0}));
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_EQ(ends(*bottom[0]), (std::vector<double>{0, 0, 150, 0}));
}

TEST_F(MergeTest, MergedAreaReachingTheLastColumnIsCapturedAgainInEveryRow) {
  // B2:C3 with B2:C2 merged: C2 is in the last column, so it is read although B2's area
  // covers it; B3 and C3 are ordinary cells.
  sizeGrid(2, 2, 2, 2, 50.0, 20.0);
  gridBorders(Area{2, 2, 3, 3});
  sheet->merge(Area{2, 2, 2, 3});
  select(Area{2, 2, 3, 3});
  pick(0, 40, 100, 0);
  run();

  EXPECT_EQ(sheetCalls("Range.Text"), 4u);
  EXPECT_EQ(sortedEnds(polylines()), (std::vector<std::vector<double>>{
                                         {0, 0, 100, 0},
                                         {0, 20, 100, 20},
                                         {0, 40, 0, 0},
                                         {0, 40, 100, 40},
                                         {50, 20, 50, 0},
                                         {100, 40, 100, 0},
                                     }));
}

// Every selected cell is drawn; the part of a merged area inside the selection is one cell
// with the area's text, inside the picked rectangle.
TEST_F(MergeTest, SelectionStartingInsideAMergedAreaDrawsItsPartAndEveryOtherCell) {
  // A1:E1 of 50 × 20 points; A1:C1 merged; B1:E1 selected and drawn at scale 1.
  sizeGrid(1, 1, 1, 5, 50.0, 20.0);
  gridBorders(Area{1, 1, 1, 5});
  sheet->setValue({1, 1}, std::u16string(u"Title"));
  sheet->setWrapText({1, 1}, true);
  sheet->setValue({1, 4}, std::u16string(u"d"));
  sheet->setValue({1, 5}, std::u16string(u"e"));
  sheet->merge(Area{1, 1, 1, 3});
  select(Area{1, 2, 1, 5});
  pick(0, 20, 200, 0);
  run();

  std::vector<std::u16string> texts;
  for (const cad::Entity* t : mtexts()) {
    texts.push_back(t->text.contents);
    EXPECT_GE(t->text.insertion.x, 0.0) << "inside the picked rectangle";
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Title", u"d", u"e"}));
  EXPECT_DOUBLE_EQ(mtexts()[0]->text.referenceWidth, 100.0 - 0.8 * 6.4) << "over B1:C1";
  EXPECT_EQ(sortedEnds(polylines()), (std::vector<std::vector<double>>{
                                         {0, 0, 200, 0},
                                         {0, 20, 0, 0},
                                         {0, 20, 200, 20},
                                         {100, 20, 100, 0},
                                         {150, 20, 150, 0},
                                         {200, 20, 200, 0},
                                     }));
}

TEST_F(MergeTest, MergedAreaFromAboveAndPastTheSelectionIsDrawnInsideIt) {
  // B2:D4 of 50 × 20 point cells; C1:E5 merged, its text in C1; B2:D4 selected.
  sizeGrid(1, 2, 5, 4, 50.0, 20.0);
  gridBorders(Area{1, 2, 5, 5});
  sheet->setValue({1, 3}, std::u16string(u"M"));
  for (std::int32_t r = 2; r <= 4; ++r) sheet->setValue({r, 2}, std::u16string(u"b"));
  sheet->merge(Area{1, 3, 5, 5});
  select(Area{2, 2, 4, 4});
  pick(0, 60, 150, 0);
  run();

  std::vector<std::u16string> texts;
  for (const cad::Entity* t : mtexts()) texts.push_back(t->text.contents);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"b", u"M", u"b", u"b"}));
  for (const cad::Entity* p : polylines())
    for (const auto& v : p->vertices) {
      EXPECT_GE(v.at.x, 0.0);
      EXPECT_LE(v.at.x, 150.0);
      EXPECT_GE(v.at.y, 0.0);
      EXPECT_LE(v.at.y, 60.0);
    }
  EXPECT_EQ(sortedEnds(polylines()), (std::vector<std::vector<double>>{
                                         {0, 0, 150, 0},
                                         {0, 20, 50, 20},
                                         {0, 40, 50, 40},
                                         {0, 60, 0, 0},
                                         {0, 60, 150, 60},
                                         {50, 60, 50, 0},
                                         {150, 60, 150, 0},
                                     }));
}

TEST_F(MergeTest, WholeRowAndWholeColumnMergesAreDrawnAsTheirPartInsideTheSelection) {
  // B2:C3 of 50 × 20 point cells; each merge reaches to the sheet's edge and starts outside
  // the selection, in the cell that holds its text.
  sizeGrid(2, 2, 2, 2, 50.0, 20.0);
  const struct {
    Area merged;
    std::u16string text;
  } merges[] = {{Area::wholeRows(2, 3), u"整行"}, {Area::wholeColumns(2, 2), u"整列"}};
  for (const auto& m : merges) {
    SCOPED_TRACE(std::string(m.merged.spansAllColumns() ? "rows" : "column"));
    sheet->merge(m.merged);
    sheet->setValue({m.merged.top, m.merged.left}, m.text);
    select(Area{2, 2, 3, 3});
    pick(0, 40, 100, 0);
    run();
    EXPECT_EQ(port.status, "完成制表.");
    auto texts = mtexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back()->text.contents, m.text);
    sheet->unmerge(m.merged);
  }
}

}  // namespace
}  // namespace gw::excel2cad::testing
