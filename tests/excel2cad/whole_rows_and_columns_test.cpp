// Selections of whole rows or columns are drawn as their intersection with the used range;
// every other selection in full.
#include <gtest/gtest.h>

#include <algorithm>

#include "excel2cad/used_area_clip.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;

class WholeRowsAndColumns : public TableRunTest {
 protected:
  // Texts in B2:C3 and A5, a merge D3:E3 reaching further right: the used range is A2:E5.
  void SetUp() override {
    sheet->setValue({2, 2}, std::u16string(u"b2"));
    sheet->setValue({3, 3}, std::u16string(u"c3"));
    sheet->setValue({5, 1}, std::u16string(u"a5"));
    sheet->merge({3, 4, 3, 5});
    pick(0, 100, 100, 0);
  }
  std::vector<std::u16string> drawnTexts() const {
    std::vector<std::u16string> texts;
    for (const cad::Entity* e : mtexts()) texts.push_back(e->text.contents);
    std::sort(texts.begin(), texts.end());
    return texts;
  }
};

struct WholeCase {
  const char* what;
  Area selection;
  const char* drawn;
  std::vector<std::u16string> texts;
};

void PrintTo(const WholeCase& c, std::ostream* out) {
  *out << c.what;
}

class WholeSelection : public WholeRowsAndColumns,
                       public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeSelection, IsDrawnWhereItMeetsTheUsedRangeAndTheUserIsTold) {
  const WholeCase& c = GetParam();
  select(c.selection);
  run();
  const auto statuses = port.eventsOf("status");
  EXPECT_NE(
      std::find(statuses.begin(), statuses.end(), std::string(kUsedAreaStatus) + c.drawn + "."),
      statuses.end());
  EXPECT_EQ(port.status, "完成制表.");
  EXPECT_EQ(drawnTexts(), c.texts);
  EXPECT_EQ(sheet->selection().areas, std::vector<Area>{c.selection});  // left as it was
}

INSTANTIATE_TEST_SUITE_P(
    Selections, WholeSelection,
    ::testing::Values(
        WholeCase{"columns", Area::wholeColumns(2, 3), "B2:C5", {u"b2", u"c3"}},
        WholeCase{"rows", Area::wholeRows(3, 9), "A3:E5", {u"a5", u"c3"}},
        WholeCase{"sheet", Area::wholeRows(1, sheet::kMaxRows), "A2:E5", {u"a5", u"b2", u"c3"}}),
    [](const ::testing::TestParamInfo<WholeCase>& param) { return std::string(param.param.what); });

TEST_F(WholeRowsAndColumns, OutsideTheUsedRangeNothingIsDrawn) {
  select(Area::wholeColumns(7, 7));
  run();
  EXPECT_EQ(port.status, kNothingUsedStatus);
  EXPECT_TRUE(cadApp->drawing().entities().empty());
}

TEST_F(WholeRowsAndColumns, OtherSelectionsAreDrawnInFullWithoutAskingForTheUsedRange) {
  select(Area{1, 1, 6, 7});  // reaching past the used range on every side
  run();
  EXPECT_EQ(sheetCalls("Worksheet.UsedRange"), 0u);
  EXPECT_EQ(sheetCalls("Range.Text"), 6u * 7u - 1u);  // every cell but the merge's second
  EXPECT_EQ(drawnTexts(), (std::vector<std::u16string>{u"a5", u"b2", u"c3"}));
}

}  // namespace
}  // namespace gw::excel2cad::testing
