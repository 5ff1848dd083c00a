/*
 * Turns a model cell format into a cellXfs index in the workbook's style sheet. The sheet is
 * opened, or created with minimal content, on first use, and touch() marks it for writing back
 * just before the first change. For each request the base xf is copied into a scratch document and
 * only the parts that differ are patched. Fonts and borders are built the same way by copying
 * their own base entries. Each candidate is then matched by canonical key against the existing
 * entries of its list, and appended only when nothing matches. finish() rewrites the count
 * attribute of every list that grew.
 */
#include "standins/sheet/xlsx/style_writer.h"

#include <algorithm>

#include "platform/text.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/font_xml.h"
#include "standins/sheet/xlsx/new_workbook.h"
#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/style_sheet.h"
#include "standins/sheet/xlsx/style_tables.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/workbook_links.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// The element each list holds.
std::string_view entryName(std::string_view list) {
  // Any list name other than the three above is treated as numFmts.
  if (list == "cellXfs") return "xf";
  if (list == "fonts") return "font";
  if (list == "borders") return "border";
  return "numFmt";
}

void removeAttribute(pugi::xml_node node, const char* name) {
  node.remove_attribute(name);
}

// A flag that is off is removed rather than written as "0".
void setFlag(pugi::xml_node node, const char* name, bool on) {
  if (on)
    setAttribute(node, name, "1");
  else
    removeAttribute(node, name);
}

// Draws one line into a side element (left, right, top, bottom or diagonal) that showed `old`.
// A colour that did not change keeps the file's own statement of it (a theme colour, a tint);
// a new one is written as a palette index when the workbook's palette holds it, else as RGB.
void writeLine(pugi::xml_node side, const Border& line, const Border& old,
               const ColourResolver& colours) {
  while (pugi::xml_attribute a = side.first_attribute()) side.remove_attribute(a);
  // A side with no line keeps its element but loses every attribute and child.
  if (!line.hasLine()) {
    while (side.first_child()) side.remove_child(side.first_child());
    return;
  }
  setAttribute(side, "style", borderStyleName(line.lineStyle, line.weight));
  pugi::xml_node color = child(side, "color");
  // A colour counts as unchanged only when the old side also had a line with the same index and
  // own-RGB state.
  const bool sameColour =
      old.hasLine() && line.colorIndex == old.colorIndex && line.ownRgb == old.ownRgb;
  // The existing color element is kept untouched, together with whatever theme or tint it states.
  if (sameColour && color) return;
  // An automatic colour is shown by having no color element at all.
  if (line.colorIndex == xlColorIndexAutomatic) {
    if (color) side.remove_child(color);
    return;
  }
  if (!color) color = appendChild(side, "color");
  // A palette index is written only when the colour is not the line's own RGB and the palette
  // entry at that index equals it.
  if (!line.ownRgb && colours.paletteEntry(line.colorIndex) == line.rgb())
    ColourResolver::writeColourIndex(color, line.colorIndex);
  else
    ColourResolver::writeRgb(color, line.rgb());
}

pugi::xml_node sideElement(pugi::xml_node border, std::string_view name,
                           std::string_view alternative) {
  // An existing element under either name is reused. Otherwise a new one is inserted at its schema
  // position under the primary name.
  if (pugi::xml_node node = child(border, name)) return node;
  if (!alternative.empty())
    if (pugi::xml_node node = child(border, alternative)) return node;
  return insertChild(border, name, order::kBorder);
}

}  // namespace

StyleWriter::StyleWriter(PartEditor& parts, std::string workbookPart, const ColourResolver& colours,
                         std::vector<CellFormat>& cellFormats)
    : parts_(parts),
      workbookPart_(std::move(workbookPart)),
      colours_(colours),
      cellFormats_(cellFormats) {}

