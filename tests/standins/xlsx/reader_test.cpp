/*
 * Reads one generated workbook that holds every kind of cell, plus several small hand-built files,
 * and checks what the reader makes of them: values, rich-text runs, formats, sizes, merges,
 * selections and the date system. The fixture loads the sample once per test through
 * WorkbookFile::fromBytes and keeps the file, its workbook and the first sheet. The standalone
 * tests build a SampleBook, change one part of it and read it back the same way. Cell positions
 * are written {row, column}, so {1, 2} is B1.
 */
#include <gtest/gtest.h>

#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

using test::SampleBook;

// Each test gets a freshly parsed copy, so edits made through the application test never leak into
// the others.
class XlsxReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The byte name and the display name are passed separately; the second becomes the workbook's
    // name, as the application test checks.
    file = std::make_unique<WorkbookFile>(
        WorkbookFile::fromBytes(test::build(test::everyKindOfCell()), "every.xlsx", u"every.xlsx"));
    // The shared pointers are taken here so tests can compare them by identity after the workbook
    // is handed to an Application.
    book = file->workbook();
    sheet = book->sheet(0);
  }
  std::unique_ptr<WorkbookFile> file;
  std::shared_ptr<Workbook> book;
  std::shared_ptr<Worksheet> sheet;
};

TEST_F(XlsxReadTest, ValuesOfEveryCellType) {
  EXPECT_EQ(book->sheetCount(), 2u);
  EXPECT_EQ(sheet->name(), u"Data");
  // A1 is a plain shared string with no runs.
  EXPECT_EQ(sheet->value({1, 1}), CellValue(std::u16string(u"plain")));
  // B1 is rich text whose plain value joins its runs, keeping the carriage return that the second
  // run carries.
  EXPECT_EQ(sheet->value({1, 2}), CellValue(std::u16string(u"a b\rc")));
  EXPECT_EQ(sheet->value({1, 3}), CellValue(12.5));
  EXPECT_EQ(sheet->value({1, 4}), CellValue(true));
  EXPECT_EQ(sheet->value({1, 5}), CellValue(CellError{u"#N/A"}));
  // F1 holds a formula; its cached result is what the reader returns.
  EXPECT_EQ(sheet->value({1, 6}), CellValue(std::u16string(u"xy")));
  EXPECT_EQ(sheet->value({1, 7}), CellValue(std::u16string(u"tab\t")));  // phonetics left out
  EXPECT_EQ(sheet->value({2, 1}), CellValue(std::u16string(u"H2O")));
  // B2 has no position attribute, so its column is taken as the one after the previous cell in the
  // row.
  EXPECT_EQ(sheet->value({2, 2}), CellValue(3.0));      // no "r": after A2
  EXPECT_EQ(sheet->value({3, 1}), CellValue(7.0));      // a row without "r" follows row 2
  // 44927.5 is kept as the stored number; a date format changes only the display text, as B5 shows
  // in the next test.
  EXPECT_EQ(sheet->value({5, 1}), CellValue(44927.5));  // an ISO date
}

TEST_F(XlsxReadTest, RichTextRunsTakeTheCellFontWhereTheyStateNone) {
  // The bold Calibri here is the cell's own font, and it is the font the first run, which states
  // none, must carry.
  Font bold = sheet->format({1, 2}).font;
  EXPECT_TRUE(bold.bold);
  EXPECT_EQ(bold.name, u"Calibri");
  Font styled{u"Arial", 14, true, true, xlUnderlineStyleDouble, VerticalPosition::Superscript};
  EXPECT_EQ(sheet->richText({1, 2}),
            (std::vector<RichTextPiece>{{u"a ", bold}, {u"b\rc", styled}}));

  // A2's runs are built on its cell font, and only size and vertical position differ for the
  // middle run.
  Font plain = sheet->format({2, 1}).font;
  Font subscript = plain;
  subscript.size = 8;
  subscript.position = VerticalPosition::Subscript;
  EXPECT_EQ(sheet->richText({2, 1}),
            (std::vector<RichTextPiece>{{u"H", plain}, {u"2", subscript}, {u"O", plain}}));
  // A cell without rich text reports no runs rather than a single run covering the whole text.
  EXPECT_TRUE(sheet->findCell({1, 1})->runs.empty());
}

