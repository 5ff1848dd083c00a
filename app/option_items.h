// The item lists of the option combo boxes, generated in hundredths so no rounding creeps in.
#pragma once

#include <string>
#include <vector>

namespace gw::app {

// "0.30" to "1.50" in steps of 0.05 (25 items): CBXFillFactorExcel.
std::vector<std::string> fillFactorExcelItems();
// "0.30" to "2.00" in steps of 0.05, then "2.10" to "2.50" in steps of 0.10 (40 items):
// CBXWtoHFactorExcel and CBXWtoHFactorWord.
std::vector<std::string> widthToHeightItems();
// "0.10" to "1.00" in steps of 0.10 (10 items): CBXFillFactorWord.
std::vector<std::string> fillFactorWordItems();

}  // namespace gw::app