pugi::xml_node StyleWriter::sheet() {
  // After the first call the cached document is returned, so the part lookup or creation happens
  // once.
  if (styles_) return styles_->document_element();
  WorkbookLinks links(parts_, workbookPart_);
  if (std::optional<std::string> part = links.target(rel::kStyles)) {
    stylesPart_ = *part;
    styles_ = &parts_.view(stylesPart_, "styleSheet");
  } else {
    // A package without a style sheet gets ours, its one format being the default format.
    stylesPart_ = "xl/styles.xml";
    // The part name is chosen to avoid clashes. For example, if xl/styles.xml exists,
    // xl/styles2.xml is tried, then xl/styles3.xml, and so on.
    for (int n = 2; parts_.exists(stylesPart_); ++n)
      stylesPart_ = "xl/styles" + std::to_string(n) + ".xml";
    styles_ = &parts_.create(stylesPart_);
    // The minimal sheet's one format uses the font of cellFormats_[0], so cellFormats_ must not be
    // empty here.
    writeMinimalStyles(*styles_, cellFormats_.front().font);
    links.add(stylesPart_, rel::kStyles, content::kStyles);
    // A freshly created part must be written even if nothing else is changed.
    touched_ = true;
  }
  return styles_->document_element();
}

void StyleWriter::touch() {
  if (touched_) return;
  // This runs once, on the first change, so the part editor knows to write this part back.
  parts_.edit(stylesPart_, "styleSheet");  // the same document, now to be written back
  touched_ = true;
}

pugi::xml_node StyleWriter::list(std::string_view name) {
  pugi::xml_node existing = child(sheet(), name);
  if (existing) return existing;
  // Adding a missing list is itself a change, so touch() comes before the insert.
  touch();
  return insertChild(sheet(), name, order::kStyleSheet);
}

const std::vector<pugi::xml_node>& StyleWriter::entries(std::string_view listName,
                                                        bool anyChildOrder) {
  const std::string key(listName);
  auto [it, fresh] = entries_.try_emplace(key);
  // The list is scanned once; later calls return the cached vector of nodes.
  if (fresh) {
    std::unordered_map<std::string, std::uint32_t>& known = keys_[key];
    pugi::xml_node container = child(sheet(), listName);
    for (pugi::xml_node e = child(container, entryName(listName)); e; e = nextSame(e)) {
      // try_emplace keeps the first index for a key, so among duplicate entries only the earliest
      // is ever reused.
      known.try_emplace(canonicalKey(e, anyChildOrder),
                        static_cast<std::uint32_t>(it->second.size()));
      it->second.push_back(e);
    }
  }
  return it->second;
}

std::uint32_t StyleWriter::findOrAppend(std::string_view listName, const pugi::xml_node& candidate,
                                        bool anyChildOrder) {
  // The key map must exist before the lookup below, so this call builds it if needed.
  entries(listName, anyChildOrder);
  const std::string key(listName);
  std::unordered_map<std::string, std::uint32_t>& known = keys_[key];
  std::string candidateKey = canonicalKey(candidate, anyChildOrder);
  // An equal entry already present is reused, and nothing is written.
  if (auto it = known.find(candidateKey); it != known.end()) return it->second;
  touch();
  pugi::xml_node container = list(listName);
  pugi::xml_node added = container.append_copy(candidate);
  // The scratch candidate has an unprefixed name, so the copy is renamed with the list's own
  // prefix.
  added.set_name((prefixOf(container) + std::string(entryName(listName))).c_str());
  std::vector<pugi::xml_node>& all = entries_[key];
  const auto index = static_cast<std::uint32_t>(all.size());
  all.push_back(added);
  known.emplace(std::move(candidateKey), index);
  // grown_ tells finish() which counts to rewrite.
  grown_.insert(key);
  return index;
}

pugi::xml_node StyleWriter::fontOf(std::uint32_t style) {
  const std::vector<pugi::xml_node>& xfs = entries("cellXfs", false);
  const std::vector<pugi::xml_node>& fonts = entries("fonts", true);
  if (style >= xfs.size()) return {};
  // A missing or unparsable fontId counts as font 0.
  std::uint32_t font = parseIndex(attribute(xfs[style], "fontId").value(), 1u << 24).value_or(0);
  return font < fonts.size() ? fonts[font] : pugi::xml_node();
}

