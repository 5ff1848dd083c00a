// A plain table drawn by Excel→ACAD and read back by ACAD→Excel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excel2cad/excel_to_cad.h"
#include "platform/text.h"
#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

using RoundTrip = CadToExcelRun;

TEST_F(RoundTrip, PlainTableComesBackWithTheSameTextsInTheSameCells) {
  const std::vector<std::vector<std::u16string>> table{
      {u"Item", u"Qty", u"Note"}, {u"bolt", u"12", u"中文"}, {u"nut", u"7.5", u"a\\b{c}"}};
  // The table at B2:D4, drawn into the rectangle (0, 90)-(240, 0).
  sheet->setColumnWidths(2, 4, 80.0);
  // Three columns of 80 and three rows of 30 make the 240 by 90 rectangle that pickWindow names
  // next.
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
  // EditCs and EditRs give the start column and row of the read-back. Column 6 is F, so table cell
  // (r, c) is expected at sheet row r + 10 and column c + 6.
  port.texts["EditRs"] = "10";
  // The read-back window reaches one unit past the drawn rectangle on every side.
  pickWindow(-1, 91, 241, -1);
  run();
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      EXPECT_EQ(cell(static_cast<std::int32_t>(r) + 10, static_cast<std::int32_t>(c) + 6),
                table[r][c])
          << "row " << r << " column " << c;
  // The source table and the read-back copy fill 9 cells each, so 18 filled cells means nothing
  // else was written.
  EXPECT_EQ(filledCells().size(), 2 * 9u);
}

// What a cell's rich text looks like: "text" for a plain piece, "^text", "_text" and "~text"
// for superscript, subscript and underlined pieces.
std::vector<std::string> looks(const std::vector<sheet::RichTextPiece>& pieces) {
  std::vector<std::string> out;
  for (const sheet::RichTextPiece& piece : pieces) {
    std::string mark;
    if (piece.font.position == sheet::VerticalPosition::Superscript) mark += "^";
    if (piece.font.position == sheet::VerticalPosition::Subscript) mark += "_";
    // Marks combine, so an underlined superscript piece reads "^~text".
    if (piece.font.underline != xlUnderlineStyleNone) mark += "~";
    out.push_back(mark + utf16ToUtf8(piece.text));
  }
  return out;
}

// Builds one rich-text piece, by default with a value-initialized position and no underline.
sheet::RichTextPiece piece(std::u16string text, sheet::VerticalPosition position = {},
                           int underline = xlUnderlineStyleNone) {
  sheet::RichTextPiece p;
  p.text = std::move(text);
  p.font.position = position;
  p.font.underline = underline;
  return p;
}

// Five cells holding superscript, subscript, underlined and non-ASCII pieces go to B2:B6 and are
// read back at D10:D14. Because looks compares each piece's marks and text, both the run
// boundaries and every character must survive the trip.
TEST_F(RoundTrip, RunsAndEveryCharacterComeBack) {
  using VP = sheet::VerticalPosition;
  const std::vector<std::vector<sheet::RichTextPiece>> cells{
      {piece(u"10 m"), piece(u"2", VP::Superscript)},
      {piece(u"H"), piece(u"2", VP::Subscript), piece(u"O")},
      {piece(u"Note: "), piece(u"check", VP::Baseline, xlUnderlineStyleSingle)},
      {piece(u"Ø12@150 ½ ¥5")},
      {piece(u"façade 한국어 As (mm"), piece(u"2", VP::Superscript), piece(u")")}};
  sheet->setColumnWidths(2, 2, 160.0);
  sheet->setRowHeights(2, 6, 30.0);
  for (std::size_t r = 0; r < cells.size(); ++r)
    sheet->setRichText({static_cast<std::int32_t>(r) + 2, 2}, cells[r]);
  sheet->select({sheet::Area{2, 2, 6, 2}});
  // One 160-wide column and five 30-high rows give the 160 by 150 rectangle.
  pickWindow(0, 150, 160, 0);
  excel2cad::RunExcelToCad(state, port);

  port.texts["EditCs"] = "4";
  port.texts["EditRs"] = "10";
  pickWindow(-1, 151, 161, -1);
  run();
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const std::int32_t row = static_cast<std::int32_t>(r) + 10;
    EXPECT_EQ(looks(sheet->richText({row, 4})), looks(cells[r])) << "row " << row;
  }
}

}  // namespace
}  // namespace gw::cad2excel::testing
