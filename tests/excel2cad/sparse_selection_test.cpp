// A selection of more than a million cells, nearly all blank, is walked over the rows and
// columns that hold something: the drawing is the one the walk over every cell gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

#include "excel2cad/walk_plan.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;

// Every property the drawing pass sets of the entities from the `first`, in creation order, with
// `left` taken from x (to the micrometre: the sums of a table placed elsewhere round apart).
std::string drawingOf(const std::vector<cad::Entity>& entities, std::size_t first, double left) {
  const auto at = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  std::ostringstream out;
  for (std::size_t k = first; k < entities.size(); ++k) {
    const cad::Entity& e = entities[k];
    out << static_cast<int>(e.kind) << ' ' << e.color << ' ' << e.closed;
    for (const cad::Vertex& v : e.vertices)
      out << " (" << at(v.at.x - left) << ',' << at(v.at.y) << ',' << v.startWidth << ','
          << v.endWidth << ')';
    if (e.isText())
      out << " '" << std::string(e.text.contents.begin(), e.text.contents.end()) << "' "
          << at(e.text.insertion.x - left) << ',' << at(e.text.insertion.y) << ' ' << e.text.height
          << ' ' << e.text.referenceWidth << ' ' << e.text.attachment;
    out << '\n';
  }
  return out.str();
}

class SparseSelection : public TableRunTest {
 protected:
  // Ends the run with an error once the spreadsheet has served more than `calls` calls: a walk
  // over every cell of a whole sheet would take hours.
  void boundSheetCalls(std::uint64_t calls) {
    sheetHooks->runOn("*", "*", When::always(), [this, calls] {
      if (sheetHooks->callCount() > calls)
        throw std::runtime_error("the run asked the spreadsheet too many calls");
    });
  }
  // Runs the command on the selection as it is, then again where the sheet cannot name its used
  // cells: the two drawings must be the same. Returns how many entities the first drew.
  std::size_t expectSparseDrawsAsDense() {
    run();
    EXPECT_EQ(port.status, "完成制表.");
    const std::size_t sparseCount = cadApp->drawing().size();
    const std::string sparse = drawingOf(cadApp->drawing().entities(), 0, 0.0);
    const std::size_t sparseCaptures = sheetCalls("Range.Text");

    sheetHooks->clearLog();
    sheetHooks->raiseOn("Range", "UsedCells", When::always());
    pick(5000, 1000, 6000, 0);  // apart from the first table: its lines would be lengthened
    run();
    EXPECT_EQ(port.status, "完成制表.");
    EXPECT_EQ(drawingOf(cadApp->drawing().entities(), sparseCount, 5000.0), sparse);
    EXPECT_LT(sparseCaptures * 4, sheetCalls("Range.Text"));  // far fewer cells read
    return sparseCount;
  }
  std::vector<std::u16string> drawnTexts() const {
    std::vector<std::u16string> texts;
    for (const cad::Entity* e : mtexts()) texts.push_back(e->text.contents);
    std::sort(texts.begin(), texts.end());
    return texts;
  }
};

TEST_F(SparseSelection, AWholeSheetWithTwoValuesDrawsThemWithoutWalkingItsBlankCells) {
  sheet->setValue({1, 1}, std::u16string(u"first"));
  sheet->setValue({sheet::kMaxRows, sheet::kMaxColumns}, std::u16string(u"last"));
  sheet->setBorder({sheet::kMaxRows, 1}, sheet::BorderIndex::Top, line(xlThick));
  select(Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns});
  pick(0, 1000, 1000, 0);
  port.checks["CBXFontSize"] = true;  // the font survey walks the same cells
  boundSheetCalls(200'000);
  run();
  EXPECT_EQ(port.status, "完成制表.");
  EXPECT_EQ(drawnTexts(), (std::vector<std::u16string>{u"first", u"last"}));
  EXPECT_EQ(polylines().size(), 1u);  // the line over the last row's first cell
}

