// The drawing shows what the sheet shows: values placed as General places them, the heavier of
// two lines on a shared edge, nothing of hidden rows and columns, texts that read as the cell,
// one-line texts, and formulas without a stored result named.
#include <gtest/gtest.h>

#include <algorithm>

#include "excel2cad/drawing_pass.h"
#include "standins/cad/mtext_layout.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;
using sheet::BorderIndex;
using sheet::CellError;
using sheet::Font;

using AsShownTest = TableRunTest;

// 0 left, 1 centre, 2 right, from an MTEXT attachment point.
int sideOf(const cad::Entity& text) {
  return (text.text.attachment - 1) % 3;
}

TEST_F(AsShownTest, GeneralPlacesNumbersRightTruthAndErrorsInTheMiddleAndTextLeft) {
  sizeGrid(2, 2, 1, 7, 50.0, 20.0);
  sheet->setValue({2, 2}, 12.5);
  sheet->setValue({2, 3}, 46369.0);  // a date
  sheet->setNumberFormat({2, 3}, u"yyyy-mm-dd");
  sheet->setValue({2, 4}, 0.15);
  sheet->setNumberFormat({2, 4}, u"0%");
  sheet->setValue({2, 5}, true);
  sheet->setValue({2, 6}, CellError{u"#DIV/0!"});
  sheet->setValue({2, 7}, std::u16string(u"text"));
  sheet->setValue({2, 8}, 7.0);  // a number set left stays left
  sheet->setHorizontalAlignment({2, 8}, xlLeft);
  select(Area{2, 2, 2, 8});
  pick(0, 20, 350, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 7u);
  const int expected[] = {2, 2, 2, 1, 1, 0, 0};
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(sideOf(*texts[i]), expected[i]) << "cell " << i;
}

struct SharedEdgeCase {
  const char* name;
  sheet::Border aboveBottom;  // the upper cell's bottom line
  sheet::Border belowTop;     // the lower cell's top line
  double width;               // of the line drawn between them; < 0: none
  bool coloured;              // drawn in a colour of its own, not ByLayer
};

void PrintTo(const SharedEdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class SharedEdgeTest : public TableRunTest, public ::testing::WithParamInterface<SharedEdgeCase> {};

TEST_P(SharedEdgeTest, TheHeavierOfTheTwoLinesIsDrawn) {
  const SharedEdgeCase& c = GetParam();
  port.checks["CBXBorderThick"] = true;
  port.checks["CBXBorderColor"] = true;
  port.texts["EditThin"] = "0.05";
  port.texts["EditMedium"] = "0.1";
  port.texts["EditThick"] = "0.2";
  sizeGrid(2, 2, 2, 1, 50.0, 20.0);
  // As a file holds them: each cell keeps its own line of the shared edge.
  sheet->cell({2, 2}).format.borders[BorderIndex::Bottom] = c.aboveBottom;
  sheet->cell({3, 2}).format.borders[BorderIndex::Top] = c.belowTop;
  select(Area{2, 2, 3, 2});
  pick(0, 40, 50, 0);
  run();

  std::vector<const cad::Entity*> between;
  for (const cad::Entity* p : polylines()) {
    auto e = ends(*p);
    if (e[1] == 20.0 && e[3] == 20.0) between.push_back(p);
  }
  if (c.width < 0) {
    EXPECT_TRUE(between.empty());
    return;
  }
  ASSERT_EQ(between.size(), 1u);
  EXPECT_DOUBLE_EQ(between[0]->vertices[0].startWidth, c.width);
  EXPECT_EQ(between[0]->color != cad::kColorByLayer, c.coloured);
}

constexpr int kRed = 3;

INSTANTIATE_TEST_SUITE_P(
    Edges, SharedEdgeTest,
    ::testing::Values(
        SharedEdgeCase{"ThickAboveThinBelow", line(xlThick), line(xlThin), 0.2, false},
        SharedEdgeCase{"MediumAboveThinBelow", line(xlMedium), line(xlThin), 0.1, false},
        SharedEdgeCase{"ThinAboveThickBelow", line(xlThin), line(xlThick), 0.2, false},
        SharedEdgeCase{"LineAboveNoneBelow", line(xlThin), sheet::Border{}, 0.05, false},
        SharedEdgeCase{"ColourOverAutomatic", line(xlThin, kRed), line(xlThin), 0.05, true},
        SharedEdgeCase{"NeitherHasALine", sheet::Border{}, sheet::Border{}, -1.0, false}),
    [](const ::testing::TestParamInfo<SharedEdgeCase>& edge) {
      return std::string(edge.param.name);
    });

TEST_F(AsShownTest, HiddenRowsAndColumnsDrawNoLinesAndTheirNeighboursDecide) {
  // B2:E5 of 50 × 20 points; row 3 and column D hidden, as are the last row and column.
  port.checks["CBXBorderThick"] = true;
  port.texts["EditThin"] = "0.05";
  port.texts["EditThick"] = "0.2";
  sizeGrid(2, 2, 4, 4, 50.0, 20.0);
  // Every shown cell has its four thin lines, every hidden one four thick lines.
  for (std::int32_t r = 2; r <= 5; ++r) {
    for (std::int32_t c = 2; c <= 5; ++c) {
      const bool hidden = r == 3 || r == 5 || c == 4 || c == 5;
      for (auto edge :
           {BorderIndex::Top, BorderIndex::Left, BorderIndex::Bottom, BorderIndex::Right})
        sheet->cell({r, c}).format.borders[edge] = line(hidden ? xlThick : xlThin);
    }
  }
  sheet->setValue({3, 2}, std::u16string(u"hidden"));
  sheet->setRowHidden(3, true);
  sheet->setRowHidden(5, true);
  sheet->setColumnHidden(4, true);
  sheet->setColumnHidden(5, true);
  select(Area{2, 2, 5, 5});
  pick(0, 40, 100, 0);
  run();

  EXPECT_TRUE(mtexts().empty());
  // The two shown rows and columns: three lines each way, thin, each one polyline.
  std::vector<std::vector<double>> lines;
  for (const cad::Entity* p : polylines()) {
    EXPECT_DOUBLE_EQ(p->vertices[0].startWidth, 0.05) << "no line of a hidden row or column";
    lines.push_back(ends(*p));
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::vector<double>>{{0, 0, 100, 0},
                                                     {0, 20, 100, 20},
                                                     {0, 40, 0, 0},
                                                     {0, 40, 100, 40},
                                                     {50, 40, 50, 0},
                                                     {100, 40, 100, 0}}));
}

