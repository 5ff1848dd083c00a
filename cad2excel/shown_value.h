// How a text goes into a cell so that the cell shows exactly the text drawn: the spreadsheet
// turns what is written into it into a number, a date or a formula where it can, and shows
// that value by the cell's number format.
#pragma once

#include <string>
#include <string_view>

namespace gw::cad2excel {

struct ShownValue {
  enum class Kind {
    Entry,   // written as it is: the spreadsheet shows it as drawn ("Bolt", "12", "6.5")
    Number,  // written as `number` after the number format `format` ("12.00": 12 and "0.00")
    Text,    // written after the text format "@", which keeps it as it is ("007", "1/2")
  };
  Kind kind = Kind::Entry;
  double number = 0.0;
  std::u16string format;
  bool operator==(const ShownValue&) const = default;
};

// The number format code of text that keeps every text as written.
inline constexpr std::u16string_view kTextFormat = u"@";

// A number shown with a thousands separator, decimals that end in zero, a percent sign, or more
// than eleven characters (which General would round or show in scientific notation) becomes a
// number with a format that shows it so: "1,520" is 1520 with "#,##0", "3%" is 0.03 with "0%",
// "-12.50" is -12.5 with "0.00". A text that the spreadsheet would change on entry is written
// as text: a number with leading zeros ("010101001001"), one of more than 15 digits, a
// signed zero, and any text that begins like a number, a date, a currency amount or a formula
// ("1/2", "3-4", "Mar-3", "$5", "=A1", "TRUE"). A text with runs is never a number: its runs
// would be lost. Everything else is an entry.
ShownValue ShownValueOf(std::u16string_view text, bool hasRuns);

}  // namespace gw::cad2excel
