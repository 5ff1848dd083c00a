/*
 * Holds the design of every option control in one constant table and answers lookups on it. Small
 * constexpr builders each fill a ControlDesign for one kind of control from a name, a first state
 * and a Place, and set the fields that kind does not use to empty, false or -1. kControls is built
 * from them at compile time. optionControls hands out the whole table in its order,
 * findOptionControl finds one row by name, and readAs tells which port read suits a row.
 */
#include "automation/option_controls.h"

#include "automation/control_names.h"
#include "platform/ascii_case.h"

namespace gw::automation {

namespace {

// Entry texts of an editable combo box in steps of 0.05; the first text kControls gives the box,
// "0.80", is one of them.
constexpr std::string_view kFillFactorExcel[] = {
    "0.30", "0.35", "0.40", "0.45", "0.50", "0.55", "0.60", "0.65", "0.70",
    "0.75", "0.80", "0.85", "0.90", "0.95", "1.00", "1.05", "1.10", "1.15",
    "1.20", "1.25", "1.30", "1.35", "1.40", "1.45", "1.50",
};
// Shared by the Excel and the Word width-to-height boxes: steps of 0.05 up to 2.00, then 0.10 up
// to 2.50.
constexpr std::string_view kWidthToHeight[] = {
    "0.30", "0.35", "0.40", "0.45", "0.50", "0.55", "0.60", "0.65", "0.70", "0.75",
    "0.80", "0.85", "0.90", "0.95", "1.00", "1.05", "1.10", "1.15", "1.20", "1.25",
    "1.30", "1.35", "1.40", "1.45", "1.50", "1.55", "1.60", "1.65", "1.70", "1.75",
    "1.80", "1.85", "1.90", "1.95", "2.00", "2.10", "2.20", "2.30", "2.40", "2.50",
};
constexpr std::string_view kFillFactorWord[] = {
    "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90", "1.00",
};
constexpr std::string_view kZoomModes[] = {"填充。填满ACAD中用户选定区域",
                                           "比例。保持Excel中的纵横比"};
// Entries are used by index: kVertical's entry 1 and kHorizontal's entry 0 are the ones the two
// drop-down lists show at first.
constexpr std::string_view kVertical[] = {"上", "居中", "下"};
constexpr std::string_view kHorizontal[] = {"左", "居中", "右"};

// Colour values for fontColour; only the CBXFontSize box is given kBlue.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kBlue = 0xFF0000;

// One row per kind of control, so that the table reads as a list of controls.
struct Place {
  int left;
  int top;
  int width;
  int height;
  int tabOrder;
};

// Edit fields carry no entries and keep itemIndex -1 and itemHeight 0; the font is a parameter
// because it differs from field to field.
constexpr ControlDesign edit(std::string_view name, std::string_view text, Place at, bool ownFont) {
  return {name,   ControlKind::Edit, {},        {},          text, false,   -1,    at.left,
          at.top, at.width,          at.height, at.tabOrder, 0,    ownFont, kBlack};
}
// Read as text, so itemIndex stays -1; entry height 14 and always its own font.
constexpr ControlDesign editableCombo(std::string_view name,
                                      std::span<const std::string_view> items,
                                      std::string_view text, Place at) {
  return {name,      ControlKind::EditableCombo,
          {},        items,
          text,      false,
          -1,        at.left,
          at.top,    at.width,
          at.height, at.tabOrder,
          14,        true,
          kBlack};
}
// shownEntry goes into itemIndex, which itemIndexAtCreation ignores for this kind, so the list is
// made with no entry chosen; entry height 14 and the parent's font.
constexpr ControlDesign dropDownList(std::string_view name, std::span<const std::string_view> items,
                                     int shownEntry, Place at) {
  return {name,       ControlKind::DropDownList,
          {},         items,
          {},         false,
          shownEntry, at.left,
          at.top,     at.width,
          at.height,  at.tabOrder,
          14,         false,
          kBlack};
}
// The only builder that can set checked; by default the letters are black and the box unticked.
constexpr ControlDesign checkBox(std::string_view name, std::string_view caption, Place at,
                                 bool ownFont, std::int32_t fontColour = kBlack,
                                 bool ticked = false) {
  return {name,      ControlKind::CheckBox,
          caption,   {},
          {},        ticked,
          -1,        at.left,
          at.top,    at.width,
          at.height, at.tabOrder,
          0,         ownFont,
          fontColour};
}
// For this kind itemIndexAtCreation returns itemIndex, so the group is made with `entry` already
// chosen.
constexpr ControlDesign radioGroup(std::string_view name, std::string_view caption,
                                   std::span<const std::string_view> items, int entry, Place at) {
  return {name,      ControlKind::RadioGroup,
          caption,   items,
          {},        false,
          entry,     at.left,
          at.top,    at.width,
          at.height, at.tabOrder,
          0,         true,
          kBlack};
}

constexpr bool kOwnFont = true;
constexpr bool kParentFont = false;

// Places are in the control's parent box, as the window lays them out.
constexpr ControlDesign kControls[] = {
    // Excel→ACAD
    radioGroup(controls::RGSizeZoomMode, "表格尺寸放大模式", kZoomModes, 0, {2, 16, 216, 66, 0}),
    checkBox(controls::CBXBorderColor, "区别单元格边框颜色", {8, 18, 145, 17, 0}, kParentFont),
    checkBox(controls::CBXBorderThick, "区别单元格边框宽度", {8, 38, 145, 17, 1}, kParentFont),
    edit(controls::EditThin, "0.0", {32, 19, 36, 20, 0}, kOwnFont),
    edit(controls::EditMedium, "0.15", {100, 19, 36, 20, 1}, kOwnFont),
    edit(controls::EditThick, "0.20", {168, 19, 36, 20, 2}, kOwnFont),
    editableCombo(controls::CBXFillFactorExcel, kFillFactorExcel, "0.80", {156, 16, 56, 22, 0}),
    editableCombo(controls::CBXWtoHFactorExcel, kWidthToHeight, "1.00", {156, 42, 56, 22, 1}),
    checkBox(controls::CBXFontSize, "区别文字大小", {6, 72, 97, 17, 2}, kOwnFont, kBlue),
    // ACAD→Excel
    edit(controls::EditCs, "1", {60, 22, 60, 20, 0}, kParentFont),
    edit(controls::EditRs, "1", {190, 22, 60, 20, 1}, kParentFont),
    dropDownList(controls::ComboBoxV, kVertical, 1, {202, 62, 66, 22, 2}),
    dropDownList(controls::ComboBoxH, kHorizontal, 0, {72, 62, 60, 22, 3}),
    checkBox(controls::CBAutoCols, "最合适列宽", {300, 24, 97, 17, 4}, kOwnFont),
    checkBox(controls::CBAutoRows, "最合适行高", {300, 64, 97, 17, 5}, kOwnFont),
    // Word→ACAD
    editableCombo(controls::CBXFillFactorWord, kFillFactorWord, "0.50", {170, 26, 70, 22, 0}),
    editableCombo(controls::CBXWtoHFactorWord, kWidthToHeight, "1.00", {170, 62, 70, 22, 1}),
    // ACAD→Excel, added later: the options file keeps its record after those above, so that a
    // file written before it still reads (the box then stays ticked).
    checkBox(controls::CBGridLines, "按表格线分格", {300, 44, 110, 17, 6}, kOwnFont, kBlack, true),
};

}  // namespace

// Free text for edit fields and editable combos, a tick for check boxes, an entry index for
// drop-down lists and the radio group.
OptionKind ControlDesign::readAs() const {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::EditableCombo:
      return OptionKind::Text;
    case ControlKind::CheckBox:
      return OptionKind::Check;
    case ControlKind::DropDownList:
    case ControlKind::RadioGroup:
      return OptionKind::ItemIndex;
  }
  // Reached only by a value outside the enum's members, since each member returns inside the
  // switch.
  return OptionKind::Text;
}

std::span<const ControlDesign> optionControls() {
  return kControls;
}

// Linear scan; the first row whose name matches wins, so "cbgridlines" finds CBGridLines.
const ControlDesign* findOptionControl(std::string_view name) {
  for (const ControlDesign& control : kControls)
    if (equalIgnoringAsciiCase(control.name, name)) return &control;
  return nullptr;
}

}  // namespace gw::automation
