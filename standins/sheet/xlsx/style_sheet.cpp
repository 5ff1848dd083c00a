/*
 * Reads styles.xml into the model's cell formats, one per cellXfs xf. All fonts and borders are
 * read into lists first, and each xf then picks from them by its fontId and borderId.
 * Number-format codes are looked up by id and cached, and alignment and wrap are read from the
 * xf's alignment child. Empty or missing lists are padded with one default entry, so index 0 is
 * always valid and an xf lacking an index attribute resolves to it.
 */
#include "standins/sheet/xlsx/style_sheet.h"

#include <map>
#include <string>

#include "platform/text.h"
#include "standins/sheet/xlsx/font_xml.h"
#include "standins/sheet/xlsx/style_tables.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// This is the upper bound passed to parseIndex for every style index read in this file.
constexpr std::uint32_t kMaxStyleIndex = 1u << 24;

Border readLine(const pugi::xml_node& side, const ColourResolver& colours) {
  Border line;
  if (!side) return line;
  std::string_view style = attribute(side, "style").value();
  // The loop does not stop at a match, but the table's names are distinct, so at most one entry
  // applies. A style name missing from the table leaves the line default-constructed.
  for (const BorderLine& entry : borderLines()) {
    if (entry.name == style) {
      line.lineStyle = entry.lineStyle;
      line.weight = entry.weight;
    }
  }
  // A colour is read only when there is a line to carry it.
  if (line.hasLine()) {
    const StatedColour colour = colours.resolve(child(side, "color"));
    line.setColour(colour.index, colour.rgb);
  }
  return line;
}

// An index attribute of an xf that must name one of `count` entries.
std::uint32_t indexAttribute(const pugi::xml_node& xf, std::string_view name, std::size_t count,
                             std::size_t position, const PartContext& where) {
  pugi::xml_attribute a = attribute(xf, name);
  // A missing attribute means index 0.
  if (!a) return 0;
  std::optional<std::uint32_t> index = parseIndex(a.value(), kMaxStyleIndex);
  // A value that is unparsable or not below `count` is reported through where.fail. The message
  // names the xf's position, the attribute, the quoted value and how many entries exist.
  if (!index || *index >= count) {
    where.fail("cell format " + std::to_string(position) + " has " + std::string(name) + " " +
               quoteForMessage(a.value()) + ", but there are " + std::to_string(count));
  }
  return *index;
}

}  // namespace

std::u16string numberFormatCode(const pugi::xml_node& styleSheet, unsigned id) {
  // The first numFmt whose id parses to `id` wins. An unparsable id yields an empty optional,
  // which never equals `id`.
  for (pugi::xml_node f = child(child(styleSheet, "numFmts"), "numFmt"); f; f = nextSame(f)) {
    if (parseIndex(attribute(f, "numFmtId").value(), kMaxStyleIndex) == id)
      return decodeText(attribute(f, "formatCode").value());
  }
  if (auto code = builtInFormat(id)) return std::u16string(*code);
  return kGeneralFormat;
}

CellBorders readBorders(const pugi::xml_node& border, const ColourResolver& colours) {
  CellBorders borders;
  // Each side prefers its own name; left falls back to start and right to end, while top and
  // bottom have no alternative.
  auto side = [&](std::string_view name, std::string_view alternative) {
    pugi::xml_node node = child(border, name);
    return node ? node : child(border, alternative);
  };
  borders[BorderIndex::Left] = readLine(side("left", "start"), colours);
  borders[BorderIndex::Right] = readLine(side("right", "end"), colours);
  borders[BorderIndex::Top] = readLine(child(border, "top"), colours);
  borders[BorderIndex::Bottom] = readLine(child(border, "bottom"), colours);
  // One diagonal element serves both directions. Its line is copied into each direction whose flag
  // is set, so with both flags the two diagonals are identical.
  Border diagonal = readLine(child(border, "diagonal"), colours);
  if (parseBool(attribute(border, "diagonalDown").value(), false))
    borders[BorderIndex::DiagonalDown] = diagonal;
  if (parseBool(attribute(border, "diagonalUp").value(), false))
    borders[BorderIndex::DiagonalUp] = diagonal;
  return borders;
}

std::vector<CellFormat> readCellFormats(const pugi::xml_document* styles,
                                        const ColourResolver& colours, const PartContext& where) {
  // Without a style sheet every cell has the one default format.
  if (!styles) return std::vector<CellFormat>(1);
  pugi::xml_node sheet = styles->document_element();

  std::vector<Font> fonts;
  for (pugi::xml_node f = child(child(sheet, "fonts"), "font"); f; f = nextSame(f))
    fonts.push_back(readFont(f, fonts.empty() ? Font{} : fonts.front()));
  // Padding keeps fonts[0] valid for xfs that have no fontId.
  if (fonts.empty()) fonts.emplace_back();

  std::vector<CellBorders> borders;
  for (pugi::xml_node b = child(child(sheet, "borders"), "border"); b; b = nextSame(b))
    borders.push_back(readBorders(b, colours));
  if (borders.empty()) borders.emplace_back();

  // The cache means each id is searched for in numFmts only once, however many xfs share it.
  std::map<unsigned, std::u16string> codes;  // number formats met so far
  std::vector<CellFormat> formats;
  for (pugi::xml_node xf = child(child(sheet, "cellXfs"), "xf"); xf; xf = nextSame(xf)) {
    const std::size_t position = formats.size();
    CellFormat format;
    format.font = fonts[indexAttribute(xf, "fontId", fonts.size(), position, where)];
    format.borders = borders[indexAttribute(xf, "borderId", borders.size(), position, where)];
    // numFmtId is only bounded, not checked against the numFmts present. An id with no custom or
    // built-in code gets the General code through numberFormatCode.
    unsigned numFmtId = indexAttribute(xf, "numFmtId", kMaxStyleIndex, position, where);
    auto known = codes.find(numFmtId);
    if (known == codes.end())
      known = codes.emplace(numFmtId, numberFormatCode(sheet, numFmtId)).first;
    format.numberFormat = known->second;
    // Without an alignment child the CellFormat defaults remain. An unknown horizontal or vertical
    // name falls back to xlGeneral or xlBottom.
    if (pugi::xml_node alignment = child(xf, "alignment")) {
      format.horizontalAlignment =
          codeOf(horizontalAlignments(), attribute(alignment, "horizontal").value())
              .value_or(xlGeneral);
      format.verticalAlignment =
          codeOf(verticalAlignments(), attribute(alignment, "vertical").value()).value_or(xlBottom);
      format.wrapText = parseBool(attribute(alignment, "wrapText").value(), false);
    }
    formats.push_back(std::move(format));
  }
  // An empty or missing cellXfs still gives one format, built on the first font, so callers can
  // always use index 0.
  if (formats.empty()) {
    CellFormat format;
    format.font = fonts.front();
    formats.push_back(format);
  }
  return formats;
}

}  // namespace gw::sheet::xlsx
