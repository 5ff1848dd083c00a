#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "standins/sheet/xlsx/workbook_file.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

using test::SampleBook;

SampleBook withSheet(const std::string& body) {
  SampleBook book;
  book.styles = test::usualStyles();
  book.sharedStrings = {"<t>only</t>"};
  book.sheets = {{"S", body}};
  return book;
}

std::string withCell(const std::string& cell) {
  return test::build(withSheet("<sheetData><row r=\"1\">" + cell + "</row></sheetData>"));
}

struct BadCase {
  const char* what;
  std::function<std::string()> bytes;
  const char* message;  // what the error says, after the file's name
};

// A package whose part `name` has `contents` instead.
std::string replacing(const std::string& name, const std::string& contents) {
  std::string bytes = test::build(withSheet("<sheetData/>"));
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& n : test::entryNames(bytes))
    entries.emplace_back(n, n == name ? contents : test::part(bytes, n));
  return test::zipOf(entries);
}

TEST(XlsxBadInput, DamagedOrForeignFilesGiveAClearError) {
  const BadCase cases[] = {
      {"an empty file", [] { return std::string(); }, "not a workbook file: the file is empty"},
      {"a text file", [] { return std::string("hello, this is no workbook\n"); }, "no zip package"},
      {"a PDF", [] { return std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"); },
       "no zip package"},
      {"half a package",
       [] {
         std::string b = test::build(withSheet("<sheetData/>"));
         return b.substr(0, b.size() / 2);
       },
       "zip package"},
      {"a zip of something else",
       [] {
         return test::zipOf(
             {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}});
       },
       "no workbook part"},
      {"a package without content types",
       [] {
         std::string bytes = test::build(withSheet("<sheetData/>"));
         std::vector<std::pair<std::string, std::string>> entries;
         for (const std::string& n : test::entryNames(bytes))
           if (n != "[Content_Types].xml") entries.emplace_back(n, test::part(bytes, n));
         return test::zipOf(entries);
       },
       "no [Content_Types].xml"},
      {"malformed workbook XML", [] { return replacing("xl/workbook.xml", "<workbook><sheets>"); },
       "xl/workbook.xml: malformed XML at byte"},
      {"a worksheet that is something else",
       [] { return replacing("xl/worksheets/sheet1.xml", "<html/>"); },
       "xl/worksheets/sheet1.xml: the root element is 'html', not 'worksheet'"},
      {"malformed shared strings",
       [] { return replacing("xl/sharedStrings.xml", "<sst><si><t>a</si></sst>"); },
       "xl/sharedStrings.xml: malformed XML"},
      {"a cell beyond column XFD", [] { return withCell("<c r=\"XFE1\"><v>1</v></c>"); },
       "xl/worksheets/sheet1.xml: the cell reference 'XFE1' lies beyond XFD1048576"},
      {"a cell beyond row 1048576", [] { return withCell("<c r=\"A1048577\"><v>1</v></c>"); },
       "'A1048577' lies beyond XFD1048576"},
      {"a malformed cell reference", [] { return withCell("<c r=\"1A\"><v>1</v></c>"); },
       "the cell reference '1A' is malformed"},
      {"a row beyond the sheet",
       [] { return test::build(withSheet("<sheetData><row r=\"1048577\"/></sheetData>")); },
       "row '1048577' lies outside 1..1048576"},
      {"a style the style sheet lacks", [] { return withCell("<c r=\"A1\" s=\"99\"/>"); },
       "cell A1 has style '99', but the style sheet has 2"},
      {"a shared string the table lacks",
       [] { return withCell("<c r=\"A1\" t=\"s\"><v>1</v></c>"); }, "1 shared strings"},
      {"a huge shared string index",
       [] { return withCell("<c r=\"A1\" t=\"s\"><v>99999999999999</v></c>"); }, "shared strings"},
      {"a number that is none", [] { return withCell("<c r=\"B1\"><v>1,5</v></c>"); },
       "cell B1: the number is not one: '1,5'"},
      {"a boolean that is none", [] { return withCell("<c r=\"A1\" t=\"b\"><v>2</v></c>"); },
       "no boolean"},
      {"a date that is none", [] { return withCell("<c r=\"A1\" t=\"d\"><v>yesterday</v></c>"); },
       "no date"},
      {"an unknown cell type", [] { return withCell("<c r=\"A1\" t=\"x\"><v>1</v></c>"); },
       "unknown type 'x'"},
      {"a column span past the last column",
       [] {
         return test::build(
             withSheet("<cols><col min=\"1\" max=\"2000000000\" width=\"9\"/></cols><sheetData/>"));
       },
       "column span '1'..'2000000000' lies outside 1..16384"},
      {"a merge beyond the sheet",
       [] {
         return test::build(withSheet(
             "<sheetData/><mergeCells count=\"1\"><mergeCell ref=\"A1:XFE2\"/></mergeCells>"));
       },
       "merged area: the cell reference 'A1:XFE2' lies beyond XFD1048576"},
      {"a selection beyond the sheet",
       [] {
         return test::build(
             withSheet("<sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"A1\" "
                       "sqref=\"A1:B1048577\"/></sheetView></sheetViews><sheetData/>"));
       },
       "selection: the cell reference 'A1:B1048577' lies beyond"},
      {"a font the style sheet lacks",
       [] {
         SampleBook book = withSheet("<sheetData/>");
         book.styles =
             test::usualStyles("<xf numFmtId=\"0\" fontId=\"7\" fillId=\"0\" borderId=\"0\"/>");
         return test::build(book);
       },
       "xl/styles.xml: cell format 2 has fontId '7', but there are 2"},
      {"two sheets of one name",
       [] {
         SampleBook book = withSheet("<sheetData/>");
         book.sheets.push_back({"s", "<sheetData/>"});
         return test::build(book);
       },
       "xl/workbook.xml: A sheet cannot be named 's'"},
      {"a sheet whose part is missing",
       [] {
         std::string bytes = test::build(withSheet("<sheetData/>"));
         std::vector<std::pair<std::string, std::string>> entries;
         for (const std::string& n : test::entryNames(bytes))
           if (n != "xl/worksheets/sheet1.xml") entries.emplace_back(n, test::part(bytes, n));
         return test::zipOf(entries);
       },
       "the sheet 'S' names the missing part 'xl/worksheets/sheet1.xml'"},
      {"a part whose bytes were damaged",
       [] {
         SampleBook book =
             withSheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>12345</v></c></row></sheetData>");
         book.stored = true;
         std::string bytes = test::build(book);
         bytes[bytes.find("12345")] = '9';  // the checksum no longer matches
         return bytes;
       },
       "xl/worksheets/sheet1.xml: damaged part"},
  };
  for (const BadCase& c : cases) {
    try {
      WorkbookFile::fromBytes(c.bytes(), "bad.xlsx", u"bad.xlsx");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const XlsxError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("bad.xlsx: ", 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(XlsxBadInput, CountsInTheFileAreNotTrusted) {
  // A table claiming four billion strings, a sheet claiming a vast used range: read as what
  // they hold.
  SampleBook book = withSheet(
      "<dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"1\" spans=\"1:16384\">"
      "<c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>");
  book.sharedStringCounts = "count=\"4000000000\" uniqueCount=\"4000000000\"";
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "counts.xlsx", u"c");
  EXPECT_EQ(file.workbook()->sheet(0)->value({1, 1}), CellValue(std::u16string(u"only")));
  EXPECT_EQ(file.workbook()->sheet(0)->storedCellCount(), 1u);
}

TEST(XlsxBadInput, DeeplyNestedXmlNeitherCrashesNorHangs) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<x>";
  for (int i = 0; i < 200000; ++i) deep += "</x>";
  SampleBook book = withSheet("<sheetData/>" + deep);
  book.styles = test::usualStyles("", "<font>" + deep + "</font>");
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "deep.xlsx", u"d");
  file.workbook()->sheet(0)->setFont({1, 1}, Font{.bold = true});
  WorkbookFile again = WorkbookFile::fromBytes(file.toBytes(), "deep.xlsx", u"d");
  EXPECT_TRUE(again.workbook()->sheet(0)->format({1, 1}).font.bold);
}

TEST(XlsxBadInput, MangledPartsGiveAnErrorOrAWorkbookNeverACrash) {
  SampleBook sample = test::everyKindOfCell();
  sample.calcChain = "<calcChain><c r=\"F1\" i=\"1\"/></calcChain>";
  const std::string bytes = test::build(sample);
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& n : test::entryNames(bytes))
    entries.emplace_back(n, test::part(bytes, n));
  const std::string pieces[] = {"<",    ">",       "\"",   "/",   "0",   "9",           "A",
                                "XFE",  ":",       " ",    "&",   "_x",  "99999999999", "-1",
                                "r=\"", "t=\"s\"", "</c>", "<c>", "\x01"};
  std::mt19937 random(20160413);
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    auto mangled = entries;
    std::string& victim = mangled[random() % mangled.size()].second;
    for (int k = 0; k < 3 && !victim.empty(); ++k) {
      std::size_t at = random() % victim.size();
      const std::string& piece = pieces[random() % std::size(pieces)];
      victim.replace(at, random() % 4, piece);
    }
    try {
      WorkbookFile file = WorkbookFile::fromBytes(test::zipOf(mangled), "mangled.xlsx", u"m");
      ++loaded;
      Worksheet& first = *file.workbook()->sheet(0);
      first.setValue({1, 6}, 1.0);
      first.setHorizontalAlignment({1, 2}, kAlignRight);
      first.setRowHeight(2, 30.0);
      first.setColumnWidth(3, 60.0);
      WorkbookFile::fromBytes(file.toBytes(), "again.xlsx", u"a");
    } catch (const XlsxError&) {
      // A clear error is a fine answer.
    }
  }
  EXPECT_GT(loaded, 0);  // some manglings leave a readable workbook, which must save too
}

}  // namespace
}  // namespace gw::sheet::xlsx