// A column and a row of values cross: every row and many columns hold something, yet the
// cells that do are few.
TEST_F(SparseSelection, AColumnAndARowOfValuesAreWalkedAlongThemOnly) {
  for (std::int32_t row = 1; row <= 2000; ++row) sheet->setValue({row, 1}, double(row));
  for (std::int32_t column = 2; column <= 4000; ++column) sheet->setValue({1, column}, 1.0);
  select(Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns});
  pick(0, 1000, 1000, 0);
  boundSheetCalls(1'500'000);
  run();
  EXPECT_EQ(port.status, "完成制表.");
  EXPECT_EQ(mtexts().size(), 2000u + 3999u);
}

// Scattered texts, lines, merged areas and hidden rows and columns in a selection of 90,000
// cells, larger than kLargeSelectionCells: the walk over the used lines and the walk over every
// cell (when the sheet cannot name its used lines) draw the same entities in the same order.
class SparseAgainstDense : public SparseSelection {
 protected:
  void SetUp() override {
    static_assert(300 * 300 > kLargeSelectionCells);
    sheet->setValue({5, 5}, std::u16string(u"e5"));
    sheet->setBorder({5, 5}, sheet::BorderIndex::Bottom, line(xlMedium, 3));
    gridBorders(Area{40, 100, 42, 103}, line());
    sheet->setBorder({41, 260}, sheet::BorderIndex::DiagonalDown, line());
    sheet->merge(Area{120, 20, 123, 24});
    sheet->setValue({120, 20}, std::u16string(u"merged"));
    sheet->merge(Area{200, 1, 201, 300});  // the selection's whole width
    sheet->setValue({299, 300}, std::u16string(u"corner"));
    sheet->setBorder({300, 300}, sheet::BorderIndex::Right, line(xlThick));
    // A line below a hidden row: the shown rows around it decide the line between them.
    sheet->setBorder({60, 7}, sheet::BorderIndex::Bottom, line(xlThick));
    sheet->setRowHidden(61, true);
    sheet->setRowHidden(62, true);
    sheet->setBorder({63, 7}, sheet::BorderIndex::Top, line());
    // A merged area's bottom line, its first cell's, shows under every column of it, here past
    // a hidden row.
    sheet->merge(Area{150, 30, 150, 33});
    sheet->setBorder({150, 30}, sheet::BorderIndex::Bottom, line(xlMedium));
    sheet->setRowHidden(151, true);
    sheet->setColumnHidden(150, true);
    sheet->setBorder({70, 149}, sheet::BorderIndex::Right, line(xlMedium));
    // Just outside the selection: its line on the shared edge shows in the blank cell inside.
    sheet->setBorder({301, 50}, sheet::BorderIndex::Top, line(xlThick));
    select(Area{1, 1, 300, 300});
    pick(0, 1000, 1000, 0);
  }
};

TEST_F(SparseAgainstDense, DrawTheSameTable) {
  port.checks["CBXFontSize"] = true;
  const std::size_t sparseCount = expectSparseDrawsAsDense();
  EXPECT_EQ(sparseCount, 19u);  // three texts, sixteen lines
}

// Texts, lines of every side, weight and colour, merged areas and hidden rows and columns put
// at random (the same for each seed) in a selection of 90,000 cells.
class ScatteredAgainstDense : public SparseSelection,
                              public ::testing::WithParamInterface<unsigned> {};

TEST_P(ScatteredAgainstDense, DrawTheSameTable) {
  std::mt19937 random(GetParam());
  auto at = [&](int last) { return std::uniform_int_distribution<int>(1, last)(random); };
  for (int k = 0; k < 8; ++k) {
    const int top = at(290), left = at(290);
    sheet->merge(Area{top, left, top + at(3) - 1, left + at(4) - 1});
  }
  for (int k = 0; k < 40; ++k) sheet->setValue({at(301), at(301)}, double(k));
  for (int k = 0; k < 120; ++k) {
    const auto side = static_cast<sheet::BorderIndex>(at(6) + 4);  // DiagonalDown .. Right
    sheet->setBorder({at(301), at(301)}, side, line(at(3) == 1 ? xlThick : 2, at(5)));
  }
  for (int k = 0; k < 8; ++k) {
    sheet->setRowHidden(at(300), true);
    sheet->setColumnHidden(at(300), true);
  }
  select(Area{1, 1, 300, 300});
  pick(0, 1000, 1000, 0);
  expectSparseDrawsAsDense();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScatteredAgainstDense, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace gw::excel2cad::testing
