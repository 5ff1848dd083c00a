/*
 * Fixed tables that pair the names a style sheet writes with the codes the model uses, for
 * alignment, underline, border lines and built-in number formats. Every lookup is a linear scan
 * that returns the first matching entry, so where names or codes repeat, table order decides the
 * answer. BorderLine maps each style name to a line style and weight, and borderStyleName maps
 * back with a fallback.
 */
#include "standins/sheet/xlsx/style_tables.h"

#include "standins/sheet/alignment.h"
#include "standins/sheet/border.h"
#include "standins/sheet/font.h"

namespace gw::sheet::xlsx {

namespace {

// Note that "centerContinuous" reads as xlCenterAcrossSelection.
constexpr NamedCode kHorizontal[] = {
    {"general", xlGeneral},
    {"left", xlLeft},
    {"center", xlCenter},
    {"right", xlRight},
    {"fill", xlFill},
    {"justify", xlJustify},
    {"centerContinuous", xlCenterAcrossSelection},
    {"distributed", xlDistributed},
};

// center, justify and distributed share their codes with the horizontal table.
constexpr NamedCode kVertical[] = {
    {"top", xlTop},         {"center", xlCenter},           {"bottom", xlBottom},
    {"justify", xlJustify}, {"distributed", xlDistributed},
};

constexpr NamedCode kUnderline[] = {
    {"none", xlUnderlineStyleNone},
    {"single", xlUnderlineStyleSingle},
    {"double", xlUnderlineStyleDouble},
    {"singleAccounting", xlUnderlineStyleSingleAccounting},
    {"doubleAccounting", xlUnderlineStyleDoubleAccounting},
};

// Several names share one line style and differ only in weight, so entry order matters to
// borderStyleName's fallback. For example, xlDash with xlThick has no exact pair and falls back to
// "dashed", the first xlDash entry. "double" reads as xlDouble with xlThick.
constexpr BorderLine kLines[] = {
    {"none", xlLineStyleNone, xlThin},
    {"thin", xlContinuous, xlThin},
    {"medium", xlContinuous, xlMedium},
    {"thick", xlContinuous, xlThick},
    {"hair", xlContinuous, xlHairline},
    {"dashed", xlDash, xlThin},
    {"mediumDashed", xlDash, xlMedium},
    {"dotted", xlDot, xlThin},
    {"double", xlDouble, xlThick},
    {"dashDot", xlDashDot, xlThin},
    {"mediumDashDot", xlDashDot, xlMedium},
    {"dashDotDot", xlDashDotDot, xlThin},
    {"mediumDashDotDot", xlDashDotDot, xlMedium},
    {"slantDashDot", xlSlantDashDot, xlMedium},
};

// One built-in number format: its id and its format code.
struct BuiltIn {
  unsigned id;
  std::u16string_view code;
};

// Ids 5..8 and 41..44 follow the United States settings; 14 is the short date as shown.
constexpr BuiltIn kBuiltIns[] = {
    {0, u"General"},
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {5, u"\"$\"#,##0_);\\(\"$\"#,##0\\)"},
    {6, u"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
    {7, u"\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
    {8, u"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
    {9, u"0%"},
    {10, u"0.00%"},
    {11, u"0.00E+00"},
    {12, u"# ?/?"},
    {13, u"# ?\?/?\?"},
    {14, u"m/d/yyyy"},
    {15, u"d-mmm-yy"},
    {16, u"d-mmm"},
    {17, u"mmm-yy"},
    {18, u"h:mm AM/PM"},
    {19, u"h:mm:ss AM/PM"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {22, u"m/d/yyyy h:mm"},
    {37, u"#,##0 ;(#,##0)"},
    {38, u"#,##0 ;[Red](#,##0)"},
    {39, u"#,##0.00;(#,##0.00)"},
    {40, u"#,##0.00;[Red](#,##0.00)"},
    {41, u"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {42, u"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
    {43, u"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
    {44, u"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mmss.0"},
    {48, u"##0.0E+0"},
    {49, u"@"},
};

}  // namespace

std::span<const NamedCode> horizontalAlignments() {
  return kHorizontal;
}
std::span<const NamedCode> verticalAlignments() {
  return kVertical;
}
std::span<const NamedCode> underlineStyles() {
  return kUnderline;
}

// The names in each table are distinct, so the first match is the only one.
std::optional<int> codeOf(std::span<const NamedCode> table, std::string_view name) {
  for (const NamedCode& entry : table)
    if (entry.name == name) return entry.code;
  return std::nullopt;
}

// The first entry carrying `code` supplies the name.
std::optional<std::string_view> nameOf(std::span<const NamedCode> table, int code) {
  for (const NamedCode& entry : table)
    if (entry.code == code) return entry.name;
  return std::nullopt;
}

std::span<const BorderLine> borderLines() {
  return kLines;
}

// The exact pair is tried first. For example, xlContinuous with xlMedium gives "medium". Then the
// first entry with the same line style is used, so xlDot with xlThick gives "dotted".
std::string_view borderStyleName(int lineStyle, int weight) {
  for (const BorderLine& line : kLines)
    if (line.lineStyle == lineStyle && line.weight == weight) return line.name;
  for (const BorderLine& line : kLines)
    if (line.lineStyle == lineStyle) return line.name;
  // A line style missing from the table is written as "none".
  return "none";
}

// Ids absent from kBuiltIns, such as 23 to 36, give nothing; numberFormatCode then falls back to
// General.
std::optional<std::u16string_view> builtInFormat(unsigned id) {
  for (const BuiltIn& b : kBuiltIns)
    if (b.id == id) return b.code;
  return std::nullopt;
}

// The comparison is exact, with no normalising, so a code differing by a single character gets no
// built-in id and becomes a custom format.
std::optional<unsigned> builtInFormatId(std::u16string_view code) {
  for (const BuiltIn& b : kBuiltIns)
    if (b.code == code) return b.id;
  return std::nullopt;
}

}  // namespace gw::sheet::xlsx
