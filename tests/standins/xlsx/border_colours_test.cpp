// Border colours of a workbook as automation reads and writes them (Color with red in the low
// byte, and ColorIndex), for each way a file states a colour, and what saving keeps of the
// file's own statements.
#include <gtest/gtest.h>

#include <string>

#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

// B2 framed by a line of each kind of colour: RGB on the left, the first accent (4472C4 in the
// default theme) lightened 40 % on top, legacy indexed 53 (palette entry 46, FF6600) on the
// right, automatic at the bottom.
constexpr char kTheme40[] = R"(<color theme="4" tint="0.39997558519241921"/>)";
const std::string kFramedB2 =
    std::string(R"(<border><left style="thin"><color rgb="FF4472C4"/></left>)") +
    R"(<right style="thin"><color indexed="53"/></right><top style="thin">)" + kTheme40 +
    R"(</top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>)";

std::string framedBook(const std::string& palette = "") {
  test::SampleBook book;
  book.sheets = {{"S", R"(<sheetData><row r="2"><c r="B2" s="2"/></row></sheetData>)"}};
  book.styles = test::usualStyles(
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="2" xfId="0" applyBorder="1"/>)", "",
      kFramedB2);
  if (!palette.empty()) {
    const std::size_t end = book.styles.rfind("</styleSheet>");
    book.styles.insert(end, "<colors><indexedColors>" + palette + "</indexedColors></colors>");
  }
  return test::build(book);
}

struct Opened {
  std::shared_ptr<Application> app = Application::create();
  WorkbookFile file;
  Variant b2;
  explicit Opened(std::string bytes)
      : file(WorkbookFile::fromBytes(std::move(bytes), "colours.xlsx", u"colours.xlsx")) {
    file.addTo(*app);
    b2 = app->asVariant().get("ActiveWorkbook").get("Worksheets", {1}).get("Range", {"B2"});
  }
  Variant border(int index) const { return b2.get("Borders", {index}); }
  std::int32_t color(int index) const { return border(index).get("Color").toInt32(); }
  std::int32_t colorIndex(int index) const { return border(index).get("ColorIndex").toInt32(); }
};

TEST(XlsxBorderColours, ColorIsTheColourTheFileStatesAndColorIndexItsNearestEntry) {
  Opened book(framedBook());
  struct Case {
    const char* form;
    int index;
    std::int32_t color;
    std::int32_t colorIndex;
  } cases[] = {
      {"rgb", 7, 0xC47244, 47},
      {"theme with tint (8FAADC)", 8, 0xDCAA8F, 17},
      {"indexed", 10, 0x0066FF, 46},
      {"automatic", 9, 0x000000, xlColorIndexAutomatic},
      {"no line", 5, 0x000000, xlColorIndexNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(book.color(c.index), c.color) << c.form;
    EXPECT_EQ(book.colorIndex(c.index), c.colorIndex) << c.form;
  }
}

TEST(XlsxBorderColours, AWorkbooksOwnPaletteGivesItsIndexedColours) {
  // Entries 0..52 as the file lists them (black), 53 a green: ColorIndex 46 stays 46.
  std::string palette;
  for (int i = 0; i < 53; ++i) palette += R"(<rgbColor rgb="FF000000"/>)";
  palette += R"(<rgbColor rgb="FF00B050"/>)";
  Opened book(framedBook(palette));
  EXPECT_EQ(book.color(10), 0x50B000);
  EXPECT_EQ(book.colorIndex(10), 46);
}

TEST(XlsxBorderColours, ColourSetThroughAutomationIsSavedAndUnchangedStatementsStay) {
  Opened book(framedBook());
  book.border(9).put("Color", Variant(std::int32_t{0x563412}));  // RGB 123456
  EXPECT_EQ(book.colorIndex(9), 49) << "the nearest entry, 003366";
  book.border(8).put("LineStyle", Variant(std::int32_t{xlDash}));
  book.border(7).put("ColorIndex", Variant(std::int32_t{3}));
  EXPECT_EQ(book.color(7), 0x0000FF);

  const std::string bytes = book.file.toBytes();
  const std::string styles = test::part(bytes, "xl/styles.xml");
  EXPECT_NE(styles.find(R"(<bottom style="thin"><color rgb="FF123456"/></bottom>)"),
            std::string::npos)
      << styles;
  EXPECT_NE(styles.find(std::string(R"(<top style="dashed">)") + kTheme40 + "</top>"),
            std::string::npos)
      << "a line of another style keeps the theme colour it had";
  EXPECT_NE(styles.find(R"(<left style="thin"><color indexed="10"/></left>)"), std::string::npos);
  EXPECT_NE(styles.find(R"(<right style="thin"><color indexed="53"/></right>)"), std::string::npos);

  Opened again(bytes);
  for (int index = 7; index <= 10; ++index) {
    EXPECT_EQ(again.color(index), book.color(index)) << index;
    EXPECT_EQ(again.colorIndex(index), book.colorIndex(index)) << index;
  }
}

}  // namespace
}  // namespace gw::sheet::xlsx
