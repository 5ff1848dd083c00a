/*
 * Picks the text style for new texts and adds it to the STYLE table when the drawing lacks it. The
 * constructor settles current_ once. styleFor then caches one answer for ASCII contents and one
 * for the rest, so repeated calls neither search nor add again. A missing style is copied by
 * resolve from the matching record of a freshly built new-drawing template.
 */
#include "standins/cad/file/text_styles.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "standins/cad/dxf/new_drawing.h"
#include "standins/cad/file/table_records.h"

namespace gw::cad::file {

namespace {

constexpr int kShapeFile = 1;  // STYLE flag: a table of shapes, no text style

// Font files of Chinese faces, as parts of lower-case file names.
constexpr std::string_view kChineseFonts[] = {
    "simsun",  "simhei", "simkai", "simfang", "fangsong",    "kaiti",         "msyh",
    "mingliu", "uming",  "ukai",   "wqy",     "notosanscjk", "noto sans cjk", "sourcehan",
};

const dxf::Table* styleTable(const dxf::Document& document) {
  const dxf::Tables* tables = document.tables();
  return tables ? tables->find("STYLE") : nullptr;
}

// No 70, or a 70 without the shape-file bit, means a text style; an unreadable 70 counts as 0.
bool isTextStyle(const dxf::Record& style) {
  const dxf::Tag* flags = style.find(70);
  return !flags || (flags->toInteger().value_or(0) & kShapeFile) == 0;
}

// Any non-blank big font (4) passes. Otherwise the lower-cased font file (3) must contain one of
// kChineseFonts, so a path or extension around the name still matches.
bool canShowChinese(const dxf::Record& style) {
  const dxf::Tag* bigFont = style.find(4);
  if (bigFont && !bigFont->trimmed().empty()) return true;
  const dxf::Tag* font = style.find(3);
  if (!font) return false;
  std::string name(font->trimmed());
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::any_of(std::begin(kChineseFonts), std::end(kChineseFonts),
                     [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

// Styles with a non-zero 40 are passed over when styleFor looks for a Chinese style.
bool hasFixedHeight(const dxf::Record& style) {
  const dxf::Tag* height = style.find(40);
  return height && height->toDouble().value_or(0.0) != 0.0;
}

// Any UTF-16 unit at or above 0x80, surrogates included, counts.
bool beyondAscii(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; });
}

}  // namespace

// Tried in order: $TEXTSTYLE (group 7), the first text's style, Standard. A name counts only when
// the table has it and it is no shape file; with no STYLE table, Standard is taken.
TextStyles::TextStyles(const dxf::Document& document, std::string_view firstTextStyle) {
  const dxf::Table* styles = styleTable(document);
  const dxf::Tag* headerStyle = document.headerValue("$TEXTSTYLE", 7);
  std::initializer_list<std::string_view> candidates = {
      headerStyle ? headerStyle->trimmed() : std::string_view(), firstTextStyle, "Standard"};
  for (std::string_view name : candidates) {
    const dxf::Record* style = styles && !name.empty() ? styles->find(name) : nullptr;
    if (style && isTextStyle(*style)) {
      current_ = std::string(style->name());
      return;
    }
  }
  current_ = "Standard";
}

std::string TextStyles::styleFor(dxf::Document& document, std::u16string_view contents) {
  if (!beyondAscii(contents)) {
    if (plain_) return *plain_;
    // Standard is the template record to copy when current_ is missing from the table.
    std::string name = resolve(document, current_, "Standard");
    // Once there is a STYLE table, it holds the style or never will: asking again changes
    // nothing, and nothing takes records out of the table.
    if (styleTable(document) != nullptr) plain_ = name;
    return name;
  }
  if (chinese_) return *chinese_;

  const dxf::Table* styles = styleTable(document);
  // Without a STYLE table nothing can be added, so the current style is kept.
  if (styles == nullptr) return chinese_.emplace(current_);
  const dxf::Record* current = styles->find(current_);
  if (current && canShowChinese(*current)) return chinese_.emplace(current_);
  // Table order decides which existing style wins.
  for (const dxf::Record& style : styles->records) {
    if (isTextStyle(style) && canShowChinese(style) && !hasFixedHeight(style))
      return chinese_.emplace(style.name());
  }
  // A record of the base name may exist yet fail the checks above, so 1, 2 and so on are appended
  // until the name is free.
  std::string name(dxf::kChineseTextStyle);
  for (int n = 1; styles->find(name) != nullptr; ++n)
    name = std::string(dxf::kChineseTextStyle) + std::to_string(n);
  // Cached even when the template lacks the style and nothing was added.
  return chinese_.emplace(resolve(document, name, dxf::kChineseTextStyle));
}

std::string TextStyles::resolve(dxf::Document& document, std::string_view wanted,
                                std::string_view templateStyle) {
  dxf::Table* styles = findTable(document, "STYLE");
  // Nothing is added when the drawing has no STYLE table or already has `wanted`. In every case
  // the result is `wanted` itself.
  if (styles == nullptr || styles->find(wanted) != nullptr) return std::string(wanted);
  // A whole new document is built just to copy one record.
  const dxf::Document fresh = dxf::newDocument();
  const dxf::Table* patterns = styleTable(fresh);
  const dxf::Record* pattern = patterns ? patterns->find(templateStyle) : nullptr;
  if (pattern == nullptr) return std::string(wanted);
  addTableRecord(document, *styles, *pattern, wanted);
  return std::string(wanted);
}

}  // namespace gw::cad::file
