/*
 * Writes workbooks out and reads them back, checking both that nothing is lost and that the bytes
 * written are what a spreadsheet program expects. builtWorkbook creates a workbook in code with
 * fonts, rich text, borders, number formats, merges, sizes and a selection; the round-trip tests
 * save it and compare it with what is read back through expectSameSheet. The edit tests load a
 * sample, change one thing and check that only the affected parts and elements change, that shared
 * strings and shared formats are added to rather than rewritten, and that the result still reads
 * back the same.
 */
#include <gtest/gtest.h>

#include <ctime>

#include <pugixml.hpp>

#include "standins/sheet/rich_text.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

using test::SampleBook;

WorkbookFile reopen(WorkbookFile& file) {
  // Writes the file and parses the bytes again, the path every round-trip check takes.
  return WorkbookFile::fromBytes(file.toBytes(), "round.xlsx", u"round.xlsx");
}

// Every cell that shows something, the sizes, merges and the selection of two sheets agree.
void expectSameSheet(const Worksheet& a, const Worksheet& b) {
  EXPECT_EQ(a.name(), b.name());
  // Running the comparison both ways catches a cell that exists on only one side.
  auto compare = [](const Worksheet& x, const Worksheet& y) {
    x.visit(Area{1, 1, kMaxRows, kMaxColumns}, [&](const Cell& cell, const CellRef* at) {
      // Calls without a position are skipped, as are cells with no value and the default blank
      // format, since the file may list or omit them freely.
      if (!at || (!cell.hasValue() && cell.format == x.blankCell().format)) return;
      const Cell& other = y.cellOrBlank(*at);
      EXPECT_EQ(cell.value, other.value) << at->row << "," << at->column;
      EXPECT_EQ(cell.runs, other.runs) << at->row << "," << at->column;
      EXPECT_EQ(cell.format, other.format) << at->row << "," << at->column;
    });
  };
  compare(a, b);
  compare(b, a);
  EXPECT_EQ(a.listedRows(), b.listedRows());
  EXPECT_EQ(a.listedColumns(), b.listedColumns());
  EXPECT_EQ(a.defaultRowHeight(), b.defaultRowHeight());
  EXPECT_EQ(a.defaultColumnWidth(), b.defaultColumnWidth());
  EXPECT_EQ(a.mergedAreas(), b.mergedAreas());
  EXPECT_EQ(a.selection().areas, b.selection().areas);
  EXPECT_EQ(a.selection().activeCell, b.selection().activeCell);
}

// The children of <worksheet> in the order they come.
std::vector<std::string> childNames(const std::string& xml) {
  pugi::xml_document doc;
  // Parse errors are not checked; a bad part yields no names and the expected list then fails.
  doc.load_string(xml.c_str());
  std::vector<std::string> names;
  for (pugi::xml_node c = doc.document_element().first_child(); c; c = c.next_sibling())
    names.emplace_back(c.name());
  return names;
}

