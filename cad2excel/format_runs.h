// Superscript, subscript and underline runs that a captured text carries as run markers: two
// equal control characters (U+0001, U+0002, U+0003) followed by two hexadecimal digits giving
// the run's length; the run begins with the character after the digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw::cad2excel {

enum class RunKind : std::int32_t { Superscript = 0, Subscript = 1, Underline = 2 };

// The two marker characters of a kind: U+0001 U+0001 for superscript, and so on.
std::u16string_view runMarker(RunKind kind);

// One format run of a cell text; a free entry holds -1 in all three fields.
struct FormatRun {
  std::int32_t Kind = -1;    // a RunKind value
  std::int32_t Start = -1;   // 1-based position in the cell text without markers
  std::int32_t Length = -1;  // in characters

  bool isFree() const { return Kind < 0; }
  bool operator==(const FormatRun&) const = default;
};

// The runs of one cell text, filled in order from the first entry.
inline constexpr std::size_t kFormatRunCapacity = 33;
using FormatRunTable = std::array<FormatRun, kFormatRunCapacity>;

// Marks every entry free.
void ClearRunTable(FormatRunTable& table);

// Removes the markers of `kind` from `text`, the leftmost first, and records one run per
// marker at the table's first free entry. Each removal moves the starts recorded behind the
// marker four characters to the front, so that once all three kinds are extracted every start
// refers to the text without markers. Positions count UTF-16 code units. The whole rest of the
// text is kept behind a removed marker.
//
// A marker followed by no hexadecimal length (a character that is no hexadecimal digit, or
// nothing) is no run marker: it stays in the text as it is and the search goes on behind it.
// Markers beyond the table's capacity are removed like the others but their runs are not
// recorded, so that the cell text is the same however many runs it carries.
std::u16string ExtractRunMarkers(std::u16string text, RunKind kind, FormatRunTable& table);

}  // namespace gw::cad2excel
