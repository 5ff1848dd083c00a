// The identifiers a state stream uses for values that have a standard name: colours, character
// sets, combo box styles and check states, and the members of a font style set.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gw::options_file {

struct NamedValue {
  std::string_view name;
  std::int32_t value;
};

// Colours as 32-bit values, red in the lowest byte.
std::span<const NamedValue> colourNames();
std::span<const NamedValue> charsetNames();
std::span<const NamedValue> comboStyleNames();
std::span<const NamedValue> checkStateNames();
// Members of Font.Style, each value a bit of the set.
std::span<const NamedValue> fontStyleNames();

// Lookup by name without regard to letter case; by value, the name a writer uses.
std::optional<std::int32_t> valueOf(std::span<const NamedValue> table, std::string_view name);
std::optional<std::string_view> nameOf(std::span<const NamedValue> table, std::int32_t value);

inline constexpr std::int32_t kGb2312Charset = 134;
inline constexpr std::int32_t kBlack = 0x000000;
inline constexpr std::int32_t kBlue = 0xFF0000;
inline constexpr std::int32_t kCsDropDownList = 2;
inline constexpr std::int32_t kCbChecked = 1;
inline constexpr std::int32_t kFsBold = 1;

}  // namespace gw::options_file
