// Cell references as a workbook file writes them: "B3", areas "B3:D5", and space-separated
// lists of areas ("A1 C3:D4"). Unlike addresses typed by a user they carry no "$" and no
// sheet name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/sheet/cell_address.h"

namespace gw::sheet::xlsx {

// A cell on the sheet; nothing when the text is malformed or lies beyond XFD1048576.
std::optional<CellRef> parseCellReference(std::string_view text);
// "B3" or "B3:D5" (corners in any order), or whole columns "A:XFD" and whole rows "1:3".
std::optional<Area> parseAreaReference(std::string_view text);
// Areas separated by blanks; nothing when any one is bad or there are none.
std::optional<std::vector<Area>> parseAreaList(std::string_view text);
// Why a reference did not parse, for an error message.
std::string whyBadReference(std::string_view text);

std::string cellReference(CellRef cell);
// "B3" for a single cell, "B3:D5" otherwise.
std::string areaReference(const Area& area);
std::string areaList(const std::vector<Area>& areas);

}  // namespace gw::sheet::xlsx
