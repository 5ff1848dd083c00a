// Texts that the grid puts into one cell, joined into one text instead of the last written
// overwriting the others.
#pragma once

#include <cstddef>
#include <string>

#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// Joins the texts of each cell (equal Row and Col) into one: lines from top to bottom, the
// texts of one line (their boxes overlap vertically) from left to right with a space between
// them, and a line feed between lines; the runs move with their texts. The joined text takes
// the place and the record of the cell's first text in `texts`, the others are removed; the
// order of the rest is kept. Returns the number of cells that were joined.
std::size_t JoinTextsInOneCell(TACADTexts& texts);

// The status that tells the user how many cells hold texts joined from several.
std::string JoinedCellsStatus(std::size_t joinedCells);

}  // namespace gw::cad2excel
