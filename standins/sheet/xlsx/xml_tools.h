// Reading and writing the XML parts of a package with pugixml, by local element names so that
// parts written with a namespace prefix ("x:c") read like those without.
#pragma once

#include <pugixml.hpp>

#include <span>
#include <string>
#include <string_view>

#include "standins/sheet/xlsx/package.h"
#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

// The local names of the children an element may have, in the sequence the schema requires.
using ElementOrder = std::span<const std::string_view>;

// Whitespace-only texts (a cell holding " ") and the XML declaration survive a round trip.
inline constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration;

// Parses a part into `doc`, which takes over the text (no copy is made); malformed XML, or a
// root element other than `rootName`, raises XlsxError naming the file and part.
void parseXml(pugi::xml_document& doc, PartText text, const PartContext& where,
              std::string_view rootName);
// The part as bytes: UTF-8, no indentation, nothing added or dropped.
std::string writeXml(const pugi::xml_document& doc);
// A new document with the usual declaration.
void startDocument(pugi::xml_document& doc);

std::string_view localName(const char* qualifiedName);
inline std::string_view localName(const pugi::xml_node& node) {
  return localName(node.name());
}
// "x:" for an element named "x:c", "" for one without prefix.
std::string prefixOf(const pugi::xml_node& node);

// The first child element with that local name (or a null node).
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local);
// The next sibling element with the same local name.
pugi::xml_node nextSame(const pugi::xml_node& node);
// The attribute with that local name, whatever its prefix.
pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view local);
// Sets an attribute, adding it when missing.
void setAttribute(pugi::xml_node node, const char* name, std::string_view value);

// Adds a child element with the parent's prefix, placed among its siblings by `order` (the
// local names the schema allows, in sequence); names missing from `order` go last.
pugi::xml_node insertChild(pugi::xml_node parent, std::string_view local, ElementOrder order);
// The child with that local name, added in order when missing.
pugi::xml_node ensureChild(pugi::xml_node parent, std::string_view local, ElementOrder order);
// Appends a child element with the parent's prefix.
pugi::xml_node appendChild(pugi::xml_node parent, std::string_view local);

// An element as a key that ignores attribute order and, for elements whose children may come
// in any order, child order: two elements with equal keys say the same thing.
std::string canonicalKey(const pugi::xml_node& node, bool sortChildren);

}  // namespace gw::sheet::xlsx
