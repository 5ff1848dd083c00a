#include "automation/option_controls.h"

namespace gw::run {

namespace {

constexpr OptionControl text(std::string_view name, std::string_view value) {
  return {name, OptionKind::Text, value, false, 0, 0};
}
constexpr OptionControl check(std::string_view name) {
  return {name, OptionKind::Check, {}, false, 0, 0};
}
constexpr OptionControl item(std::string_view name, int index, int count) {
  return {name, OptionKind::ItemIndex, {}, false, index, count};
}

constexpr OptionControl kControls[] = {
    // Excel→ACAD
    item("RGSizeZoomMode", 0, 2),
    check("CBXBorderColor"),
    check("CBXBorderThick"),
    text("EditThin", "0.0"),
    text("EditMedium", "0.15"),
    text("EditThick", "0.20"),
    text("CBXFillFactorExcel", "0.80"),
    text("CBXWtoHFactorExcel", "1.00"),
    check("CBXFontSize"),
    // ACAD→Excel
    text("EditCs", "1"),
    text("EditRs", "1"),
    item("ComboBoxV", 1, 3),
    item("ComboBoxH", 0, 3),
    check("CBAutoCols"),
    check("CBAutoRows"),
    // Word→ACAD
    text("CBXFillFactorWord", "0.50"),
    text("CBXWtoHFactorWord", "1.00"),
};

}  // namespace

std::span<const OptionControl> optionControls() { return kControls; }

}  // namespace gw::run