// A workbook built in code with everything the stand-in keeps.
std::shared_ptr<Workbook> builtWorkbook() {
  // Two sheets are added so the active-sheet and selection handling across sheets is covered.
  auto book = std::make_shared<Workbook>(u"Built");
  auto s = book->addSheet(u"Table");
  auto other = book->addSheet(u"Other sheet");
  s->setValue({1, 1}, std::u16string(u"Title"));
  s->setFont({1, 1}, Font{u"Carlito", 16, true, false, xlUnderlineStyleSingle});
  s->setHorizontalAlignment({1, 1}, xlCenter);
  s->merge({1, 1, 1, 4});
  // The runs mix an empty font, which takes the cell font, with runs that change only size or
  // position.
  s->setRichText({2, 1}, {{u"H", {}},
                          {u"2", Font{.size = 8, .position = VerticalPosition::Subscript}},
                          {u"O x", {}},
                          {u"3", Font{.position = VerticalPosition::Superscript}}});
  s->setValue({2, 2}, 12.5);
  s->setNumberFormat({2, 2}, u"0.00");
  s->setValue({2, 3}, true);
  s->setValue({2, 4}, CellError{u"#DIV/0!"});
  s->setValue({3, 1}, std::u16string(u"  leading and trailing  "));
  // The CR LF, the control character and the text shaped like the file format's _xHHHH_ escape
  // must all come back exactly as set.
  s->setValue({3, 2}, std::u16string(u"line\r\nbreak\x01_x0041_"));
  s->setValue({3, 3}, 44927.0);
  s->setNumberFormat({3, 3}, u"m/d/yyyy");
  s->setValue({3, 4}, -0.000123);
  // The negative value falls in the second section of the format, which the first test checks
  // displays as (0.000).
  s->setNumberFormat({3, 4}, u"#,##0.000;[Red](#,##0.000)");
  s->setVerticalAlignment({3, 1}, xlTop);
  s->setWrapText({3, 2}, true);
  s->setBorder({2, 2}, BorderIndex::Bottom, {xlContinuous, xlMedium, 3});
  s->setBorder({2, 2}, BorderIndex::Left, {xlDash, xlThin, xlColorIndexAutomatic});
  s->setBorder({2, 2}, BorderIndex::DiagonalDown, {xlDouble, xlThick, 10});
  // A value in the sheet's last cell makes the written dimension reach XFD1048576.
  s->setValue({1048576, 16384}, 1.0);
  s->setColumnWidth(2, 56.25);
  s->setColumnWidth(3, 72.0);
  s->setColumnHidden(6, true);
  s->setRowHeight(2, 20.25);
  // The false marks this height as not custom, so the row is written with ht but no customHeight.
  s->setRowHeight(3, 45.0, false);
  s->setRowHidden(7, true);
  s->setDefaultRowHeight(16.5);
  // E5 sits in the second area, so it is written with activeCellId 1.
  s->select({Area{2, 1, 3, 4}, Area{5, 5, 5, 5}}, CellRef{5, 5});
  other->setValue({1, 1}, std::u16string(u"表格 Ω"));
  book->activate(other);
  return book;
}

TEST(XlsxRoundTrip, AWorkbookBuiltInCodeReadsBackTheSame) {
  auto book = builtWorkbook();
  WorkbookFile file(book);
  // Only one save and load takes place here; the comparison is against the in-memory book, not
  // another file.
  WorkbookFile back = reopen(file);
  ASSERT_EQ(back.workbook()->sheetCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) expectSameSheet(*book->sheet(i), *back.workbook()->sheet(i));
  EXPECT_EQ(back.workbook()->activeSheet()->name(), u"Other sheet");
  EXPECT_EQ(back.workbook()->defaultFont(), book->defaultFont());
  EXPECT_EQ(back.workbook()->sheet(0)->displayText({3, 4}), u"(0.000)");
}

TEST(XlsxRoundTrip, WhatWeWriteIsInTheOrderTheSchemaWants) {
  WorkbookFile file(builtWorkbook());
  std::string bytes = file.toBytes();
  // The content types part must be the first entry of the package.
  EXPECT_EQ(test::entryNames(bytes).front(), "[Content_Types].xml");
  std::vector<std::string> names = childNames(test::part(bytes, "xl/worksheets/sheet1.xml"));
  // The children must come in this sequence; a worksheet with them in another order would not
  // match the schema.
  EXPECT_EQ(names, (std::vector<std::string>{"dimension", "sheetViews", "sheetFormatPr", "cols",
                                             "sheetData", "mergeCells", "pageMargins"}));
  std::string sheet = test::part(bytes, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<dimension ref=\"A1:XFD1048576\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<selection activeCell=\"E5\" activeCellId=\"1\" sqref=\"A2:D3 E5\"/>"),
            std::string::npos);
  EXPECT_NE(sheet.find("<row r=\"2\" ht=\"20.25\" customHeight=\"1\">"), std::string::npos);
  // Row 3's height was set as not custom, so only ht is written.
  EXPECT_NE(sheet.find("<row r=\"3\" ht=\"45\">"), std::string::npos);
  // Text with leading or trailing spaces needs xml:space="preserve", or a reader would trim it.
  EXPECT_NE(test::part(bytes, "xl/sharedStrings.xml")
                .find("<si><t xml:space=\"preserve\">  leading and trailing  </t></si>"),
            std::string::npos);
}