TEST_F(XlsxReadTest, FormatsFromTheStyleSheet) {
  EXPECT_EQ(book->defaultFont().name, u"Calibri");
  const CellFormat& b1 = sheet->format({1, 2});
  // A border side with no colour of its own reads as automatic colour.
  EXPECT_EQ(b1.borders[BorderIndex::Left], (Border{xlContinuous, xlThin, xlColorIndexAutomatic}));
  EXPECT_EQ(b1.borders[BorderIndex::Bottom], (Border{xlContinuous, xlMedium, 5}));
  EXPECT_FALSE(b1.borders[BorderIndex::Top].hasLine());
  EXPECT_EQ(sheet->format({5, 2}).numberFormat, u"m/d/yyyy");
  // The serial number stored in B5 comes out through m/d/yyyy as 1/1/2023.
  EXPECT_EQ(sheet->displayText({5, 2}), u"1/1/2023");
  const CellFormat& c5 = sheet->format({5, 3});
  EXPECT_EQ(c5.numberFormat, u"0.0%");
  // C5 stores 0.125; the 0.0% format multiplies by 100 and keeps one decimal, giving 12.5%.
  EXPECT_EQ(sheet->displayText({5, 3}), u"12.5%");
  EXPECT_EQ(c5.horizontalAlignment, xlCenter);
  EXPECT_EQ(c5.verticalAlignment, xlTop);
  EXPECT_TRUE(c5.wrapText);
  // A styled cell without a value is kept for its format.
  ASSERT_NE(sheet->findCell({6, 1}), nullptr);
  // A6 has a style but no value, so the format is the only thing that tells it exists.
  EXPECT_TRUE(sheet->format({6, 1}).font.bold);
}

TEST_F(XlsxReadTest, SizesMergesAndTheSavedSelection) {
  // Widths and heights are in points, and a hidden column or row reads as zero.
  EXPECT_EQ(sheet->columnWidth(1), 48.0);
  EXPECT_EQ(sheet->columnWidth(2), 56.25);
  EXPECT_EQ(sheet->columnWidth(3), 56.25);
  EXPECT_EQ(sheet->columnWidth(5), 0.0);
  EXPECT_TRUE(sheet->columnHidden(5));
  EXPECT_EQ(sheet->rowHeight(1), 15.0);
  EXPECT_EQ(sheet->rowHeight(2), 20.25);
  EXPECT_TRUE(sheet->rowHeightCustom(2));
  EXPECT_EQ(sheet->rowHeight(5), 0.0);
  EXPECT_EQ(sheet->rowHeight(6), 30.0);
  // Row 6 has a height of its own in the file but not a custom one, and the two are kept apart.
  EXPECT_FALSE(sheet->rowHeightCustom(6));
  // Area is {top row, left column, bottom row, right column}, so this is B3:D4.
  EXPECT_EQ(sheet->mergedAreas(), (std::vector<Area>{Area{3, 2, 4, 4}}));
  // C3 lies inside B3:D4 but is not its top-left cell, so its value reads empty.
  EXPECT_EQ(sheet->value({3, 3}), CellValue{});  // covered by the merge
  // The selection of the active pane, not the first one.
  EXPECT_EQ(sheet->selection().areas, (std::vector<Area>{Area{5, 1, 5, 1}, Area{3, 2, 5, 4}}));
  // The active cell C3 sits in the second area, B3:D5, not the first.
  EXPECT_EQ(sheet->selection().activeCell, (CellRef{3, 3}));
  // activeTab 1: the second sheet, which saved no selection: A1.
  EXPECT_EQ(book->activeSheet(), book->sheet(1));
  EXPECT_EQ(book->sheet(1)->selection().areas, (std::vector<Area>{Area{1, 1, 1, 1}}));
}

