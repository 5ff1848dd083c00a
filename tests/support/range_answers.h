// Whether a spreadsheet's answers for a range of several cells agree with its cells' own, read
// through automation as a reader of a table reads them. A reader asks a whole table, one row of
// it, one column of it or a span of one cell's characters for a property and takes the answer
// for every cell (character) in it, asking smaller ranges only when the answer is Null: so the
// answer must be the value its cells (characters) give one by one when they all give the same,
// and Null (Empty) when they differ. Works on any Worksheet automation object, the stand-in's
// or LibreOffice's.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/variant.h"

namespace gw {

// How a failed expectation shows a variant.
inline void PrintTo(const Variant& value, std::ostream* out) {
  *out << value.describe();
}

}  // namespace gw

namespace gw::testing {

// A rectangle of cells by row and column number (from 1), corners included.
struct CellBox {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
};

// "B2:D5", or "C3" for one cell.
std::string addressOf(const CellBox& box);

// What disagrees, one line each, worded for a failure message: the range, the member, the
// range's answer and what its cells answer.
using Disagreements = std::vector<std::string>;

// A member as a reader asks it of a range, dotted, with whole-number arguments to a step:
// "WrapText", "Font.Size", "Borders(11).Weight", "Characters(2,1).Font.Subscript".
Variant answerOf(const Variant& range, const std::string& member);

// The answers of one sheet's single cells, each read once.
class CellAnswers {
 public:
  explicit CellAnswers(Variant sheet) : sheet_(std::move(sheet)) {}

  const Variant& sheet() const { return sheet_; }
  Variant range(const CellBox& box) const;
  const Variant& ofCell(int row, int column, const std::string& member);
  // What the box must answer for `member`: the common value of its cells' answers, Null when
  // they differ. A border line takes the cells along it: Borders(7) the left lines of the first
  // column, Borders(11) the right lines of every column but the last and the left lines of every
  // column but the first (Null when the box has one column), and so on.
  Variant expected(const CellBox& box, const std::string& member);

 private:
  Variant sheet_;
  std::map<std::tuple<int, int, std::string>, Variant> answers_;
};

// The members a reader asks of a range's cells (alignment, wrapping, formulas, merging, the font
// of every character, every border line and inside line), over the box, each of its rows and
// each of its columns.
Disagreements formatDisagreements(CellAnswers& cells, const CellBox& box);

// Characters of one cell: the font (Size, Superscript, Subscript, Underline) of every span of
// two or more characters against its characters' own, of Characters() and of the cell's Font
// against all of them; Text and Count of each span against the cell's text.
Disagreements characterDisagreements(const Variant& sheet, int row, int column);

// Width of every span of the box's columns on its first row against the sum of its cells'
// widths, and on each other row against the first row's: a width depends on the columns only.
// Height alike for spans of rows on the first column. Sizes agree within `tolerance` points.
Disagreements sizeDisagreements(const Variant& sheet, const CellBox& box, double tolerance);

// MergedAreas of the box against the areas its merged cells report (MergeArea.Address), and
// UsedCells of the box: row by row, inside it, listing every cell with a value or a formula.
Disagreements listDisagreements(CellAnswers& cells, const CellBox& box);

}  // namespace gw::testing
