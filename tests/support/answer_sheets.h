// Small sheets on which a range's answer can differ from its cells' own (see range_answers.h):
// mixed and uniform alignments, wrapping and fonts, formulas in some cells, merged areas inside
// a table and across its edge, border lines uniform and mixed inside a table, blank cells beside
// lined ones, a hidden row and column, and rich texts. Built in the stand-in's model, so that a
// test can read them there or save them for another spreadsheet to open.
#pragma once

#include <string>
#include <vector>

#include "standins/sheet/workbook.h"
#include "tests/support/range_answers.h"

namespace gw::testing {

struct AnswerSheet {
  std::u16string name;
  CellBox table;                          // the range whose answers are checked
  std::vector<sheet::CellRef> richTexts;  // cells whose characters are checked
  std::vector<sheet::CellRef> formulas;   // cells that hold a formula
};

// Adds the sheets to `book` and says what to check on each. The formulas are noted in the model
// with the values they give (a file written from it holds the values only).
std::vector<AnswerSheet> addAnswerSheets(sheet::Workbook& book);

// The formula every formula cell holds; it gives 3, the value the model holds there.
inline constexpr char kAnswerFormula[] = "=1+2";

// Answers the sheets are made to give, the same in every spreadsheet: for each kind of member a
// range whose cells agree and one whose cells differ. `workbook` holds the sheets (made by
// addAnswerSheets, or opened from a file saved from them).
Disagreements knownAnswerDisagreements(const Variant& workbook);

}  // namespace gw::testing
