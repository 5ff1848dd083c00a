// The names a style sheet uses for alignments, underlines, border lines and built-in number
// formats, with the codes automation reports for them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gw::sheet::xlsx {

struct NamedCode {
  std::string_view name;
  int code;
};

std::span<const NamedCode> horizontalAlignments();
std::span<const NamedCode> verticalAlignments();
std::span<const NamedCode> underlineStyles();

// The code of a name in a table; nothing for a name it lacks.
std::optional<int> codeOf(std::span<const NamedCode> table, std::string_view name);
// The name of a code; nothing for a code it lacks.
std::optional<std::string_view> nameOf(std::span<const NamedCode> table, int code);

// A border line's style attribute and the line style and weight it reads as.
struct BorderLine {
  std::string_view name;
  int lineStyle;
  int weight;
};
std::span<const BorderLine> borderLines();
// The style name for a line style and weight: the exact pair, else the first entry of the
// line style (a weight the style cannot show is dropped).
std::string_view borderStyleName(int lineStyle, int weight);

// The code of a built-in number format id (0..49); nothing for an id without one.
std::optional<std::u16string_view> builtInFormat(unsigned id);
// The built-in id of a format code, compared exactly.
std::optional<unsigned> builtInFormatId(std::u16string_view code);
// Custom number formats take ids from here on.
inline constexpr unsigned kFirstCustomFormatId = 164;

}  // namespace gw::sheet::xlsx