std::uint32_t StyleWriter::fontFor(const Font& font, std::uint32_t baseFont) {
  const std::vector<pugi::xml_node>& fonts = entries("fonts", true);
  // The candidate starts as a copy of the base font, so whatever writeFont does not write carries
  // over. Without a base it starts as an empty font.
  pugi::xml_node candidate = baseFont < fonts.size() ? scratch_.append_copy(fonts[baseFont])
                                                     : scratch_.append_child("font");
  writeFont(candidate, font, "name");
  std::uint32_t index = findOrAppend("fonts", candidate, true);
  // The scratch copy is discarded whether the result was found or appended.
  scratch_.remove_child(candidate);
  return index;
}

std::uint32_t StyleWriter::borderFor(const CellBorders& borders, std::uint32_t baseBorder) {
  const std::vector<pugi::xml_node>& all = entries("borders", true);
  pugi::xml_node candidate = baseBorder < all.size() ? scratch_.append_copy(all[baseBorder])
                                                     : scratch_.append_child("border");
  // `old` is read back from the copy, so each side can be compared with what the base border
  // shows. Only sides that changed are rewritten.
  const CellBorders old = readBorders(candidate, colours_);
  struct Side {
    BorderIndex index;
    std::string_view name;
    std::string_view alternative;
  };
  for (const Side& side :
       {Side{BorderIndex::Left, "left", "start"}, Side{BorderIndex::Right, "right", "end"},
        Side{BorderIndex::Top, "top", ""}, Side{BorderIndex::Bottom, "bottom", ""}}) {
    if (!(borders[side.index] == old[side.index]))
      writeLine(sideElement(candidate, side.name, side.alternative), borders[side.index],
                old[side.index], colours_);
  }
  const Border& down = borders[BorderIndex::DiagonalDown];
  const Border& up = borders[BorderIndex::DiagonalUp];
  // Both flags are rewritten together because one diagonal element serves both. When both
  // directions have lines, the down line is drawn.
  if (!(down == old[BorderIndex::DiagonalDown]) || !(up == old[BorderIndex::DiagonalUp])) {
    setFlag(candidate, "diagonalDown", down.hasLine());
    setFlag(candidate, "diagonalUp", up.hasLine());
    // The old colour used for comparison is the old down line's if it had one, otherwise the old
    // up line's.
    const Border& oldDiagonal = old[BorderIndex::DiagonalDown].hasLine()
                                    ? old[BorderIndex::DiagonalDown]
                                    : old[BorderIndex::DiagonalUp];
    writeLine(sideElement(candidate, "diagonal", ""), down.hasLine() ? down : up, oldDiagonal,
              colours_);
  }
  std::uint32_t index = findOrAppend("borders", candidate, true);
  scratch_.remove_child(candidate);
  return index;
}

std::uint32_t StyleWriter::numberFormatFor(const std::u16string& code) {
  // A code that exactly matches a built-in format uses that id and adds nothing.
  if (std::optional<unsigned> id = builtInFormatId(code)) return *id;
  // Asking for the list adds numFmts, and touches the sheet, when it is missing, even if the code
  // later turns out to exist.
  pugi::xml_node formats = list("numFmts");
  std::uint32_t next = kFirstCustomFormatId;
  for (pugi::xml_node f = child(formats, "numFmt"); f; f = nextSame(f)) {
    std::optional<std::uint32_t> id = parseIndex(attribute(f, "numFmtId").value(), 1u << 24);
    if (!id) continue;
    if (decodeText(attribute(f, "formatCode").value()) == code) return *id;
    // The new id is one past the highest id seen, and never below kFirstCustomFormatId. For
    // example, ids 164 and 170 give 171. Entries whose id does not parse are skipped.
    next = std::max(next, *id + 1);
  }
  touch();
  pugi::xml_node added = appendChild(formats, "numFmt");
  added.append_attribute("numFmtId") = next;
  added.append_attribute("formatCode") = encodeText(code).c_str();
  numberFormatsAdded_ = true;
  return next;
}

