/*
 * Reads shared-string and inline-string items into a text with optional runs, and writes them
 * back. readStoredText walks <t> and <r> children in order, appending their decoded text and
 * recording each run's length in UTF-16 units with its own font properties. modelRuns turns those
 * into model runs by laying each over the cell's font. writeStoredText does the reverse: it emits
 * an <rPr> only for runs that differ from the cell font and copies unmodelled properties from the
 * element `extras` supplies.
 */
#include "standins/sheet/xlsx/rich_text_xml.h"

#include "standins/sheet/xlsx/font_xml.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

RunFont readRunFont(const pugi::xml_node& rPr) {
  RunFont font;
  font.rest = readFont(rPr, Font{});
  // Face and size are kept only when the <rPr> states them, so over() lets any missing one fall
  // back to the cell's font.
  if (child(rPr, "rFont") || child(rPr, "name")) font.name = font.rest.name;
  if (child(rPr, "sz")) font.size = font.rest.size;
  return font;
}

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

void writeT(pugi::xml_node parent, std::u16string_view text) {
  pugi::xml_node t = appendChild(parent, "t");
  // Leading or trailing blanks need xml:space="preserve" so that readers do not trim them.
  if (!text.empty() && (isBlank(text.front()) || isBlank(text.back())))
    t.append_attribute("xml:space") = "preserve";
  t.append_child(pugi::node_pcdata).set_value(encodeText(text).c_str());
}

// Children of a <font> or <rPr> that the model's Font covers; the rest are carried over.
bool modelled(std::string_view local) {
  for (std::string_view name : {"b", "i", "u", "vertAlign", "sz", "name", "rFont"})
    if (local == name) return true;
  return false;
}

}  // namespace

Font RunFont::over(const Font& cellFont) const {
  Font font = rest;
  font.name = name.value_or(cellFont.name);
  font.size = size.value_or(cellFont.size);
  return font;
}

std::string textOf(const pugi::xml_node& node) {
  std::string text;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return text;
}

std::string_view textView(const pugi::xml_node& node, std::string& joined) {
  pugi::xml_node first = node.first_child();
  if (!first) return {};
  // A lone text or CDATA child is returned as a view into the node without copying; any other mix
  // of children is joined into `joined`.
  if (!first.next_sibling() &&
      (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
    return first.value();
  joined = textOf(node);
  return joined;
}

StoredText readStoredText(const pugi::xml_node& item) {
  StoredText stored;
  std::string joined;
  for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    std::string_view local = localName(c);
    if (local == "t") {
      std::u16string piece = decodeText(textView(c, joined));
      // Plain text that follows runs becomes a run of its own that shows the cell's font.
      if (!stored.runs.empty()) stored.runs.push_back({piece.size(), std::nullopt});
      if (stored.text.empty())
        stored.text = std::move(piece);
      else
        stored.text += piece;
    } else if (local == "r") {
      // The first <r> after plain text turns that text into a leading run:
      // <t>ab</t><r><t>cd</t></r> gives text "abcd" and runs of length 2 and 2.
      if (stored.runs.empty() && !stored.text.empty())
        stored.runs.push_back({stored.text.size(), std::nullopt});
      std::u16string piece = decodeText(textView(child(c, "t"), joined));
      StoredText::Run run{piece.size(), std::nullopt};
      if (pugi::xml_node rPr = child(c, "rPr")) run.font = readRunFont(rPr);
      stored.runs.push_back(std::move(run));
      stored.text += piece;
    }
  }
  return stored;
}

std::vector<TextRun> modelRuns(const StoredText& stored, const Font& cellFont) {
  std::vector<TextRun> runs;
  for (const StoredText::Run& run : stored.runs)
    runs.push_back({run.length, run.font ? run.font->over(cellFont) : cellFont});
  return runs;
}

void writeStoredText(pugi::xml_node item, std::u16string_view text,
                     const std::vector<TextRun>& runs, const Font& cellFont,
                     const RunExtras& extras) {
  if (runs.empty()) {
    writeT(item, text);
    return;
  }
  std::size_t begin = 0;
  for (const TextRun& run : runs) {
    pugi::xml_node r = appendChild(item, "r");
    if (!(run.font == cellFont)) {
      pugi::xml_node rPr = appendChild(r, "rPr");
      // Only the non-modelled children of the extras element are copied, renamed with the item's
      // prefix; writeFont then adds the modelled properties.
      if (pugi::xml_node source = extras ? extras(begin) : pugi::xml_node()) {
        for (pugi::xml_node c = source.first_child(); c; c = c.next_sibling()) {
          if (c.type() == pugi::node_element && !modelled(localName(c)))
            rPr.append_copy(c).set_name((prefixOf(item) + std::string(localName(c))).c_str());
        }
      }
      writeFont(rPr, run.font, "rFont");
    }
    // begin is clamped and substr clips the length, so a run reaching past the text writes only
    // what exists. For example, text "abcdef" with runs of 2 and 4 gives "ab" and "cdef".
    writeT(r, text.substr(std::min(begin, text.size()), run.length));
    begin += run.length;
  }
}

}  // namespace gw::sheet::xlsx