// Every part we write carries the first date a zip entry can hold, so the bytes do not depend
// on the clock.
TEST(XlsxRoundTrip, SavingTwiceWithoutChangesGivesTheSameBytes) {
  WorkbookFile file(builtWorkbook());
  std::string first = file.toBytes();
  EXPECT_EQ(file.toBytes(), first);
  // The first date a DOS timestamp can hold is 1 January 1980 at midnight; tm_year counts from
  // 1900 and the zero-initialised month is January.
  std::tm firstDosDay{};
  firstDosDay.tm_year = 80;
  firstDosDay.tm_mday = 1;
  // A tm_isdst of -1 lets mktime decide daylight saving, so the result matches local times read
  // back from the entries.
  firstDosDay.tm_isdst = -1;
  const std::time_t stamped = std::mktime(&firstDosDay);
  for (std::time_t time : test::entryTimes(first)) EXPECT_EQ(time, stamped);
  // A loaded file with no edits must write exactly the bytes of the sample it came from.
  WorkbookFile loaded = WorkbookFile::fromBytes(test::build(test::everyKindOfCell()), "e", u"e");
  std::string original = test::build(test::everyKindOfCell());
  EXPECT_EQ(loaded.toBytes(), original);
}

// Other programs may list cells out of order, or one cell twice (the last listing wins): the
// file is still known as it stands, so saving without changes keeps the worksheet as it is,
// and a change to another cell rewrites the listed cells with what they showed.
TEST(XlsxRoundTrip, CellsListedOutOfOrderOrTwiceAreKnownAsTheFileHoldsThem) {
  SampleBook sample;
  sample.styles = test::usualStyles();
  // A3 appears twice: first with style 1 and value 5, later with no style and value 7. Row 3 also
  // precedes row 1.
  sample.sheets = {{"Sheet1",
                    "<sheetData>"
                    "<row r=\"3\"><c r=\"C3\"><v>3</v></c><c r=\"A3\" s=\"1\"><v>5</v></c></row>"
                    "<row r=\"1\"><c r=\"B1\"><v>1</v></c></row>"
                    "<row r=\"3\"><c r=\"A3\"><v>7</v></c></row>"
                    "</sheetData>"}};
  const std::string original = test::build(sample);
  WorkbookFile file = WorkbookFile::fromBytes(original, "listed.xlsx", u"listed.xlsx");
  Worksheet& sheet = *file.workbook()->sheet(0);
  EXPECT_EQ(sheet.value({3, 1}), CellValue(7.0));
  // The later A3 listing carries no style, so the style of the earlier one is dropped along with
  // its value.
  EXPECT_EQ(sheet.format({3, 1}), sheet.blankCell().format);
  // With no edits, every stored entry is written back byte for byte.
  EXPECT_EQ(test::rawEntries(file.toBytes()), test::rawEntries(original));

  // Changing B2, a cell not in the file, forces the worksheet to be rewritten from what the cells
  // showed.
  sheet.setValue({2, 2}, 2.0);
  WorkbookFile again = reopen(file);
  const Worksheet& read = *again.workbook()->sheet(0);
  EXPECT_EQ(read.value({1, 2}), CellValue(1.0));
  EXPECT_EQ(read.value({2, 2}), CellValue(2.0));
  EXPECT_EQ(read.value({3, 1}), CellValue(7.0));
  EXPECT_EQ(read.value({3, 3}), CellValue(3.0));
  EXPECT_EQ(read.format({3, 1}), read.blankCell().format);
}

class XlsxEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SampleBook sample = test::everyKindOfCell();
    // The extra parts are ones the reader does not understand; odd spacing and line endings check
    // they are copied without being parsed.
    sample.extraParts = {{"docProps/app.xml", "<Properties>kept as it is</Properties>"},
                         {"customXml/item1.xml", "<unknown  spacing='odd'>\r\n</unknown>"}};
    original = test::build(sample);
    file = std::make_unique<WorkbookFile>(WorkbookFile::fromBytes(original, "edit.xlsx", u"e"));
    sheet = file->workbook()->sheet(0);
  }
  std::string saved() { return file->toBytes(); }
  // The entries whose stored bytes differ between the original and `bytes`.
  std::vector<std::string> changedEntries(const std::string& bytes) {
    std::vector<std::string> changed;
    auto before = test::rawEntries(original);
    auto after = test::rawEntries(bytes);
    for (const auto& [name, entry] : after)
      if (!before.count(name) || !(before.at(name) == entry)) changed.push_back(name);
    for (const auto& [name, entry] : before)
      if (!after.count(name)) changed.push_back("-" + name);
    return changed;
  }
  std::string original;
  std::unique_ptr<WorkbookFile> file;
  std::shared_ptr<Worksheet> sheet;
};

