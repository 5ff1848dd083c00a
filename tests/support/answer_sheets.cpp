#include "tests/support/answer_sheets.h"

#include "platform/excel_constants.h"

namespace gw::testing {

namespace {

using sheet::Border;
using sheet::BorderIndex;
using sheet::CellRef;
using sheet::Font;
using sheet::RichTextPiece;
using sheet::VerticalPosition;
using sheet::Worksheet;

constexpr BorderIndex kSides[] = {BorderIndex::Left, BorderIndex::Top, BorderIndex::Bottom,
                                  BorderIndex::Right};

Font sized(const Font& base, double size) {
  Font f = base;
  f.size = size;
  return f;
}

Font placed(const Font& base, VerticalPosition position) {
  Font f = base;
  f.position = position;
  return f;
}

Font underlined(const Font& base, int underline) {
  Font f = base;
  f.underline = underline;
  return f;
}

void fillValues(Worksheet& ws, const CellBox& box) {
  for (int row = box.top; row <= box.bottom; ++row)
    for (int column = box.left; column <= box.right; ++column)
      ws.setValue({row, column}, double(row * 10 + column));
}

// Alignment, wrapping, cell fonts, formulas and merged areas, each uniform along some rows or
// columns of the table and mixed along others.
AnswerSheet formats(sheet::Workbook& book) {
  AnswerSheet made{u"Formats", {2, 2, 6, 5}, {}, {}};
  Worksheet& ws = *book.addSheet(made.name);
  fillValues(ws, made.table);
  for (int column = 2; column <= 5; ++column) {
    ws.setHorizontalAlignment({2, column}, xlCenter);  // row 2 centred
    ws.setVerticalAlignment({3, column}, xlTop);       // row 3 at the top
    ws.setWrapText({column == 5 ? 5 : 2, column}, true);
  }
  for (int row = 3; row <= 6; ++row) {
    ws.setHorizontalAlignment({row, 2}, xlRight);  // column B right, C..E mixed
    ws.setWrapText({row, 3}, true);                // column C wrapped
    ws.setFont({row, 4}, underlined(ws.defaultFont(), xlUnderlineStyleSingle));  // column D
  }
  ws.setHorizontalAlignment({3, 3}, xlLeft);
  ws.setHorizontalAlignment({4, 5}, xlRight);
  ws.setVerticalAlignment({4, 4}, xlCenter);
  for (int column = 2; column <= 5; ++column)
    ws.setFont({2, column}, sized(ws.defaultFont(), 14));  // row 2 in 14 pt
  ws.setFont({4, 3}, sized(ws.defaultFont(), 9));
  ws.setFont({6, 2}, underlined(ws.defaultFont(), xlUnderlineStyleDouble));
  ws.setFont({3, 5}, placed(ws.defaultFont(), VerticalPosition::Superscript));
  for (int column = 2; column <= 5; ++column) {  // row 5 all formulas, the rest none
    const CellRef at{5, column};
    ws.setValue(at, 3.0);
    ws.noteFormula(at, 3.0);
    made.formulas.push_back(at);
  }
  ws.merge({6, 2, 6, 3});  // inside the table
  ws.merge({6, 4, 7, 5});  // across its bottom edge
  ws.merge({1, 3, 2, 3});  // across its top edge
  return made;
}

// Border lines: a block lined all round and inside, a block whose inside lines differ, diagonals,
// blank cells beside lined ones, lines beside a hidden row and column.
AnswerSheet lines(sheet::Workbook& book) {
  AnswerSheet made{u"Lines", {2, 2, 7, 6}, {}, {}};
  Worksheet& ws = *book.addSheet(made.name);
  const Border thin(xlContinuous, xlThin);
  // B2:D4 lined all round and inside, each cell on each of its sides, as a file holds a table
  // drawn so (setBorder would give each shared edge to one of its cells).
  for (int row = 2; row <= 4; ++row)
    for (int column = 2; column <= 4; ++column)
      for (BorderIndex side : kSides) ws.cell({row, column}).format.borders[side] = thin;
  ws.setBorder({2, 5}, BorderIndex::Right, {xlContinuous, xlMedium, 3});  // E2:F4 mixed inside
  ws.setBorder({3, 5}, BorderIndex::Right, thin);
  // Both cells of E3|F3 with a line of their own there, unlike, as a file may hold them
  // (setBorder would give the edge to one of them).
  ws.cell({3, 6}).format.borders[BorderIndex::Left] = Border(xlDash, xlThin);
  ws.setBorder({4, 6}, BorderIndex::Top, {xlDash, xlThin, 10});
  ws.setBorder({3, 6}, BorderIndex::Right, thin);
  ws.setBorder({4, 6}, BorderIndex::Right, thin);
  Border rgb(xlContinuous, xlThin);
  rgb.setRgb(0x4472C4);
  ws.setBorder({2, 6}, BorderIndex::Right, rgb);
  ws.setBorder({6, 2}, BorderIndex::DiagonalDown, thin);  // diagonals
  ws.setBorder({6, 3}, BorderIndex::DiagonalDown, thin);
  ws.setBorder({6, 4}, BorderIndex::DiagonalUp, {xlContinuous, xlMedium});
  ws.setValue({6, 3}, u"x");
  ws.setBorder({6, 3}, BorderIndex::Bottom, thin);  // blank C7 below shows it
  ws.setBorder({7, 1}, BorderIndex::Right, thin);   // blank B7 beside shows it
  ws.setBorder({6, 7}, BorderIndex::Left, thin);    // stored F6 beside shows it
  ws.setValue({6, 6}, u"y");
  ws.setBorder({8, 2}, BorderIndex::Top, thin);                    // blank B7 above shows it
  ws.setBorder({5, 3}, BorderIndex::Bottom, {xlDouble, xlThick});  // hidden row 5: lends none
  ws.setBorder({7, 5}, BorderIndex::Left, thin);                   // beside hidden column E
  ws.setRowHidden(5, true);
  ws.setColumnHidden(5, true);
  ws.setColumnWidth(3, 30.0);
  ws.setRowHeight(3, 21.0);
  return made;
}

// Rich texts: scripts, sizes and underlines on some characters, several lines, wide characters.
AnswerSheet texts(sheet::Workbook& book) {
  AnswerSheet made{u"Texts", {2, 2, 4, 4}, {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {4, 2}, {4, 4}}, {}};
  Worksheet& ws = *book.addSheet(made.name);
  const Font plain = ws.defaultFont();
  ws.setRichText(
      {2, 2}, {{u"H", plain}, {u"2", placed(plain, VerticalPosition::Subscript)}, {u"O", plain}});
  ws.setRichText({2, 3},
                 {{u"m", plain}, {u"2", sized(placed(plain, VerticalPosition::Superscript), 8)}});
  ws.setRichText({2, 4}, {{u"ab", sized(plain, 12)},
                          {u"c d", underlined(sized(plain, 12), xlUnderlineStyleSingle)},
                          {u"ef", plain}});
  ws.setRichText(
      {3, 2},
      {{u"x\ny", plain}, {u"2", placed(plain, VerticalPosition::Superscript)}, {u"\nz", plain}});
  ws.setValue({3, 3}, u"plain");
  ws.setValue({3, 4}, 12.5);
  ws.setRichText(
      {4, 2},
      {{u"全角", plain}, {u"文", underlined(plain, xlUnderlineStyleDouble)}, {u"字", plain}});
  ws.setRichText({4, 4},
                 {{u"\U0001F600", plain}, {u"a", placed(plain, VerticalPosition::Superscript)}});
  return made;
}

struct KnownAnswer {
  const char16_t* sheet;
  const char* range;
  const char* member;
  Variant answer;
};

std::vector<KnownAnswer> knownAnswers() {
  const Variant null;
  return {
      {u"Formats", "B2:E2", "HorizontalAlignment", Variant(xlCenter)},
      {u"Formats", "B2:E6", "HorizontalAlignment", null},
      {u"Formats", "C2:C6", "WrapText", Variant(true)},
      {u"Formats", "B2:E2", "WrapText", null},
      {u"Formats", "B2:E2", "Font.Size", Variant(14.0)},
      {u"Formats", "B2:E6", "Font.Size", null},
      {u"Formats", "D3:D6", "Font.Underline", Variant(xlUnderlineStyleSingle)},
      {u"Formats", "B5:E5", "HasFormula", Variant(true)},
      {u"Formats", "B4:E4", "HasFormula", Variant(false)},
      {u"Formats", "B2:E6", "HasFormula", null},
      {u"Formats", "B6:E6", "MergeCells", Variant(true)},
      {u"Formats", "B3:E3", "MergeCells", Variant(false)},
      {u"Formats", "B2:E6", "MergeCells", null},
      {u"Formats", "B3:E4", "Borders(11).LineStyle", Variant(xlLineStyleNone)},
      {u"Formats", "B3:E4", "Borders(12).Color", Variant(0.0)},
      {u"Lines", "E2:F4", "Borders(11).LineStyle", null},
      {u"Lines", "B2:B4", "Borders(11).LineStyle", null},
      {u"Lines", "B6:C6", "Borders(5).LineStyle", Variant(xlContinuous)},
      {u"Lines", "B6:D6", "Borders(5).LineStyle", null},
      // A side without a line of its own shows its shown neighbour's line across it.
      {u"Lines", "B7", "Borders(7).LineStyle", Variant(xlContinuous)},
      {u"Lines", "C6:C7", "Borders(12).LineStyle", Variant(xlContinuous)},
      {u"Lines", "C6", "Borders(8).LineStyle", Variant(xlLineStyleNone)},
      {u"Lines", "B2:D2", "UsedCells", Variant(SafeArray::ofDoubles({2, 2, 2, 3, 2, 4}, 1))},
      {u"Texts", "B2", "Font.Subscript", null},
      {u"Texts", "B2", "Characters(2,1).Font.Subscript", Variant(true)},
      {u"Texts", "C2", "Font.Size", null},
      {u"Texts", "D2", "Characters(3,3).Font.Underline", Variant(xlUnderlineStyleSingle)},
      {u"Texts", "B2:D4", "Font.Superscript", null},
      {u"Texts", "C3:D3", "Font.Superscript", Variant(false)},
  };
}

}  // namespace

Disagreements knownAnswerDisagreements(const Variant& workbook) {
  Disagreements found;
  for (const KnownAnswer& known : knownAnswers()) {
    const std::string what = std::string(known.range) + "." + known.member;
    const Variant range = workbook.get("Worksheets", {known.sheet}).get("Range", {known.range});
    const Variant answer = answerOf(range, known.member);
    if (!(answer == known.answer))
      found.push_back(what + " is " + answer.describe() + ", made to be " +
                      known.answer.describe());
  }
  return found;
}

std::vector<AnswerSheet> addAnswerSheets(sheet::Workbook& book) {
  return {formats(book), lines(book), texts(book)};
}

}  // namespace gw::testing
