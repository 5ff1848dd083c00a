// The texts written a sheet row at a time: neighbours together, each cell as it would be alone.
#include "cad2excel/sheet_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversion_error.h"
#include "platform/automation.h"
#include "standins/sheet/standin_sheet.h"

namespace gw::cad2excel {
namespace {

TACADTextitem placed(std::u16string text, std::int32_t row, std::int32_t column) {
  TACADTextitem item;
  item.Text = std::move(text);
  item.Row = row;
  item.Col = column;
  return item;
}

TEST(TextsBySheetRow, RowsInTheOrderTheyComeAndCellsByColumn) {
  // Rows counted from the lowest, as the grid gives them; 3 rows from sheet row 5.
  const TACADTexts texts{placed(u"a", 2, 3), placed(u"b", 3, 2), placed(u"c", 2, 1),
                         placed(u"d", 3, 1), placed(u"e", 2, 3)};
  const std::vector<SheetRowTexts> rows = TextsBySheetRow(texts, 5, 1, 3);
  // Two texts in one cell: the later one, as when each was written over the other.
  EXPECT_EQ(rows, (std::vector<SheetRowTexts>{{6, {{1, 2}, {3, 4}}}, {5, {{1, 3}, {2, 1}}}}));
  // A table beyond the sheet's numbers raises before anything is written.
  EXPECT_THROW(TextsBySheetRow(texts, 2147483647, 1, 3), automation::ConversionError);
}

class SheetRowWriting : public ::testing::Test {
 protected:
  SheetRowWriting() {
    sheet = app->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    sheetObject = app->asVariant().get("ActiveSheet");
    hooks->setRecording(true);
  }

  // Writes the texts into sheet row `row`, text i into column columns[i].
  void write(const TACADTexts& texts, std::int32_t row, const std::vector<std::int32_t>& columns) {
    SheetRowTexts rowTexts{row, {}};
    for (std::size_t i = 0; i < texts.size(); ++i) rowTexts.cells.push_back({columns[i], i});
    FormatRunTable runs;
    WriteSheetRow(sheetObject, texts, rowTexts, runs);
  }
  std::size_t calls(std::string_view member) const {
    return static_cast<std::size_t>(std::count(hooks->log().begin(), hooks->log().end(), member));
  }

  std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>();
  std::shared_ptr<sheet::Application> app = sheet::Application::create(hooks);
  std::shared_ptr<sheet::Worksheet> sheet;
  Variant sheetObject;
};

// Texts of every kind the output knows: numbers shown by a format, texts the spreadsheet would
// change, plain entries, a superscript, an empty text.
const TACADTexts kMixed{placed(u"12.50", 1, 1),
                        placed(u"007", 1, 2),
                        placed(u"1,520", 1, 3),
                        placed(u"Bolt", 1, 4),
                        placed(u"m\u0001\u000101"
                               u"2",
                               1, 5),
                        placed(u"1/2", 1, 6),
                        placed(u"", 1, 7),
                        placed(u"3%", 1, 8)};

TEST_F(SheetRowWriting, NeighboursWrittenTogetherGetWhatEachGetsAlone) {
  // Old contents the clear removes: a merged area, a number, the format of a cell.
  for (std::int32_t row : {2, 4}) {
    sheet->merge(sheet::Area{row, 2, row, 3});
    sheet->setValue({row, 5}, 99.0);
    sheet->setNumberFormat({row, 7}, u"0.000");
  }
  std::vector<std::int32_t> alone;
  for (std::int32_t c = 1; c <= 8; ++c) alone.push_back(2 * c - 1);
  write(kMixed, 2, alone);
  hooks->clearLog();
  write(kMixed, 4, {1, 2, 3, 4, 5, 6, 7, 8});
  // One stretch: one clear, one write of the values; five cells need a format, no two
  // neighbours the same one.
  EXPECT_EQ(calls("Range.Clear"), 1u);
  EXPECT_EQ(calls("Range.Value="), 1u);
  EXPECT_EQ(calls("Range.NumberFormat="), 5u);
  EXPECT_TRUE(sheet->mergedAreas().empty());

  for (std::int32_t c = 1; c <= 8; ++c) {
    const sheet::CellRef together{4, c};
    const sheet::CellRef apart{2, 2 * c - 1};
    EXPECT_EQ(sheet->value(together), sheet->value(apart)) << c;
    EXPECT_EQ(sheet->format(together), sheet->format(apart)) << c;
    EXPECT_EQ(sheet->richText(together), sheet->richText(apart)) << c;
  }
  const std::vector<std::u16string> shown{u"12.50", u"007", u"1,520", u"Bolt",
                                          u"m2",    u"1/2", u"",      u"3%"};
  for (std::int32_t c = 1; c <= 8; ++c) EXPECT_EQ(sheet->displayText({4, c}), shown[c - 1]) << c;
  EXPECT_EQ(sheet->value({4, 1}), sheet::CellValue(12.5));
  EXPECT_EQ(sheet->format({4, 7}).numberFormat, sheet::kGeneralFormat);
  EXPECT_EQ(sheet->richText({4, 5}).back().font.position, sheet::VerticalPosition::Superscript);
}

TEST_F(SheetRowWriting, GapsPartTheStretchesAndTheCellsBetweenStay) {
  sheet->setValue({3, 3}, std::u16string(u"kept"));
  write({placed(u"a", 1, 1), placed(u"b", 1, 2), placed(u"c", 1, 4), placed(u"d", 1, 5)}, 3,
        {1, 2, 4, 5});
  EXPECT_EQ(calls("Range.Clear"), 2u);
  EXPECT_EQ(calls("Range.Value="), 2u);
  for (auto [column, text] : std::vector<std::pair<std::int32_t, std::u16string>>{
           {1, u"a"}, {2, u"b"}, {3, u"kept"}, {4, u"c"}, {5, u"d"}})
    EXPECT_EQ(sheet->displayText({3, column}), text) << column;
}

// Beyond the smallest sheet of any version (256 columns, 65,536 rows) cells go one by one
// through Cells, so that where the sheet ends the spreadsheet's own error for a cell is raised.
TEST_F(SheetRowWriting, CellsBeyondTheSmallestSheetGoOneByOne) {
  const TACADTexts four{placed(u"w", 1, 1), placed(u"x", 1, 2), placed(u"y", 1, 3),
                        placed(u"z", 1, 4)};
  write(four, 7, {255, 256, 257, 258});
  EXPECT_EQ(calls("Worksheet.Range"), 1u);  // IU7:IV7
  EXPECT_EQ(calls("Worksheet.Cells"), 2u);
  EXPECT_EQ(sheet->displayText({7, 258}), u"z");

  hooks->clearLog();
  write(four, 70000, {1, 2, 3, 4});
  EXPECT_EQ(calls("Worksheet.Cells"), 4u);
  EXPECT_EQ(sheet->displayText({70000, 4}), u"z");

  for (std::int32_t row : {0, 1048577}) {
    try {
      write(four, row, {1, 2, 3, 4});
      ADD_FAILURE() << "no error for row " << row;
    } catch (const AutomationError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Cells: row " + std::to_string(row) + " lies outside 1..1048576");
    }
  }
}

}  // namespace
}  // namespace gw::cad2excel