// As the spreadsheet program repairs such a file: the first area stays, one overlapping it is
// left out with a note, and the texts it would have hidden stay.
TEST(XlsxMergeRepair, AMergedAreaOverlappingAnEarlierOneIsLeftOutWithANote) {
  // A1:B1 is kept first; B1:C2 shares B1 with it and is dropped; A3:B3 touches neither and stays.
  SampleBook book;
  book.sheets = {{"Plan", R"(<sheetData><row r="1">)"
                          R"(<c r="A1" t="inlineStr"><is><t>a</t></is></c>)"
                          R"(<c r="B1" t="inlineStr"><is><t>b</t></is></c>)"
                          R"(<c r="C1" t="inlineStr"><is><t>c</t></is></c>)"
                          R"(</row></sheetData><mergeCells count="3"><mergeCell ref="A1:B1"/>)"
                          R"(<mergeCell ref="B1:C2"/><mergeCell ref="A3:B3"/></mergeCells>)"}};
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "plan.xlsx", u"plan.xlsx");
  std::shared_ptr<Worksheet> sheet = file.workbook()->sheet(0);
  EXPECT_EQ(sheet->mergedAreas(), (std::vector<Area>{Area{1, 1, 1, 2}, Area{3, 1, 3, 2}}));
  // Dropping B1:C2 leaves C1 outside any merge, so its text still shows.
  EXPECT_EQ(sheet->displayText({1, 1}), u"a");
  EXPECT_EQ(sheet->displayText({1, 3}), u"c");
  // The note names the file, the sheet, the dropped area and the area it collided with.
  EXPECT_EQ(file.notes(), (std::vector<std::string>{
                              "plan.xlsx, sheet 'Plan': the merged area B1:C2 overlaps A1:B1, "
                              "which comes before it, and is left out"}));

  // Saved, the file holds the areas that were kept.
  WorkbookFile again = WorkbookFile::fromBytes(file.toBytes(), "plan.xlsx", u"plan.xlsx");
  // The repaired file is written without the bad area, so reading it again raises no note.
  EXPECT_TRUE(again.notes().empty());
  EXPECT_EQ(again.workbook()->sheet(0)->mergedAreas(), sheet->mergedAreas());
  EXPECT_EQ(again.workbook()->sheet(0)->displayText({1, 3}), u"c");
}

TEST_F(XlsxReadTest, TheApplicationTakesTheWorkbookOver) {
  auto app = Application::create();
  // addTo makes the workbook the application's active one and returns the same object the file
  // still holds.
  std::shared_ptr<Workbook> opened = file->addTo(*app);
  EXPECT_EQ(app->activeWorkbook(), opened);
  EXPECT_EQ(file->workbook(), opened);
  EXPECT_EQ(opened->name(), u"every.xlsx");
  EXPECT_EQ(opened->sheet(0), sheet);
  Variant selection = app->selection();
  // The saved active tab is the second sheet, whose selection falls back to A1.
  EXPECT_EQ(selection.get("Address").toString(), u"$A$1");  // Second is active
  opened->activate(sheet);
  // Once Data is active, the application reports its saved two-area selection in absolute address
  // form.
  EXPECT_EQ(app->selection().get("Address").toString(), u"$A$5,$B$3:$D$5");
  // Text through the Variant interface uses the cell's number format, so B5's serial reads as a
  // date.
  EXPECT_EQ(app->asVariant().get("ActiveSheet").get("Range", {"B5"}).get("Text").toString(),
            u"1/1/2023");
}

TEST(XlsxRead, ASelectionOfWholeColumnsOrRowsIsReadAsTheLinesItNames) {
  // The first case covers every column of the sheet; the second mixes whole rows and a whole
  // column in one list.
  const std::pair<const char*, std::vector<Area>> cases[] = {
      {"A:XFD", {Area::wholeColumns(1, kMaxColumns)}},
      {"2:3 B:B", {Area::wholeRows(2, 3), Area::wholeColumns(2, 2)}},
  };
  for (const auto& [sqref, areas] : cases) {
    SampleBook book;
    book.styles = test::usualStyles();
    // Only the sqref text differs between cases; activeCell B2 lies inside every listed area.
    book.sheets = {{"S", std::string(R"(<sheetViews><sheetView workbookViewId="0">)") +
                             R"(<selection activeCell="B2" sqref=")" + sqref +
                             R"("/></sheetView></sheetViews><sheetData/>)"}};
    WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "lines.xlsx", u"lines.xlsx");
    EXPECT_EQ(file.workbook()->sheet(0)->selection().areas, areas) << sqref;
  }
}

