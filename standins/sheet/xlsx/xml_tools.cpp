/*
 * Thin helpers over pugixml that find elements and attributes by local name, so a prefixed part
 * reads like an unprefixed one. parseXml hands the part's buffer to the document and checks the
 * root, and writeXml serializes it back without indentation. The insertion helpers give each new
 * child the parent's prefix and place it by the schema sequence in an ElementOrder. canonicalKey
 * reduces an element to a string in which attribute order, and child order when asked, no longer
 * matter, so equal keys mark equivalent elements.
 */
#include "standins/sheet/xlsx/xml_tools.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gw::sheet::xlsx {

namespace {

// Collects whatever pugixml's save emits into one string, which writeXml then moves out.
struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

// A name missing from `order` gets order.size(), so it ranks after every listed name.
std::size_t orderOf(std::string_view local, ElementOrder order) {
  std::size_t i = 0;
  for (std::string_view name : order) {
    if (name == local) return i;
    ++i;
  }
  return order.size();
}

// Whether a qualified name ("x:c" or "c") has that local name. Local names hold no colon, so
// an unprefixed name matches only when equal; the walk stops at the first difference rather
// than measuring the whole name first, as cells look up a few short names many times.
bool hasLocalName(const char* qualifiedName, std::string_view local) {
  // For "x:c" and local "c", the first loop stops at once ('x' differs from 'c'), the second walks
  // to the colon at index 1, and p then points at "c", which matches to its end.
  const char* p = qualifiedName;
  std::size_t i = 0;
  while (i < local.size() && p[i] == local[i]) ++i;
  if (i == local.size() && p[i] == '\0') return true;
  while (p[i] != '\0' && p[i] != ':') ++i;
  // No colon means an unprefixed name that differed from `local`.
  if (p[i] != ':') return false;
  p += i + 1;
  for (i = 0; i < local.size(); ++i)
    if (p[i] != local[i]) return false;
  return p[i] == '\0';
}

}  // namespace

void parseXml(pugi::xml_document& doc, PartText text, const PartContext& where,
              std::string_view rootName) {
  const std::size_t size = text.size();
  // The document takes over the released buffer and parses it in place, so the buffer lives as
  // long as `doc`; the size is read before the hand-over.
  pugi::xml_parse_result result = doc.load_buffer_inplace_own(text.release(), size, kParseOptions);
  if (!result) {
    where.fail("malformed XML at byte " + std::to_string(result.offset) + ": " +
               result.description());
  }
  pugi::xml_node root = doc.document_element();
  // A missing root element is reported like a wrong one, quoting an empty name.
  if (!root || localName(root) != rootName) {
    where.fail("the root element is " + quoteForMessage(root ? root.name() : "") + ", not '" +
               std::string(rootName) + "'");
  }
}

std::string writeXml(const pugi::xml_document& doc) {
  StringWriter writer;
  // format_raw adds no indentation or line breaks between nodes.
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(writer.out);
}

void startDocument(pugi::xml_document& doc) {
  // Prepended so the declaration stays before a root element that is already present.
  pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
}

std::string_view localName(const char* qualifiedName) {
  std::string_view name(qualifiedName);
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string prefixOf(const pugi::xml_node& node) {
  std::string_view name(node.name());
  std::size_t colon = name.find(':');
  // The prefix keeps its colon, so prefixOf(parent) + local yields "x:c" directly.
  return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && hasLocalName(c.name(), local)) return c;
  return {};
}

pugi::xml_node nextSame(const pugi::xml_node& node) {
  std::string_view local = localName(node);
  for (pugi::xml_node c = node.next_sibling(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && hasLocalName(c.name(), local)) return c;
  return {};
}

pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (hasLocalName(a.name(), local)) return a;
  return {};
}

void setAttribute(pugi::xml_node node, const char* name, std::string_view value) {
  // Looks up the exact name given, not the local name, so "x:r" and "r" count as different
  // attributes here.
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  // set_value needs a terminated string, so the view is copied.
  a.set_value(std::string(value).c_str());
}

pugi::xml_node insertChild(pugi::xml_node parent, std::string_view local, ElementOrder order) {
  // The new element goes before the first sibling element of higher rank, so after its equals:
  // with order {a, b, c} and children a, c, a new b lands before c, and a second a also lands
  // before c, after the first.
  const std::string name = prefixOf(parent) + std::string(local);
  const std::size_t rank = orderOf(local, order);
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    // Text and comment nodes take no part in the ranking.
    if (c.type() != pugi::node_element) continue;
    if (orderOf(localName(c), order) > rank) return parent.insert_child_before(name.c_str(), c);
  }
  return parent.append_child(name.c_str());
}

pugi::xml_node ensureChild(pugi::xml_node parent, std::string_view local, ElementOrder order) {
  // An existing child is returned untouched; a second one is never added.
  pugi::xml_node existing = child(parent, local);
  return existing ? existing : insertChild(parent, local, order);
}

pugi::xml_node appendChild(pugi::xml_node parent, std::string_view local) {
  return parent.append_child((prefixOf(parent) + std::string(local)).c_str());
}

namespace {

// Elements nested deeper than anything a style or string holds get a key of their own, so a
// hostile nesting cannot exhaust the stack.
constexpr int kKeyDepth = 32;

std::string keyOf(const pugi::xml_node& node, bool sortChildren, int depth) {
  // Text and other non-element nodes key as "#" followed by their value.
  if (node.type() != pugi::node_element) return std::string("#") + node.value();
  if (depth > kKeyDepth) {
    // Past the depth limit, the node's own address serves as its key, so such an element never
    // equals another.
    return "<!" + std::to_string(reinterpret_cast<std::uintptr_t>(node.internal_object())) + ">";
  }
  std::vector<std::string> attributes;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    attributes.push_back(std::string(localName(a.name())) + "=" + a.value());
  std::sort(attributes.begin(), attributes.end());
  std::vector<std::string> children;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    children.push_back(keyOf(c, sortChildren, depth + 1));
  if (sortChildren) std::sort(children.begin(), children.end());
  std::string key = "<";
  key += localName(node);
  for (const std::string& a : attributes) key += " " + a + "\x1f";
  key += ">";
  for (const std::string& c : children) key += c;
  // For example, <v>5</v> gives "<v>#5</>".
  return key + "</>";
}

}  // namespace

std::string canonicalKey(const pugi::xml_node& node, bool sortChildren) {
  return keyOf(node, sortChildren, 0);
}

}  // namespace gw::sheet::xlsx
