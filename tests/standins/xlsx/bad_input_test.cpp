/*
 * Tests that the xlsx reader turns damaged, foreign, hostile or oversized packages into XlsxError
 * rather than a crash, a hang or unbounded memory. The helpers start from test::SampleBook, with
 * the usual styles, one shared string 'only' and one sheet 'S', and build it with test::build.
 * Parts are dropped or replaced by rebuilding a package entry by entry with test::zipOf. Each case
 * feeds WorkbookFile::fromBytes, or Package with readWorkbook, and checks the error against a
 * fragment of the expected message. Lowered PackageLimits let small inputs exceed the caps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "standins/sheet/xlsx/package.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/sheet/xlsx/workbook_reader.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

using test::SampleBook;

// One sheet 'S' with the given worksheet body, the usual styles, and the single shared string
// 'only' at index 0.
SampleBook withSheet(const std::string& body) {
  SampleBook book;
  book.styles = test::usualStyles();
  book.sharedStrings = {"<t>only</t>"};
  book.sheets = {{"S", body}};
  return book;
}

// Places one cell in row 1 of that book and returns the built package bytes.
std::string withCell(const std::string& cell) {
  return test::build(withSheet("<sheetData><row r=\"1\">" + cell + "</row></sheetData>"));
}

struct BadCase {
  const char* what;
  // Built only when the loop calls it, so each case's package is made just before it is opened.
  std::function<std::string()> bytes;
  const char* message;  // what the error says, after the file's name
};

// A package whose part `name` has `contents` instead.
std::string replacing(const std::string& name, const std::string& contents) {
  // Starts from a package with an empty sheet and copies every entry across in its order, swapping
  // in contents for the entry named.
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
         // Cutting the bytes in half loses the zip's central directory, which sits at the end of
         // the file.
         return b.substr(0, b.size() / 2);
       },
       "zip package"},
      {"a zip of something else",
       [] {
         // A well-formed zip with content types but a Word body in place of any workbook part.
         return test::zipOf(
             {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}});
       },
       "no workbook part"},
      {"a package without content types",
       [] {
         // Copies every entry except [Content_Types].xml.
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
         // max 2000000000 lies far beyond column 16384 (XFD). The message quotes both ends as the
         // file wrote them.
         return test::build(
             withSheet("<cols><col min=\"1\" max=\"2000000000\" width=\"9\"/></cols><sheetData/>"));
       },
       "column span '1'..'2000000000' lies outside 1..16384"},
      {"a merge beyond the sheet",
       [] {
         // XFE is one column past XFD, the last of 16384.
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
         // The added xf becomes cell format 2 in the message. It names font 7 while the sheet
         // lists 2 fonts.
         book.styles =
             test::usualStyles("<xf numFmtId=\"0\" fontId=\"7\" fillId=\"0\" borderId=\"0\"/>");
         return test::build(book);
       },
       "xl/styles.xml: cell format 2 has fontId '7', but there are 2"},
      {"two sheets of one name",
       [] {
         SampleBook book = withSheet("<sheetData/>");
         // 's' differs from 'S' only in case, and the refusal shows that sheet names are compared
         // without regard to case.
         book.sheets.push_back({"s", "<sheetData/>"});
         return test::build(book);
       },
       "xl/workbook.xml: A sheet cannot be named 's'"},
      {"a sheet whose part is missing",
       [] {
         // Drops the worksheet part while the workbook and its relationships still name it.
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
         // A stored entry keeps the XML as plain bytes, so the digits can be found in the raw
         // package and changed.
         book.stored = true;
         std::string bytes = test::build(book);
         bytes[bytes.find("12345")] = '9';  // the checksum no longer matches
         return bytes;
       },
       "xl/worksheets/sheet1.xml: damaged part"},
  };
  for (const BadCase& c : cases) {
    try {
      // Each package is built here by calling the case's lambda.
      WorkbookFile::fromBytes(c.bytes(), "bad.xlsx", u"bad.xlsx");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const XlsxError& e) {
      std::string message = e.what();
      // rfind with position 0 matches only at the start, so the message must begin with the file's
      // name.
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
  // Counts of four billion are stated but not used for sizing.
  book.sharedStringCounts = "count=\"4000000000\" uniqueCount=\"4000000000\"";
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "counts.xlsx", u"c");
  EXPECT_EQ(file.workbook()->sheet(0)->value({1, 1}), CellValue(std::u16string(u"only")));
  // A single stored cell shows that neither the dimension nor the spans created cells.
  EXPECT_EQ(file.workbook()->sheet(0)->storedCellCount(), 1u);
}

// The entries of a package with those of `changed` replaced.
std::string withParts(const std::string& bytes, const std::map<std::string, std::string>& changed) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& n : test::entryNames(bytes))
    entries.emplace_back(n, changed.count(n) ? changed.at(n) : test::part(bytes, n));
  return test::zipOf(entries);
}

// A worksheet padded with `bytes` of blanks, which deflate packs into almost nothing.
std::string paddedSheet(std::size_t bytes) {
  return "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>" +
         std::string(bytes, ' ');
}

TEST(XlsxBadInput, WhatAPackageInflatesToIsCappedForThePackageAsAWhole) {
  // 1 << 20 is the 1 MiB cap per part. 3 << 19 is 1572864 bytes, the 1536 KiB total that the
  // message quotes.
  const PackageLimits limits{1 << 20, 3 << 19};  // 1 MiB a part, 1.5 MiB in all
  auto open = [&](const SampleBook& book) {
    return WorkbookFile::fromBytes(test::build(book), "bomb.xlsx", u"b", limits);
  };
  // 700 << 10 is 700 KiB of blanks per sheet, so two sheets inflate to about 1.4 MiB.
  SampleBook book = withSheet(paddedSheet(700 << 10));
  book.sheets.push_back({"T", paddedSheet(700 << 10)});
  EXPECT_NO_THROW(open(book));  // 1.4 MiB in all
  // A third sheet raises the total to about 2.1 MiB, over the 1536 KiB total, while each part
  // stays under 1 MiB. The error names the part whose inflation crossed the total.
  book.sheets.push_back({"U", paddedSheet(700 << 10)});
  try {
    open(book);
    ADD_FAILURE() << "three sheets of 700 KiB opened";
  } catch (const XlsxError& e) {
    EXPECT_EQ(std::string(e.what()),
              "bomb.xlsx: xl/worksheets/sheet3.xml: the parts of the package inflate to more than "
              "1536 KiB in all");
  }
  // 1100 KiB in one part exceeds the per-part cap before the total is reached.
  SampleBook large = withSheet(paddedSheet(1100 << 10));
  EXPECT_THROW(
      {
        try {
          open(large);
        } catch (const XlsxError& e) {
          EXPECT_NE(std::string(e.what()).find("the part inflates to more than 1 MiB"),
                    std::string::npos)
              << e.what();
          // Rethrows once the message is checked, so EXPECT_THROW still sees an XlsxError.
          throw;
        }
      },
      XlsxError);
}

TEST(XlsxBadInput, TreesAndCopiesThatWouldOutgrowTheFileAreRefused) {
  struct Case {
    const char* what;
    SampleBook book;
    PackageLimits limits;
    const char* message;
  };
  // Tags pack into almost nothing, yet each becomes a node of the part's tree.
  std::string rows;
  // 2000 row tags against a cap of 1000 set below.
  for (int i = 0; i < 2000; ++i) rows += "<row/>";
  // One long shared string named by many cells: each cell holds a copy.
  SampleBook copies = withSheet("");
  // 20 cells each copy a 100 KiB string, giving about 2 MiB of cell text. That is twice the 1 MiB
  // cellTextBytes cap, while the package itself stays small.
  copies.sharedStrings = {"<t>" + std::string(100 << 10, 'a') + "</t>"};
  std::string cells;
  for (int r = 1; r <= 20; ++r)
    cells += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
  copies.sheets = {{"S", "<sheetData>" + cells + "</sheetData>"}};
  const Case cases[] = {
      {"tags",
       withSheet("<sheetData>" + rows + "</sheetData>"),
       {.tags = 1000},
       "xl/worksheets/sheet1.xml: the parts of the package hold more than 1000 XML tags in all"},
      {"copies",
       copies,
       {.cellTextBytes = 1 << 20},
       "xl/worksheets/sheet1.xml: the cells' texts take more than 1 MiB in all"},
  };
  for (const Case& c : cases) {
    try {
      WorkbookFile::fromBytes(test::build(c.book), "bad.xlsx", u"b", c.limits);
      ADD_FAILURE() << c.what << ": opened";
    } catch (const XlsxError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Within the limits the same workbooks open.
  EXPECT_NO_THROW(WorkbookFile::fromBytes(test::build(copies), "ok.xlsx", u"b"));
}

TEST(XlsxBadInput, APartNamedByTwoSheetsIsRefusedBeforeItIsInflatedTwice) {
  SampleBook book = withSheet(paddedSheet(10));
  book.sheets.push_back({"T", "<sheetData/>"});
  const std::string bytes = test::build(book);
  std::string rels = test::part(bytes, "xl/_rels/workbook.xml.rels");
  // 21 is the length of 'worksheets/sheet2.xml'. After the swap, both sheets' relationships point
  // at sheet1.xml.
  rels.replace(rels.find("worksheets/sheet2.xml"), 21, "worksheets/sheet1.xml");
  try {
    WorkbookFile::fromBytes(withParts(bytes, {{"xl/_rels/workbook.xml.rels", rels}}), "bad.xlsx",
                            u"b");
    ADD_FAILURE() << "opened";
  } catch (const XlsxError& e) {
    EXPECT_EQ(std::string(e.what()),
              "bad.xlsx: xl/workbook.xml: the sheets 'S' and 'T' name the same part "
              "'xl/worksheets/sheet1.xml'");
  }
}

TEST(XlsxBadInput, PartsTheWorkbookDoesNotNeedAreNeverInflated) {
  SampleBook book = withSheet(paddedSheet(10));
  book.extraParts["customXml/item1.xml"] = "<big>" + std::string(8 << 20, ' ') + "</big>";
  book.extraParts["xl/media/image1.png"] = std::string(8 << 20, '\0');
  // A Package is built directly so inflatedBytes can be read afterwards. Either 8 MiB extra part
  // would exceed the 1 MiB cap if it were inflated.
  Package package(test::build(book), "extra.xlsx", PackageLimits{1 << 20, 1 << 20});
  readWorkbook(package, u"e");
  // Under 64 KiB inflated shows that neither 8 MiB part was touched.
  EXPECT_LT(package.inflatedBytes(), 64u << 10);
}

TEST(XlsxBadInput, DeeplyNestedXmlNeitherCrashesNorHangs) {
  std::string deep;
  // 200000 nested elements, placed both after sheetData and inside a font.
  for (int i = 0; i < 200000; ++i) deep += "<x>";
  for (int i = 0; i < 200000; ++i) deep += "</x>";
  SampleBook book = withSheet("<sheetData/>" + deep);
  book.styles = test::usualStyles("", "<font>" + deep + "</font>");
  WorkbookFile file = WorkbookFile::fromBytes(test::build(book), "deep.xlsx", u"d");
  // The book is also edited, saved and read again, so writing must cope with the deep nesting as
  // well.
  file.workbook()->sheet(0)->setFont({1, 1}, Font{.bold = true});
  WorkbookFile again = WorkbookFile::fromBytes(file.toBytes(), "deep.xlsx", u"d");
  EXPECT_TRUE(again.workbook()->sheet(0)->format({1, 1}).font.bold);
}

TEST(XlsxBadInput, MangledPartsGiveAnErrorOrAWorkbookNeverACrash) {
  SampleBook sample = test::everyKindOfCell();
  // Adds a calcChain part so that it too can be picked for mangling.
  sample.calcChain = "<calcChain><c r=\"F1\" i=\"1\"/></calcChain>";
  const std::string bytes = test::build(sample);
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& n : test::entryNames(bytes))
    entries.emplace_back(n, test::part(bytes, n));
  // Fragments that break tags, quotes, numbers, cell references, entities and escapes.
  const std::string pieces[] = {"<",    ">",       "\"",   "/",   "0",   "9",           "A",
                                "XFE",  ":",       " ",    "&",   "_x",  "99999999999", "-1",
                                "r=\"", "t=\"s\"", "</c>", "<c>", "\x01"};
  // A fixed seed makes the 400 rounds identical on every run.
  std::mt19937 random(20160413);
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    auto mangled = entries;
    // Mangles one randomly chosen part per round, working on a fresh copy of the entries.
    std::string& victim = mangled[random() % mangled.size()].second;
    for (int k = 0; k < 3 && !victim.empty(); ++k) {
      std::size_t at = random() % victim.size();
      const std::string& piece = pieces[random() % std::size(pieces)];
      // Replaces 0 to 3 characters at a random position with the piece. A count of 0 inserts
      // without removing anything.
      victim.replace(at, random() % 4, piece);
    }
    try {
      WorkbookFile file = WorkbookFile::fromBytes(test::zipOf(mangled), "mangled.xlsx", u"m");
      ++loaded;
      Worksheet& first = *file.workbook()->sheet(0);
      // The edits touch a value, an alignment, a row height and a column width, so saving must
      // write each kind of setting.
      first.setValue({1, 6}, 1.0);
      first.setHorizontalAlignment({1, 2}, xlRight);
      first.setRowHeight(2, 30.0);
      first.setColumnWidth(3, 60.0);
      // The saved bytes must read again or give an XlsxError, which the catch below accepts.
      WorkbookFile::fromBytes(file.toBytes(), "again.xlsx", u"a");
    } catch (const XlsxError&) {
      // A clear error is a fine answer.
    }
  }
  EXPECT_GT(loaded, 0);  // some manglings leave a readable workbook, which must save too
}

}  // namespace
}  // namespace gw::sheet::xlsx