// The worksheet uses an x: prefix on the main namespace, so the reader must match elements by
// their namespace, not their literal names.
TEST(XlsxRead, PrefixedElementsDefaultSizesAndThe1904System) {
  const char* sheet =
      R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
      R"(<x:sheetFormatPr baseColWidth="10" defaultRowHeight="12.75"/>)"
      R"(<x:sheetData><x:row r="1"><x:c r="A1" s="2"><x:v>0</x:v></x:c></x:row></x:sheetData>)"
      R"(</x:worksheet>)";
  SampleBook book;
  book.workbookHead = R"(<workbookPr date1904="1"/>)";
  // The extra xf becomes style 2 and uses built-in number format 14, which reads as m/d/yyyy.
  book.styles =
      test::usualStyles(R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0"/>)");
  std::string bytes = test::build(book);
  // Put the prefixed worksheet in place of the sample's own.
  std::vector<std::pair<std::string, std::string>> entries;
  // Every entry except the first worksheet is copied unchanged, so only the prefixed XML differs
  // from what the sample builder would write.
  for (const std::string& name : test::entryNames(bytes))
    entries.emplace_back(
        name, name == "xl/worksheets/sheet1.xml" ? std::string(sheet) : test::part(bytes, name));
  WorkbookFile file = WorkbookFile::fromBytes(test::zipOf(entries), "prefixed.xlsx", u"p");
  const Worksheet& s = *file.workbook()->sheet(0);
  EXPECT_EQ(s.defaultRowHeight(), 12.75);
  EXPECT_EQ(s.defaultColumnWidth(), 60.0);                // 10·7+5 = 75 px, rounded up to 80 px
  EXPECT_EQ(s.format({1, 1}).numberFormat, u"m/d/yyyy");  // s="2": styles are found
  // With date1904 set, serial 0 falls on 1/1/1904 instead of the 1900-based start.
  EXPECT_EQ(s.displayText({1, 1}), u"1/1/1904");
  EXPECT_EQ(file.workbook()->dateSystem(), DateSystem::From1904);
}

TEST(XlsxRead, ThemeColoursOfBordersResolveThroughTheThemePart) {
  SampleBook book;
  // A1 has no value and is listed only for its style 2, which points at border 2.
  book.sheets = {{"S", R"(<sheetData><row r="1"><c r="A1" s="2"/></row></sheetData>)"}};
  book.styles = test::usualStyles(
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="2" xfId="0"/>)", "",
      R"(<border diagonalUp="1"><left style="dashDot"><color theme="4"/></left><right style="double"><color indexed="10"/></right>)"
      R"(<top style="hair"/><bottom style="slantDashDot"><color theme="1" tint="0.5"/></bottom>)"
      R"(<diagonal style="dotted"/></border>)");
  book.theme =
      R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:themeElements><a:clrScheme name="t">)"
      R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>)"
      R"(<a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2>)"
      R"(<a:accent1><a:srgbClr val="00FF00"/></a:accent1></a:clrScheme></a:themeElements></a:theme>)";
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "theme.xlsx", u"t");
  const CellBorders& b = file.workbook()->sheet(0)->format({1, 1}).borders;
  // A side with a theme colour resolves through the theme part's colour scheme to a colour index;
  // without that part the colour could not be found.
  EXPECT_EQ(b[BorderIndex::Left], (Border{xlDashDot, xlThin, 4}));  // accent1 is green
  // A double line reads with a thick weight.
  EXPECT_EQ(b[BorderIndex::Right], (Border{xlDouble, xlThick, 3}));
  EXPECT_EQ(b[BorderIndex::Top], (Border{xlContinuous, xlHairline, xlColorIndexAutomatic}));
  // A tint on a theme colour still yields a single index here.
  EXPECT_EQ(b[BorderIndex::Bottom], (Border{xlSlantDashDot, xlMedium, 16}));
  // diagonalUp="1" decides which diagonal the one diagonal element applies to, so the down
  // diagonal stays empty.
  EXPECT_EQ(b[BorderIndex::DiagonalUp], (Border{xlDot, xlThin, xlColorIndexAutomatic}));
  EXPECT_FALSE(b[BorderIndex::DiagonalDown].hasLine());
}

TEST(XlsxRead, AWorkbookWithoutStylesOrStringsUsesDefaults) {
  SampleBook book;
  // The book has neither a styles part nor a shared-strings part, and the one cell is a plain
  // number.
  book.sheets = {{"Only", R"(<sheetData><row r="2"><c r="B2"><v>1</v></c></row></sheetData>)"}};
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "bare.xlsx", u"bare");
  const Worksheet& s = *file.workbook()->sheet(0);
  EXPECT_EQ(s.value({2, 2}), CellValue(1.0));
  // Without a styles part every cell gets the default-constructed format.
  EXPECT_EQ(s.format({2, 2}), CellFormat());
  EXPECT_EQ(s.selection().areas, (std::vector<Area>{Area{1, 1, 1, 1}}));
}

}  // namespace
}  // namespace gw::sheet::xlsx