TEST_F(XlsxEditTest, ANumberChangesOnlyItsSheet) {
  sheet->setValue({1, 3}, 99.0);
  std::string bytes = saved();
  EXPECT_EQ(changedEntries(bytes), (std::vector<std::string>{"xl/worksheets/sheet1.xml"}));
  std::string xml = test::part(bytes, "xl/worksheets/sheet1.xml");
  // C1 had its value replaced in place; the attributes and formula elements elsewhere in the part
  // are untouched.
  EXPECT_NE(xml.find("<c r=\"C1\"><v>99</v></c>"), std::string::npos);
  // The rest of the part is as it was, down to attributes we do not know.
  EXPECT_NE(xml.find("x14ac:dyDescent=\"0.25\""), std::string::npos);
  EXPECT_NE(xml.find("<f>\"x\"&amp;\"y\"</f>"), std::string::npos);
}

TEST_F(XlsxEditTest, StoredEntriesStayStored) {
  SampleBook sample = test::everyKindOfCell();
  // The sample's entries are stored uncompressed, and an edited save must not compress the
  // untouched ones.
  sample.stored = true;
  std::string storedOriginal = test::build(sample);
  WorkbookFile stored = WorkbookFile::fromBytes(storedOriginal, "stored.xlsx", u"s");
  // Only sheet2 is edited, so it is the one entry allowed to differ.
  stored.workbook()->sheet(1)->setValue({1, 1}, 1.0);
  auto before = test::rawEntries(storedOriginal);
  auto after = test::rawEntries(stored.toBytes());
  for (const auto& [name, entry] : before) {
    if (name == "xl/worksheets/sheet2.xml") continue;
    EXPECT_EQ(after.at(name), entry) << name;
  }
  EXPECT_EQ(after.at("xl/worksheets/sheet1.xml").method, 0);  // ZIP_CM_STORE
}

TEST_F(XlsxEditTest, ASharedStringIsNeverChangedInPlace) {
  // A1 holds shared string 0 ("plain"); G1 is made to share it too.
  sheet->setValue({1, 7}, std::u16string(u"plain"));
  // A1's edit gives it rich text, which must go into a new item because G1 still points at item 0.
  editCharacters(sheet->cell({1, 1}), 1, 2,
                 [](Font& f) { f.position = VerticalPosition::Superscript; });
  std::string bytes = saved();
  std::string sst = test::part(bytes, "xl/sharedStrings.xml");
  EXPECT_NE(sst.find("<si><t>plain</t></si>"), std::string::npos) << sst;
  EXPECT_NE(sst.find("<vertAlign val=\"superscript\"/>"), std::string::npos);
  // One new item joins the three, giving 4 unique items.
  EXPECT_NE(sst.find("uniqueCount=\"4\""), std::string::npos) << sst;
  EXPECT_NE(sst.find("count=\"3\""), std::string::npos) << sst;  // one off item 2, one onto item 0
  std::string xml = test::part(bytes, "xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<c r=\"G1\" t=\"s\"><v>0</v></c>"), std::string::npos) << xml;
  // The item A1 now uses is number 3, the one appended.
  EXPECT_NE(xml.find("<c r=\"A1\" t=\"s\"><v>3</v></c>"), std::string::npos) << xml;
  // An existing item is reused rather than repeated.
  sheet->setValue({1, 3}, std::u16string(u"plain"));
  // Setting C1 to "plain" reuses item 0, so the number of items stays 4.
  EXPECT_EQ(test::occurrences(test::part(file->toBytes(), "xl/sharedStrings.xml"), "<si>"), 4u);

  WorkbookFile back = WorkbookFile::fromBytes(file->toBytes(), "b", u"b");
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
}

TEST_F(XlsxEditTest, NewRunsKeepTheColourOfTheRunTheyComeFrom) {
  // B1's second run is red Arial; making its last character subscript keeps it red.
  Cell& b1 = sheet->cell({1, 2});
  // Positions here count from zero, so 4 is the last of the five characters of "a b\rc".
  editCharacters(b1, 4, 1, [](Font& f) { f.position = VerticalPosition::Subscript; });
  std::string sst = test::part(saved(), "xl/sharedStrings.xml");
  // Splitting the red run gives two red runs, and the colour must be repeated on each.
  EXPECT_EQ(test::occurrences(sst, "<color rgb=\"FFFF0000\"/>"), 3u) << sst;
}

