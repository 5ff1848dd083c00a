#include "codecs/options_file/identifiers.h"

#include "platform/ascii_case.h"

namespace gw::options_file {

namespace {

// Only the names the option controls of the window use; a colour or character set without a
// name is written as a number.
constexpr NamedValue kColours[] = {{"clBlack", kBlack}, {"clBlue", kBlue}};
constexpr NamedValue kCharsets[] = {{"GB2312_CHARSET", kGb2312Charset}};
constexpr NamedValue kComboStyles[] = {{"csDropDownList", kCsDropDownList}};
constexpr NamedValue kCheckStates[] = {{"cbChecked", kCbChecked}};
constexpr NamedValue kFontStyles[] = {{"fsBold", kFsBold}};

}  // namespace

std::span<const NamedValue> colourNames() {
  return kColours;
}
std::span<const NamedValue> charsetNames() {
  return kCharsets;
}
std::span<const NamedValue> comboStyleNames() {
  return kComboStyles;
}
std::span<const NamedValue> checkStateNames() {
  return kCheckStates;
}
std::span<const NamedValue> fontStyleNames() {
  return kFontStyles;
}

std::optional<std::int32_t> valueOf(std::span<const NamedValue> table, std::string_view name) {
  for (const NamedValue& entry : table) {
    if (equalIgnoringAsciiCase(entry.name, name)) return entry.value;
  }
  return std::nullopt;
}

std::optional<std::string_view> nameOf(std::span<const NamedValue> table, std::int32_t value) {
  for (const NamedValue& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

}  // namespace gw::options_file
