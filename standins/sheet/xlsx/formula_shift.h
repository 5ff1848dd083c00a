// Moving a formula to another cell as the spreadsheet program copies it: relative references
// follow the move, absolute ones ("$B$3") stay. A shared formula's dependents are the master's
// text moved to their own cells.
#pragma once

#include <string>
#include <string_view>

namespace gw::sheet::xlsx {

// The formula (file syntax, no leading "=") moved by `rows` and `columns`. References in
// strings, function names, sheet names and structured references are left alone; a
// reference moved off the sheet becomes #REF!.
std::string shiftFormula(std::string_view formula, int rows, int columns);

}  // namespace gw::sheet::xlsx
