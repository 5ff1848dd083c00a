// How many automation calls ACAD→Excel makes into each application per captured text, on a
// bordered table of a few hundred cells drawn by Excel→ACAD: live, every call crosses into the
// other program, so the count is the cost of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "excel2cad/excel_to_cad.h"
#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

constexpr std::int32_t kRows = 30;
constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kMergedRows = kRows / 7;
constexpr double kTexts = kRows * kColumns - kMergedRows;

// B2 onwards: every cell bordered, texts of several kinds (Chinese, numbers shown by a format,
// superscripts and underlines), a 1 × 2 merged area every 7th row; drawn into the CAD program.
class DrawnTableCalls : public CadToExcelRun {
 protected:
  DrawnTableCalls() {
    const std::int32_t top = 2, left = 2, bottom = top + kRows - 1, right = left + kColumns - 1;
    sheet->setColumnWidths(left, right, 48.0);
    sheet->setRowHeights(top, bottom, 18.0);
    sheet::Font superscript;
    superscript.position = sheet::VerticalPosition::Superscript;
    sheet::Font underlined;
    underlined.underline = xlUnderlineStyleSingle;
    for (std::int32_t r = top; r <= bottom; ++r) {
      for (std::int32_t c = left; c <= right; ++c) {
        for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                          sheet::BorderIndex::Bottom, sheet::BorderIndex::Right})
          sheet->setBorder({r, c}, edge, sheet::Border{xlContinuous, xlThin, 1});
        const std::int32_t n = (r - top) * kColumns + (c - left);
        if (n % 13 == 0)
          sheet->setRichText({r, c}, {{u"m", sheet::Font{}}, {u"2", superscript}});
        else if (n % 17 == 0)
          sheet->setRichText({r, c}, {{u"see ", sheet::Font{}}, {u"note", underlined}});
        else if (n % 5 == 0)
          sheet->setValue({r, c}, std::u16string(u"12.50"));
        else
          sheet->setValue({r, c}, u"表" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26)));
      }
      if (r % 7 == 0) sheet->merge(sheet::Area{r, left + 2, r, left + 3});
    }
    sheet->select({sheet::Area{top, left, bottom, right}});
    pickWindow(0, kRows * 20.0, kColumns * 50.0, 0);
    excel2cad::RunExcelToCad(state, port);
  }

  struct CallsPerText {
    double cad = 0.0;
    double sheet = 0.0;
  };

  // Reads the whole drawing into the sheet beside the table, the grid from the table's lines
  // or from its texts.
  CallsPerText readBack(bool byLines) {
    port.checks["CBGridLines"] = byLines;
    port.texts["EditCs"] = "20";
    pickWindow(-1, kRows * 20.0 + 1, kColumns * 50.0 + 1, -1);
    const std::uint64_t cadBefore = cadHooks->callCount();
    const std::uint64_t sheetBefore = sheetHooks->callCount();
    cadHooks->clearLog();
    cadHooks->setRecording(true);
    run();
    return {static_cast<double>(cadHooks->callCount() - cadBefore) / kTexts,
            static_cast<double>(sheetHooks->callCount() - sheetBefore) / kTexts};
  }
};

TEST_F(DrawnTableCalls, AtMostTenCallsPerTextIntoEachApplication) {
  for (bool byLines : {true, false}) {
    SCOPED_TRACE(byLines ? "grid from the lines" : "grid from the texts");
    const CallsPerText calls = readBack(byLines);
    EXPECT_EQ(cell(kRows, 20 + kColumns - 1), sheet->displayText({kRows + 1, 2 + kColumns - 1}));
    EXPECT_LE(calls.cad, 10.0);
    EXPECT_LE(calls.sheet, 10.0);
    // What the runs reach (about 6.7 and 5.1 into the CAD program, 1.3 and 1.6 into the
    // spreadsheet): a second walk through the selection set or a return to writing cell by
    // cell goes well past these.
    EXPECT_LE(calls.cad, byLines ? 7.0 : 5.5);
    EXPECT_LE(calls.sheet, 2.0);
    // Each selected entity is fetched once: the texts, and with them the lines.
    const auto& log = cadHooks->log();
    const auto items =
        static_cast<std::size_t>(std::count(log.begin(), log.end(), "SelectionSet.Item"));
    EXPECT_EQ(items, byLines ? cadApp->drawing().size() : static_cast<std::size_t>(kTexts));
  }
}

}  // namespace
}  // namespace gw::cad2excel::testing
