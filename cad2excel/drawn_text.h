// The text of a cell read from a drawn TEXT or MTEXT: every character kept, the format codes
// dropped, and the superscripts, subscripts and underlines the codes make given back as runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad2excel/format_runs.h"

namespace gw::cad2excel {

// A cell's text with its runs; run starts are 1-based and count UTF-16 code units.
struct DrawnText {
  std::u16string text;
  std::vector<FormatRun> runs;
  bool operator==(const DrawnText&) const = default;
};

// MTEXT contents: a line break (\P, \N) becomes a line feed; properties, braces, overline and
// strike-through are dropped; underline (\L…\l, and a group it is set in) is an underline run;
// a stack \Sa^b; is "a" as a superscript run followed by "b" as a subscript run, \Sa/b; and
// \Sa#b; are the text "a/b". Adjacent runs of one kind make one run.
DrawnText ReadMTextCell(std::u16string_view contents);

// A TEXT's string: the %% codes decoded, %%u…%%u an underline run, overline and
// strike-through dropped.
DrawnText ReadTextStringCell(std::u16string_view contents);

}  // namespace gw::cad2excel