TEST_F(XlsxEditTest, ASharedFormatIsNeverChangedInPlace) {
  // B1 and A6 share cellXfs entry 1; centring A6 adds an entry and leaves 1 alone.
  std::string stylesBefore = test::part(original, "xl/styles.xml");
  sheet->setHorizontalAlignment({6, 1}, xlCenter);
  sheet->setHorizontalAlignment({1, 3}, xlRight);
  sheet->setHorizontalAlignment({2, 2}, xlRight);  // the same new format as C1: reused
  std::string bytes = saved();
  std::string styles = test::part(bytes, "xl/styles.xml");
  // Two new entries are added, 4 for right alignment and 5 for A6's centring, making 6.
  EXPECT_NE(styles.find("<cellXfs count=\"6\">"), std::string::npos) << styles;
  EXPECT_NE(
      styles.find(
          R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1"/>)"),
      std::string::npos);
  EXPECT_NE(
      styles.find(
          R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center"/></xf>)"),
      std::string::npos)
      << styles;
  std::string xml = test::part(bytes, "xl/worksheets/sheet1.xml");
  // C1 and B2 end up with the same format, so both use entry 4.
  EXPECT_NE(xml.find("<c r=\"C1\" s=\"4\">"), std::string::npos) << xml;
  // B2's attribute order from the file is kept.
  EXPECT_NE(xml.find("<c t=\"n\" r=\"B2\" s=\"4\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<c r=\"A6\" s=\"5\"/>"), std::string::npos) << xml;
  // B1 keeps entry 1, which its format shares with A6 before the edit.
  EXPECT_NE(xml.find("<c r=\"B1\" s=\"1\" t=\"s\">"), std::string::npos);
}

TEST_F(XlsxEditTest, FontsAndBordersAreAddedBesideTheOldOnes) {
  Font big = sheet->format({1, 1}).font;
  big.size = 20;
  sheet->setFont({1, 1}, big);
  sheet->setBorder({1, 1}, BorderIndex::Top, {xlDouble, xlThick, 10});
  std::string styles = test::part(saved(), "xl/styles.xml");
  // One new font joins the two already there.
  EXPECT_NE(styles.find("<fonts count=\"3\">"), std::string::npos);
  // The new font is the old one at another size, its theme colour and scheme kept.
  EXPECT_NE(
      styles.find(
          R"(<font><sz val="20"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)"),
      std::string::npos)
      << styles;
  // A colour index is written as an indexed colour, and the value written differs from the index
  // given.
  EXPECT_NE(styles.find(R"(<top style="double"><color indexed="17"/></top>)"), std::string::npos);
  WorkbookFile back = WorkbookFile::fromBytes(file->toBytes(), "b", u"b");
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
}

TEST_F(XlsxEditTest, OverwritingAFormulaDropsTheCalculationChain) {
  SampleBook sample = test::everyKindOfCell();
  sample.calcChain = R"(<calcChain xmlns="x"><c r="F1" i="1"/></calcChain>)";
  WorkbookFile withChain = WorkbookFile::fromBytes(test::build(sample), "chain.xlsx", u"c");
  // F1 held the formula the chain lists; replacing it with a number makes the chain out of date.
  withChain.workbook()->sheet(0)->setValue({1, 6}, 5.0);
  std::string bytes = withChain.toBytes();
  auto names = test::entryNames(bytes);
  // The chain is removed from the package, its relationship and its content type, all three.
  EXPECT_EQ(std::count(names.begin(), names.end(), "xl/calcChain.xml"), 0);
  EXPECT_EQ(test::part(bytes, "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
  EXPECT_EQ(test::part(bytes, "[Content_Types].xml").find("calcChain"), std::string::npos);
  EXPECT_NE(test::part(bytes, "xl/worksheets/sheet1.xml").find("<c r=\"F1\"><v>5</v></c>"),
            std::string::npos);
  // Loading must not throw, which shows the package still hangs together without the chain.
  WorkbookFile::fromBytes(bytes, "again", u"a");  // still a workbook
}

TEST(XlsxFormulas, TheDependentsOfASharedFormulaGetTheirOwnBeforeTheMasterGoes) {
  SampleBook sample;
  sample.sheets = {
      {"F",
       R"(<sheetData>)"
       R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*2</f><v>2</v></c></row>)"
       R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2"><f t="shared" si="0"/><v>4</v></c></row>)"
       R"(<row r="3"><c r="A3"><v>3</v></c><c r="B3"><f t="shared" si="0"/><v>6</v></c></row>)"
       R"(</sheetData>)"}};
  WorkbookFile file = WorkbookFile::fromBytes(test::build(sample), "shared.xlsx", u"s");
  // Overwriting B1 removes the master, so B2 and B3 must get their own formula text first.
  file.workbook()->sheet(0)->setValue({1, 2}, 0.0);
  std::string xml = test::part(file.toBytes(), "xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<c r=\"B1\"><v>0</v></c>"), std::string::npos) << xml;
  // The master's A1*2 moved down one row gives A2*2 for B2 and, by two rows, A3*2 for B3.
  EXPECT_NE(xml.find("<c r=\"B2\"><f>A2*2</f><v>4</v></c>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<c r=\"B3\"><f>A3*2</f><v>6</v></c>"), std::string::npos) << xml;
}

