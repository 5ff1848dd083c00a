// Texts and numbers as a workbook file spells them: "_xHHHH_" escapes for characters XML
// cannot carry, shortest round-trip numbers, booleans as "1"/"true".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::sheet::xlsx {

// A file text (UTF-8) as the program's text: "_xHHHH_" stands for the UTF-16 unit HHHH.
std::u16string decodeText(std::string_view utf8);
// The program's text for a file: control characters other than tab and line feed (and a
// carriage return, which XML would turn into a line feed) become "_xHHHH_", as does the "_"
// of anything in the text that would read as an escape.
std::string encodeText(std::u16string_view text);

// A number in the shortest form that reads back to the same double ("20.25", "1E+20" style
// as "1e+20"); integers without a point.
std::string numberText(double value);
// A finite decimal number, blanks around it allowed; nothing for anything else.
std::optional<double> parseNumber(std::string_view text);
// A whole number 0..max; nothing for anything else (signs, fractions, overflow).
std::optional<std::uint32_t> parseIndex(std::string_view text, std::uint32_t max);
// xsd:boolean: "1"/"true" and "0"/"false"; anything else gives `fallback`.
bool parseBool(std::string_view text, bool fallback);

}  // namespace gw::sheet::xlsx

namespace gw::sheet::xlsx {

// The serial number of an ISO 8601 date or date-time ("2023-01-15", "2023-01-15T10:30:00",
// fractional seconds and a zone suffix allowed, the zone ignored) in the workbook's date
// system; nothing for anything else.
std::optional<double> parseIsoDate(std::string_view text, bool date1904);

}  // namespace gw::sheet::xlsx
