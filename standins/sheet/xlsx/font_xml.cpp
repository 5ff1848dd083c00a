/*
 * Reads and writes a font's face, size, bold, italic, underline and vertical position as child
 * elements of a <font> or <rPr>. readFont starts from the base face and size and overrides each
 * property only where the node states it. writeFont turns each property back into children through
 * the helpers, so other children are left in place. In the helpers a flag is a bare element when
 * on and no element at all when off, and new children go in by the kFont order.
 */
#include "standins/sheet/xlsx/font_xml.h"

#include <algorithm>
#include <string>

#include "platform/text.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/style_tables.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// Off when the element is absent; otherwise the result is parseBool's verdict on its "val" text,
// with true passed as the second argument.
bool flag(const pugi::xml_node& node, std::string_view local) {
  pugi::xml_node element = child(node, local);
  return element && parseBool(attribute(element, "val").value(), true);
}

// Loops so that every copy goes, even if the node holds the same child more than once; it stops
// once child finds none.
void removeAll(pugi::xml_node node, std::string_view local) {
  while (pugi::xml_node element = child(node, local)) node.remove_child(element);
}

// The single child `local`, with its attributes cleared, added in order when missing.
pugi::xml_node fresh(pugi::xml_node node, std::string_view local) {
  pugi::xml_node element = child(node, local);
  // New elements go in through insertChild with the kFont order, so they land where that order
  // puts them rather than at the end.
  if (!element) return insertChild(node, local, order::kFont);
  while (pugi::xml_attribute a = element.first_attribute()) element.remove_attribute(a);
  return element;
}

// On leaves one attribute-free element; off removes every copy, never writing a val of its own.
void writeFlag(pugi::xml_node node, std::string_view local, bool on) {
  if (on)
    fresh(node, local);
  else
    removeAll(node, local);
}

}  // namespace

Font readFont(const pugi::xml_node& node, const Font& base) {
  // Fields other than name and size keep Font's defaults, so bold, italic, underline and position
  // come only from this node and never from base.
  Font font;
  font.name = base.name;
  font.size = base.size;
  // Both face names are tried in turn, so when both are present "rFont", read second, wins; an
  // element with an empty val leaves the face found so far.
  for (std::string_view face : {"name", "rFont"}) {
    pugi::xml_node element = child(node, face);
    if (element && *attribute(element, "val").value())
      font.name = utf8ToUtf16(attribute(element, "val").value());
  }
  if (pugi::xml_node sz = child(node, "sz")) {
    // A size parseNumber rejects keeps base's size; a number out of range is clamped, so a size
    // below kMinFontSize reads as kMinFontSize.
    if (auto size = parseNumber(attribute(sz, "val").value()))
      font.size = std::clamp(*size, kMinFontSize, kMaxFontSize);
  }
  font.bold = flag(node, "b");
  font.italic = flag(node, "i");
  if (pugi::xml_node u = child(node, "u")) {
    pugi::xml_attribute val = attribute(u, "val");
    // A <u/> without val, or with a val underlineStyles does not list, reads as single underline.
    font.underline = val ? codeOf(underlineStyles(), val.value()).value_or(xlUnderlineStyleSingle)
                         : xlUnderlineStyleSingle;
  }
  if (pugi::xml_node vertAlign = child(node, "vertAlign")) {
    // Any other val leaves position at Font's default.
    std::string_view val = attribute(vertAlign, "val").value();
    if (val == "superscript") font.position = VerticalPosition::Superscript;
    if (val == "subscript") font.position = VerticalPosition::Subscript;
  }
  return font;
}

void writeFont(pugi::xml_node node, const Font& font, std::string_view faceElement) {
  writeFlag(node, "b", font.bold);
  writeFlag(node, "i", font.italic);
  if (font.underline == xlUnderlineStyleNone) {
    removeAll(node, "u");
  } else {
    pugi::xml_node u = fresh(node, "u");
    // Single is written as a bare <u/>, which readFont reads back as single; other styles take
    // their name from nameOf, with "single" as the fallback.
    if (font.underline != xlUnderlineStyleSingle)
      u.append_attribute("val") =
          std::string(nameOf(underlineStyles(), font.underline).value_or("single")).c_str();
  }
  if (font.position == VerticalPosition::Baseline) {
    removeAll(node, "vertAlign");
  } else {
    fresh(node, "vertAlign").append_attribute("val") =
        font.position == VerticalPosition::Superscript ? "superscript" : "subscript";
  }
  // The size is written on every call, replacing any attributes "sz" had.
  fresh(node, "sz").append_attribute("val") = numberText(font.size).c_str();
  const std::string face = utf16ToUtf8(font.name);
  pugi::xml_node faceNode = child(node, faceElement);
  // The face is rewritten only when no face element exists or its val differs, so an unchanged
  // face keeps its "scheme" child; a changed face removes "scheme" first.
  if (!faceNode || face != attribute(faceNode, "val").value()) {
    removeAll(node, "scheme");
    fresh(node, faceElement).append_attribute("val") = face.c_str();
  }
}

}  // namespace gw::sheet::xlsx