TEST_F(XlsxEditTest, RowHeightsAndColumnWidthsAreWrittenBack) {
  sheet->setRowHeight(1, 30.0);
  // Row 2 gets a fitted height, written without customHeight.
  autoFitRows(*sheet, Area::wholeRows(2, 2));  // a fitted height is no custom height
  sheet->setColumnWidth(3, 72.0);              // splits the B:C span
  sheet->setColumnWidth(10, 100.5);
  sheet->setColumnHidden(5, false);
  std::string xml = test::part(saved(), "xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<row r=\"1\" spans=\"1:6\" ht=\"30\" customHeight=\"1\">"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<row r=\"2\" ht=\"15\">"), std::string::npos) << xml;
  // Widths are written in characters: 56.25 pt is 75 px, and 75/7·256 = 2742.86, truncated to
  // 2742, over 256 gives 10.7109375. 72 pt gives 13.7109375 and 100.5 pt gives 19.140625 the same
  // way.
  EXPECT_NE(xml.find("<cols><col min=\"2\" max=\"2\" width=\"10.7109375\" customWidth=\"1\"/>"
                     "<col min=\"3\" max=\"3\" width=\"13.7109375\" customWidth=\"1\"/>"
                     "<col min=\"5\" max=\"5\" width=\"13.7109375\" customWidth=\"1\"/>"
                     "<col min=\"10\" max=\"10\" width=\"19.140625\" customWidth=\"1\"/></cols>"),
            std::string::npos)
      << xml;
  WorkbookFile back = WorkbookFile::fromBytes(file->toBytes(), "b", u"b");
  // Reading back the written character width recovers the exact point width.
  EXPECT_EQ(back.workbook()->sheet(0)->columnWidth(10), 100.5);
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
}

TEST_F(XlsxEditTest, NewCellsAndRowsGoInOrder) {
  // Each new cell must land inside the right row in column order, even where the original left out
  // positions.
  sheet->setValue({3, 2}, 5.0);   // row 3 was written without "r"
  sheet->setValue({4, 1}, 6.0);   // a new row between 3 and 5
  sheet->setValue({2, 5}, 7.0);   // after B2, which had no "r"
  sheet->setValue({10, 1}, 8.0);  // a new last row
  std::string xml = test::part(saved(), "xl/worksheets/sheet1.xml");
  pugi::xml_document doc;
  doc.load_string(xml.c_str());
  std::vector<std::string> refs;
  for (pugi::xml_node row : doc.document_element().child("sheetData").children("row"))
    for (pugi::xml_node c : row.children("c")) refs.emplace_back(c.attribute("r").value());
  EXPECT_EQ(refs,
            (std::vector<std::string>{"A1", "B1", "C1", "D1", "E1", "F1", "G1", "A2", "B2", "E2",
                                      "A3", "B3", "C3", "A4", "A5", "B5", "C5", "A6", "A10"}));
  // The dimension grows to cover the new row 10.
  EXPECT_NE(xml.find("<dimension ref=\"A1:G10\"/>"), std::string::npos) << xml;
  WorkbookFile back = WorkbookFile::fromBytes(file->toBytes(), "b", u"b");
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
}