std::uint32_t StyleWriter::styleFor(const CellFormat& wanted, std::uint32_t base) {
  // An out-of-range base falls back to entry 0.
  if (base >= cellFormats_.size()) base = 0;
  const CellFormat& old = cellFormats_[base];
  // An unchanged format keeps its own entry, even if an equal one exists elsewhere.
  if (old == wanted) return base;
  const std::vector<pugi::xml_node>& xfs = entries("cellXfs", false);
  pugi::xml_node candidate =
      base < xfs.size() ? scratch_.append_copy(xfs[base]) : scratch_.append_child("xf");
  auto indexOf = [&](const char* name) {
    // The ids are read from the copy, so the font and border builders start from what the base xf
    // uses.
    return parseIndex(attribute(candidate, name).value(), 1u << 24).value_or(0);
  };
  if (!(wanted.font == old.font)) {
    setAttribute(candidate, "fontId", std::to_string(fontFor(wanted.font, indexOf("fontId"))));
    setAttribute(candidate, "applyFont", "1");
  }
  if (!(wanted.borders == old.borders)) {
    setAttribute(candidate, "borderId",
                 std::to_string(borderFor(wanted.borders, indexOf("borderId"))));
    setAttribute(candidate, "applyBorder", "1");
  }
  if (wanted.numberFormat != old.numberFormat) {
    setAttribute(candidate, "numFmtId", std::to_string(numberFormatFor(wanted.numberFormat)));
    setAttribute(candidate, "applyNumberFormat", "1");
  }
  if (wanted.horizontalAlignment != old.horizontalAlignment ||
      wanted.verticalAlignment != old.verticalAlignment || wanted.wrapText != old.wrapText) {
    // All three alignment attributes are cleared, then only non-default values are written back.
    // An alignment left empty is removed entirely.
    pugi::xml_node alignment = ensureChild(candidate, "alignment", order::kXf);
    alignment.remove_attribute("horizontal");
    alignment.remove_attribute("vertical");
    alignment.remove_attribute("wrapText");
    if (wanted.horizontalAlignment != xlGeneral)
      setAttribute(alignment, "horizontal",
                   nameOf(horizontalAlignments(), wanted.horizontalAlignment).value_or("general"));
    if (wanted.verticalAlignment != xlBottom)
      setAttribute(alignment, "vertical",
                   nameOf(verticalAlignments(), wanted.verticalAlignment).value_or("bottom"));
    if (wanted.wrapText) setAttribute(alignment, "wrapText", "1");
    if (!alignment.first_attribute() && !alignment.first_child()) candidate.remove_child(alignment);
    setAttribute(candidate, "applyAlignment", "1");
  }
  // Numbers are required of a new entry.
  for (const char* required : {"numFmtId", "fontId", "fillId", "borderId"})
    if (!candidate.attribute(required)) setAttribute(candidate, required, "0");
  // cellXfs is keyed with child order significant, unlike fonts and borders.
  std::uint32_t index = findOrAppend("cellXfs", candidate, false);
  scratch_.remove_child(candidate);
  // An index equal to the current size means a new entry was just appended, so its format is
  // recorded to keep cellFormats_ in step with cellXfs.
  if (index == cellFormats_.size()) cellFormats_.push_back(wanted);
  return index;
}

void StyleWriter::finish() {
  // Nothing is rewritten when the sheet was never changed.
  if (!touched_) return;
  for (const std::string& name : grown_)
    setAttribute(list(name), "count", std::to_string(entries_[name].size()));
  // numberFormatFor appends without using entries_, so the numFmt count comes from walking the
  // list.
  if (numberFormatsAdded_) {
    pugi::xml_node formats = list("numFmts");
    std::size_t count = 0;
    for (pugi::xml_node f = child(formats, "numFmt"); f; f = nextSame(f)) ++count;
    setAttribute(formats, "count", std::to_string(count));
  }
}

}  // namespace gw::sheet::xlsx
