/*
 * Maps between part names and the targets written in relationship parts, and edits relationship
 * and content-type XML in place. Part names are kept without a leading "/". resolveTarget turns a
 * stored target into such a name, relativeTarget goes the other way, and fromRoot adds the "/"
 * that PartName attributes carry. readRelationships resolves each internal target against its
 * source part, while addRelationship writes its target exactly as given. Overrides are matched by
 * name without regard to case, so addOverride leaves one entry per part.
 */
#include "standins/sheet/xlsx/package_parts.h"

#include <algorithm>
#include <set>

#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// The folder prefix of a part including its trailing "/", e.g. "xl/" for "xl/workbook.xml"; it is
// empty for a root-level part, so relative targets from such a part resolve against the root.
std::string folderOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A part's name as written from the package's root: "/" before it.
std::string fromRoot(std::string_view part) {
  std::string name = "/";
  name += part;
  return name;
}

// Splits a path at "/" and resolves "." and "..".
std::vector<std::string> segments(std::string_view path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  // Using <= also visits the piece after the last "/", which may be empty. Empty and "." pieces
  // are skipped, and ".." drops the last kept piece or does nothing at the root. Example:
  // "xl/worksheets/../styles.xml" gives xl and styles.xml.
  while (i <= path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(i, end - i);
    if (piece == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!piece.empty() && piece != ".") {
      out.emplace_back(piece);
    }
    i = end + 1;
  }
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

bool samePartName(std::string_view a, std::string_view b) {
  // Part names compare equal with or without a leading "/" and ignore ASCII case, so
  // "/XL/Styles.xml" equals "xl/styles.xml".
  if (!a.empty() && a.front() == '/') a.remove_prefix(1);
  if (!b.empty() && b.front() == '/') b.remove_prefix(1);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return low(x) == low(y);
         });
}

}  // namespace

std::string relationshipsPartOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  std::string folder =
      slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
  std::string name(slash == std::string_view::npos ? part : part.substr(slash + 1));
  // For the package itself (part "") there is neither a slash nor a name, which gives
  // "_rels/.rels".
  return folder + "_rels/" + name + ".rels";
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target) {
  // Targets are URIs: a fragment or query does not name a part.
  target = target.substr(0, std::min(target.find('#'), target.find('?')));
  // An absolute target loses its leading "/" through segments, which drops empty pieces.
  if (!target.empty() && target.front() == '/') return joined(segments(target));
  return joined(segments(folderOf(sourcePart) + std::string(target)));
}

std::string relativeTarget(std::string_view sourcePart, std::string_view part) {
  std::string folder = folderOf(sourcePart);
  // Only parts in the source's folder or below it get a relative target:
  // "xl/worksheets/sheet1.xml" from "xl/workbook.xml" becomes "worksheets/sheet1.xml". Anything
  // else, such as "docProps/app.xml", is written from the root as "/docProps/app.xml".
  if (part.substr(0, folder.size()) == folder) return std::string(part.substr(folder.size()));
  return fromRoot(part);
}

std::vector<Relationship> readRelationships(const pugi::xml_document& rels,
                                            std::string_view sourcePart) {
  std::vector<Relationship> out;
  pugi::xml_node root = rels.document_element();
  for (pugi::xml_node r = child(root, "Relationship"); r; r = nextSame(r)) {
    Relationship relationship;
    relationship.id = r.attribute("Id").value();
    relationship.type = r.attribute("Type").value();
    // A missing TargetMode means internal. External targets are kept verbatim rather than resolved
    // as part names.
    relationship.external = std::string_view(r.attribute("TargetMode").value()) == "External";
    relationship.target = relationship.external
                              ? r.attribute("Target").value()
                              : resolveTarget(sourcePart, r.attribute("Target").value());
    out.push_back(std::move(relationship));
  }
  return out;
}

bool isType(std::string_view type, std::string_view kind) {
  // Matches by suffix and needs at least one character before it, so a type equal to `kind` itself
  // does not match.
  return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind;
}

std::string addRelationship(pugi::xml_document& rels, std::string_view kind,
                            std::string_view target) {
  pugi::xml_node root = rels.document_element();
  std::set<std::string> taken;
  for (pugi::xml_node r = child(root, "Relationship"); r; r = nextSame(r))
    taken.insert(r.attribute("Id").value());
  std::string id;
  // Tries rId1, rId2, ... and takes the first id that no existing relationship uses; with rId1 and
  // rId3 taken, the new one is rId2.
  for (std::size_t n = 1; id.empty() || taken.count(id); ++n) id = "rId" + std::to_string(n);
  pugi::xml_node r = appendChild(root, "Relationship");
  setAttribute(r, "Id", id);
  setAttribute(r, "Type", std::string(rel::kTypePrefix) + std::string(kind));
  setAttribute(r, "Target", target);
  return id;
}

void removeRelationships(pugi::xml_document& rels, std::string_view kind) {
  pugi::xml_node root = rels.document_element();
  for (pugi::xml_node r = child(root, "Relationship"); r;) {
    // The next sibling is fetched before any removal, since a removed node can no longer lead on
    // to it.
    pugi::xml_node next = nextSame(r);
    if (isType(r.attribute("Type").value(), kind)) root.remove_child(r);
    r = next;
  }
}

void startRelationships(pugi::xml_document& rels) {
  startDocument(rels);
  rels.append_child("Relationships")
      .append_attribute("xmlns")
      .set_value("http://schemas.openxmlformats.org/package/2006/relationships");
}

void addOverride(pugi::xml_document& types, std::string_view part, std::string_view contentType) {
  // Dropping any earlier override for the part first keeps one entry per part.
  removeOverride(types, part);
  pugi::xml_node o = appendChild(types.document_element(), "Override");
  setAttribute(o, "PartName", fromRoot(part));
  setAttribute(o, "ContentType", contentType);
}

void removeOverride(pugi::xml_document& types, std::string_view part) {
  pugi::xml_node root = types.document_element();
  for (pugi::xml_node o = child(root, "Override"); o;) {
    pugi::xml_node next = nextSame(o);
    if (samePartName(o.attribute("PartName").value(), part)) root.remove_child(o);
    o = next;
  }
}

}  // namespace gw::sheet::xlsx
