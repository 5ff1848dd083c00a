/*
 * Holds the designed properties and starting state of the window's 17 option controls as one
 * constant table, with lookup by name. Each record gives, in order, name, layout, kind, left, top,
 * width, height, tab order, item height, caption, font colour, starting text, entries and starting
 * index; CBXFillFactorExcel, for example, stands at (156, 16) in its box, is 56 × 22, is first in
 * tab order, has 14-pixel items, starts with "0.80" and has no entry selected (-1). Entry lists
 * are static arrays reached through spans, so every record and string stays valid for the whole
 * run.
 */
#include "app/options_file/control_design.h"

#include "app/options_file/ascii_case.h"
#include "app/options_file/identifiers.h"

namespace gw::app::options {

namespace {

// The same 25 strings that fillFactorExcelItems builds.
constexpr std::string_view kFillFactorExcel[] = {
    "0.30", "0.35", "0.40", "0.45", "0.50", "0.55", "0.60", "0.65", "0.70",
    "0.75", "0.80", "0.85", "0.90", "0.95", "1.00", "1.05", "1.10", "1.15",
    "1.20", "1.25", "1.30", "1.35", "1.40", "1.45", "1.50",
};
// 35 entries in steps of 0.05 up to "2.00", then five in steps of 0.10, the same 40 that
// widthToHeightItems builds.
constexpr std::string_view kWidthToHeight[] = {
    "0.30", "0.35", "0.40", "0.45", "0.50", "0.55", "0.60", "0.65", "0.70", "0.75",
    "0.80", "0.85", "0.90", "0.95", "1.00", "1.05", "1.10", "1.15", "1.20", "1.25",
    "1.30", "1.35", "1.40", "1.45", "1.50", "1.55", "1.60", "1.65", "1.70", "1.75",
    "1.80", "1.85", "1.90", "1.95", "2.00", "2.10", "2.20", "2.30", "2.40", "2.50",
};
constexpr std::string_view kFillFactorWord[] = {
    "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90", "1.00",
};
// RGSizeZoomMode's two buttons; its record selects index 0, the first, at creation.
constexpr std::string_view kZoomModes[] = {"填充。填满ACAD中用户选定区域",
                                           "比例。保持Excel中的纵横比"};
// The entries of ComboBoxV and ComboBoxH; both start with no entry selected.
constexpr std::string_view kVertical[] = {"上", "居中", "下"};
constexpr std::string_view kHorizontal[] = {"左", "居中", "右"};

using K = ControlKind;
using L = Layout;

// Positions are in the control's parent box, as the window lays them out.
constexpr ControlDesign kDesign[] = {
    // Excel→ACAD
    {"RGSizeZoomMode", L::Radio, K::RadioGroup, 2, 16, 216, 66, 0, 0, "表格尺寸放大模式", kBlack,
     "", kZoomModes, 0},
    {"CBXBorderColor",
     L::Check,
     K::CheckBox,
     8,
     18,
     145,
     17,
     0,
     0,
     "区别单元格边框颜色",
     kBlack,
     "",
     {},
     -1},
    {"CBXBorderThick",
     L::Check,
     K::CheckBox,
     8,
     38,
     145,
     17,
     1,
     0,
     "区别单元格边框宽度",
     kBlack,
     "",
     {},
     -1},
    {"EditThin", L::EditWithFont, K::Edit, 32, 19, 36, 20, 0, 0, "", kBlack, "0.0", {}, -1},
    {"EditMedium", L::EditWithFont, K::Edit, 100, 19, 36, 20, 1, 0, "", kBlack, "0.15", {}, -1},
    {"EditThick", L::EditWithFont, K::Edit, 168, 19, 36, 20, 2, 0, "", kBlack, "0.20", {}, -1},
    {"CBXFillFactorExcel", L::ComboWithFont, K::EditableCombo, 156, 16, 56, 22, 0, 14, "", kBlack,
     "0.80", kFillFactorExcel, -1},
    {"CBXWtoHFactorExcel", L::ComboWithFont, K::EditableCombo, 156, 42, 56, 22, 1, 14, "", kBlack,
     "1.00", kWidthToHeight, -1},
    {"CBXFontSize",
     L::CheckWithFont,
     K::CheckBox,
     6,
     72,
     97,
     17,
     2,
     0,
     "区别文字大小",
     kBlue,
     "",
     {},
     -1},
    // ACAD→Excel
    {"EditCs", L::Edit, K::Edit, 60, 22, 60, 20, 0, 0, "", kBlack, "1", {}, -1},
    {"EditRs", L::Edit, K::Edit, 190, 22, 60, 20, 1, 0, "", kBlack, "1", {}, -1},
    {"ComboBoxV", L::DropDownList, K::DropDownList, 202, 62, 66, 22, 2, 14, "", kBlack, "",
     kVertical, -1},
    {"ComboBoxH", L::DropDownList, K::DropDownList, 72, 62, 60, 22, 3, 14, "", kBlack, "",
     kHorizontal, -1},
    {"CBAutoCols",
     L::CheckWithFont,
     K::CheckBox,
     300,
     24,
     97,
     17,
     4,
     0,
     "最合适列宽",
     kBlack,
     "",
     {},
     -1},
    {"CBAutoRows",
     L::CheckWithFont,
     K::CheckBox,
     300,
     64,
     97,
     17,
     5,
     0,
     "最合适行高",
     kBlack,
     "",
     {},
     -1},
    // Word→ACAD
    {"CBXFillFactorWord", L::ComboWithFont, K::EditableCombo, 170, 26, 70, 22, 0, 14, "", kBlack,
     "0.50", kFillFactorWord, -1},
    {"CBXWtoHFactorWord", L::ComboWithFont, K::EditableCombo, 170, 62, 70, 22, 1, 14, "", kBlack,
     "1.00", kWidthToHeight, -1},
};

}  // namespace

// The whole table, in the same component order the records are listed in.
std::span<const ControlDesign> formDesign() {
  return kDesign;
}

// A linear scan returning the first record whose name matches apart from ASCII letter case; a name
// that matches none gives nullptr.
const ControlDesign* findDesign(std::string_view name) {
  for (const ControlDesign& design : kDesign) {
    if (equalIgnoringAsciiCase(design.name, name)) return &design;
  }
  return nullptr;
}

}  // namespace gw::app::options