Font underlined() {
  Font f;
  f.underline = xlUnderlineStyleSingle;
  return f;
}

Font superscript() {
  Font f;
  f.position = sheet::VerticalPosition::Superscript;
  return f;
}

TEST_F(AsShownTest, TextsReadAsTheCellNotAsFormatCodes) {
  const std::vector<std::pair<std::vector<sheet::RichTextPiece>, std::u16string>> cases = {
      {{{u"C:\\temp", Font{}}}, u"C:\\\\temp"},
      {{{u"{a} \\P", Font{}}}, u"\\{a\\} \\\\P"},
      {{{u"line 1\nline 2", Font{}}}, u"line 1\\Pline 2"},
      {{{u"C:\\", Font{}}, {u"dir", underlined()}}, u"C:\\\\{\\Ldir}"},
      {{{u"{x}", underlined()}}, u"{\\L\\{x\\}}"},
      {{{u"x", Font{}}, {u"^;/#", superscript()}}, u"x\\A1;{\\H0.7x;\\S\\^\\;\\/\\#^;}"},
      {{{u"a", underlined()}, {u"\n", underlined()}, {u"b", underlined()}}, u"{\\La}\\P{\\Lb}"},
  };
  sizeGrid(2, 2, 1, static_cast<std::int32_t>(cases.size()), 50.0, 20.0);
  for (std::size_t i = 0; i < cases.size(); ++i)
    sheet->setRichText({2, static_cast<std::int32_t>(2 + i)}, cases[i].first);
  select(Area{2, 2, 2, static_cast<std::int32_t>(1 + cases.size())});
  pick(0, 20, 50.0 * static_cast<double>(cases.size()), 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(texts[i]->text.contents, cases[i].second) << "case " << i;
}

TEST_F(AsShownTest, ATextThatDoesNotWrapStaysOnOneLineAndAWrappingOneKeepsItsBox) {
  // Two cells of 50 × 20 points into 100 × 20 units: m = 6.4 (base 1 × 8 × 0.8).
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  const std::u16string longText = u"a text far wider than its narrow cell";
  sheet->setValue({2, 2}, longText);
  sheet->setHorizontalAlignment({2, 2}, xlCenter);
  sheet->setValue({2, 3}, longText);
  sheet->setWrapText({2, 3}, true);
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 2u);
  const cad::TextProps& oneLine = texts[0]->text;
  EXPECT_EQ(oneLine.referenceWidth, 0.0);
  EXPECT_DOUBLE_EQ(oneLine.insertion.x, 25.0) << "at the cell's middle, whatever the version";
  EXPECT_EQ(
      cad::layOutMText(oneLine.contents, oneLine.height, oneLine.referenceWidth).lineWidths.size(),
      1u);
  const cad::TextProps& wrapped = texts[1]->text;
  EXPECT_DOUBLE_EQ(wrapped.referenceWidth, 50.0 - 0.8 * 6.4);
  EXPECT_GT(
      cad::layOutMText(wrapped.contents, wrapped.height, wrapped.referenceWidth).lineWidths.size(),
      1u);
}

TEST_F(AsShownTest, FormulasWithoutAStoredResultAreDrawnEmptyAndNamed) {
  sizeGrid(2, 2, 1, 4, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u"total"));
  sheet->noteFormula({2, 3}, sheet::CellValue{});  // no result stored
  sheet->noteFormula({2, 5}, sheet::CellValue{});
  sheet->setValue({2, 4}, 3.0);
  sheet->noteFormula({2, 4}, 3.0);  // a result stored: drawn
  select(Area{2, 2, 2, 5});
  pick(0, 20, 200, 0);
  run();

  ASSERT_EQ(mtexts().size(), 2u);
  EXPECT_EQ(mtexts()[1]->text.contents, u"3");
  EXPECT_EQ(port.eventsOf("status").back(),
            std::string(kDrawingDoneStatus) + " " + kUncomputedFormulasStatus + "2 个 (C2, E2).");
}

TEST_F(AsShownTest, ATableWithoutUncomputedFormulasEndsOnTheClosingStatus) {
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, 1.0);
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  run();
  EXPECT_EQ(port.eventsOf("status").back(), kDrawingDoneStatus);
}

}  // namespace
}  // namespace gw::excel2cad::testing
