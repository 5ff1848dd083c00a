// Reading a selection range-wide gives every cell what reading it on its own gives: the
// whole-selection answers, the line grid and the character spans stand for the cell's own reads
// only where they are the same.
#include "excel2cad/table_reads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "automation/a1_address.h"
#include "excel2cad/capture_cell.h"
#include "excel2cad/cell_text.h"
#include "excel2cad/selection_info.h"
#include "platform/automation.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"

namespace gw::excel2cad {
namespace {

using sheet::Area;
using sheet::BorderIndex;

// Every cell of the selection captured both ways, with each pair of border options.
void expectSameCellsBothWays(const Variant& excel, const std::string& where) {
  const TExcelRangeInfo info = ReadSelectionInfo(excel);
  for (const bool options : {false, true}) {
    TTableReads reads(excel, info, true);
    TBorderGrid borders(reads, options, options);
    for (std::int32_t row = info.FirstRow; row <= info.LastRow(); ++row) {
      for (std::int32_t column = info.FirstColumn; column <= info.LastColumn(); ++column) {
        const TExcelCellItem alone = CaptureCell(excel, row, column, info, options, options);
        EXPECT_EQ(CaptureCell(reads, borders, row, column), alone)
            << where << " " << automation::CellAddress(column, row) << " options " << options;
      }
    }
  }
}

TEST(TableReads, EveryCellOfTheFixtureWorkbooksIsReadAsOnItsOwn) {
  const std::filesystem::path fixtures = GW_FIXTURES_DIR;
  for (const char* name : {"materials.xlsx", "bordered-grid.xlsx", "border-colours.xlsx",
                           "office-formats.xlsx", "sheet-look.xlsx"}) {
    auto app = sheet::Application::create();
    auto file = sheet::xlsx::WorkbookFile::open(fixtures / name);
    auto book = file.addTo(*app);
    for (std::size_t s = 0; s < book->sheetCount(); ++s) {
      auto ws = book->sheet(s);
      book->activate(ws);
      ws->select({ws->usedArea()});
      expectSameCellsBothWays(app->asVariant(), std::string(name) + " sheet " + std::to_string(s));
    }
  }
}

// B2:E6 with what range-wide reads must not smooth over: a frame of thick lines around thin
// inside lines with one cell's own heavier line, blank cells under a bordered row, a hidden row
// and column, merged areas (one reaching out of the selection), mixed alignments and sizes, and
// rich text with runs at the start, in the middle and at the end.
TEST(TableReads, MixedFormatsFallBackToTheCellsThatDiffer) {
  auto app = sheet::Application::create();
  auto ws = app->addWorkbook(u"Book1")->addSheet(u"Sheet1");
  const Variant excel = app->asVariant();
  auto range = [&](const char* address) {
    return excel.get("ActiveSheet").get("Range", {Arg(std::string(address))});
  };
  for (std::int32_t column = 1; column <= 6; ++column) ws->setColumnWidth(column, 20.0 + column);
  for (std::int32_t row = 1; row <= 7; ++row) ws->setRowHeight(row, 12.5 + 0.1 * row);
  ws->setColumnHidden(4, true);
  ws->setRowHidden(5, true);
  range("B2:E3").get("Borders", {Arg(xlEdgeTop)}).put("LineStyle", Variant(xlContinuous));
  for (int index : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
    range("B2:E6").get("Borders", {Arg(index)}).put("Weight", Variant(xlThick));
  range("C3").get("Borders", {Arg(xlEdgeBottom)}).put("Weight", Variant(xlMedium));
  range("C3").get("Borders", {Arg(xlEdgeBottom)}).put("ColorIndex", Variant(3));
  range("B4").get("Borders", {Arg(xlDiagonalUp)}).put("LineStyle", Variant(xlContinuous));
  range("A1:B2").call("Merge");
  range("D3:E4").call("Merge");
  range("C2").put("HorizontalAlignment", Variant(xlRight));
  range("E6").get("Font").put("Size", Variant(14.0));
  const char* texts[][2] = {{"A1", "corner"}, {"C2", "m2"},  {"B3", "H2O"},
                            {"C3", "x2y"},    {"C4", "12"},  {"B6", " a b "},
                            {"C6", "under"},  {"E6", "big"}, {"D3", "merged"}};
  for (const auto& [address, text] : texts)
    range(address).put("Value", Variant(std::u16string(text, text + std::strlen(text))));
  range("C2").get("Characters", {Arg(2), Arg(1)}).get("Font").put("Superscript", Variant(true));
  range("B3").get("Characters", {Arg(2), Arg(1)}).get("Font").put("Subscript", Variant(true));
  range("C3").get("Characters", {Arg(1), Arg(1)}).get("Font").put("Superscript", Variant(true));
  range("C3")
      .get("Characters", {Arg(3), Arg(1)})
      .get("Font")
      .put("Underline", Variant(xlUnderlineStyleDouble));
  range("C6").get("Characters", {Arg(1), Arg(2)}).get("Font").put("Underline", Variant(true));
  range("C6")
      .get("Characters", {Arg(3), Arg(3)})
      .get("Font")
      .put("Underline", Variant(xlUnderlineStyleDouble));
  ws->select({Area{2, 2, 6, 5}});
  expectSameCellsBothWays(excel, "B2:E6");
  ws->select({Area{3, 3, 3, 3}});
  expectSameCellsBothWays(excel, "C3");
}

// A run costs a few reads of character spans, not several reads per character.
TEST(TableReads, RunsAreFoundWithAFewSpanReads) {
  struct Case {
    const char* text;
    std::int32_t start, length;
    const char* encoded;
    std::uint64_t mostCalls;
  };
  const Case cases[] = {
      {"12.5 m2", 7, 1, "12.5 m\\A1;{\\H0.7x;\\S2^;}", 12},
      {"H2O", 2, 1, "H\\A1;{\\H0.7x;\\S2^;}O", 15},
      {"2nd", 1, 1, "\\A1;{\\H0.7x;\\S2^;}nd", 15},
      {"plain", 1, 0, "", 4},
  };
  for (const Case& c : cases) {
    auto hooks = std::make_shared<CallHooks>();
    auto app = sheet::Application::create(hooks);
    app->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    const Variant cell = app->asVariant().get("ActiveSheet").get("Range", {Arg(std::string("B2"))});
    const std::string text = c.text;
    cell.put("Value", Variant(std::u16string(text.begin(), text.end())));
    if (c.length > 0)
      cell.get("Characters", {Arg(c.start), Arg(c.length)})
          .get("Font")
          .put("Superscript", Variant(true));
    const std::uint64_t before = hooks->callCount();
    const std::optional<std::u16string> encoded = EncodeCellText(cell);
    const std::string expected = c.encoded;
    EXPECT_EQ(encoded.value_or(u""), std::u16string(expected.begin(), expected.end())) << c.text;
    EXPECT_LE(hooks->callCount() - before, c.mostCalls) << c.text;
  }
}

}  // namespace
}  // namespace gw::excel2cad