TEST(XlsxEdit, ANewCellTakesTheStyleOfItsRow) {
  SampleBook sample;
  sample.styles = test::usualStyles();
  sample.sheets = {{"S", R"(<sheetData><row r="2" s="1" customFormat="1"/></sheetData>)"}};
  WorkbookFile file = WorkbookFile::fromBytes(test::build(sample), "rowstyle.xlsx", u"r");
  // C2 is new; its row has a custom format, so the cell takes style 1 from the row.
  file.workbook()->sheet(0)->setValue({2, 3}, 4.0);
  std::string bytes = file.toBytes();
  EXPECT_NE(test::part(bytes, "xl/worksheets/sheet1.xml").find("<c r=\"C2\" s=\"1\"><v>4</v></c>"),
            std::string::npos);
  // A second save with no edits gives the same bytes, so the style is not applied again.
  EXPECT_EQ(file.toBytes(), bytes);  // and it stays that way
}

TEST_F(XlsxEditTest, MergesSelectionNamesAndTheActiveSheet) {
  sheet->unmerge(Area{3, 2, 4, 4});
  sheet->merge(Area{8, 1, 9, 2});
  // No active cell is given, so the first cell of the area, A8, becomes active.
  sheet->select({Area{8, 1, 9, 2}});
  file->workbook()->sheet(1)->setName(u"Renamed & more");
  file->workbook()->activate(sheet);
  std::string bytes = saved();
  std::string xml = test::part(bytes, "xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<mergeCells count=\"1\"><mergeCell ref=\"A8:B9\"/></mergeCells>"),
            std::string::npos);
  // The selection keeps the pane it was read from.
  EXPECT_NE(xml.find("<selection pane=\"bottomRight\" activeCell=\"A8\" sqref=\"A8:B9\"/>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<sheetView workbookViewId=\"0\" tabSelected=\"1\">"), std::string::npos);
  std::string workbook = test::part(bytes, "xl/workbook.xml");
  EXPECT_NE(workbook.find("<workbookView activeTab=\"0\"/>"), std::string::npos);
  // The ampersand in the new sheet name is escaped in the XML.
  EXPECT_NE(workbook.find("name=\"Renamed &amp; more\""), std::string::npos);
  WorkbookFile back = WorkbookFile::fromBytes(bytes, "b", u"b");
  // activeTab 0 now points at Data.
  EXPECT_EQ(back.workbook()->activeSheet()->name(), u"Data");
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
  expectSameSheet(*file->workbook()->sheet(1), *back.workbook()->sheet(1));
}

TEST_F(XlsxEditTest, ASheetAddedToALoadedWorkbookGetsAPartOfItsOwn) {
  auto added = file->workbook()->addSheet(u"Added");
  added->setValue({1, 1}, std::u16string(u"new"));
  std::string bytes = saved();
  // The two existing sheets use sheet1 and sheet2, so the new one gets the next free name.
  EXPECT_NE(test::part(bytes, "[Content_Types].xml").find("/xl/worksheets/sheet3.xml"),
            std::string::npos);
  WorkbookFile back = WorkbookFile::fromBytes(bytes, "b", u"b");
  ASSERT_EQ(back.workbook()->sheetCount(), 3u);
  expectSameSheet(*added, *back.workbook()->sheet(2));
}

TEST_F(XlsxEditTest, ClearedCellsLeaveThePart) {
  sheet->clear(Area{1, 1, 1, 2}, true);   // A1 and B1 entirely
  // C1 keeps its format but loses its value; a blank cell with the default format need not be
  // written.
  sheet->clear(Area{1, 3, 1, 3}, false);  // C1's value only: a blank cell the file need not list
  std::string xml = test::part(saved(), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(xml.find("r=\"A1\""), std::string::npos);
  EXPECT_EQ(xml.find("r=\"B1\""), std::string::npos);
  // Row 1 keeps its spans attribute, and D1 is now its first cell.
  EXPECT_NE(xml.find("<row r=\"1\" spans=\"1:6\"><c r=\"D1\""), std::string::npos) << xml;
  WorkbookFile back = WorkbookFile::fromBytes(file->toBytes(), "b", u"b");
  expectSameSheet(*sheet, *back.workbook()->sheet(0));
}

}  // namespace
}  // namespace gw::sheet::xlsx
