// A plain table drawn by Excel→ACAD and read back by ACAD→Excel.
#include <gtest/gtest.h>

#include "excel2cad/excel_to_cad.h"
#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

using RoundTrip = CadToExcelRun;

TEST_F(RoundTrip, PlainTableComesBackWithTheSameTextsInTheSameCells) {
  const std::vector<std::vector<std::u16string>> table{
      {u"Item", u"Qty", u"Note"}, {u"bolt", u"12", u"中文"}, {u"nut", u"7.5", u"a\\b{c}"}};
  // The table at B2:D4, drawn into the rectangle (0, 90)-(240, 0).
  sheet->setColumnWidths(2, 4, 80.0);
  sheet->setRowHeights(2, 4, 30.0);
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      sheet->setValue({static_cast<std::int32_t>(r) + 2, static_cast<std::int32_t>(c) + 2},
                      table[r][c]);
  sheet->select({sheet::Area{2, 2, 4, 4}});
  pickWindow(0, 90, 240, 0);
  excel2cad::RunExcelToCad(state, port);
  ASSERT_FALSE(cadApp->drawing().entities().empty());

  // Read back from the drawing into F10 onwards.
  port.texts["EditCs"] = std::to_string(6);
  port.texts["EditRs"] = "10";
  pickWindow(-1, 91, 241, -1);
  run();
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      EXPECT_EQ(cell(static_cast<std::int32_t>(r) + 10, static_cast<std::int32_t>(c) + 6),
                table[r][c])
          << "row " << r << " column " << c;
  EXPECT_EQ(filledCells().size(), 2 * 9u);
}

}  // namespace
}  // namespace gw::cad2excel::testing
