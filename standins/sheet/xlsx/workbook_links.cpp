/*
 * Looks up and edits the workbook part's relationships through a PartEditor, keeping
 * relationships, content-type overrides and the parts themselves in step. Reads go through rels(),
 * which creates an empty relationships part when none exists. Edits go through editRels(), which
 * does the same before asking for the part to edit.
 */
#include "standins/sheet/xlsx/workbook_links.h"

#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

WorkbookLinks::WorkbookLinks(PartEditor& parts, std::string workbookPart)
    : parts_(parts), workbookPart_(std::move(workbookPart)) {
  std::string computed = relationshipsPartOf(workbookPart_);
  // The package may store the name spelled differently, so its stored name is preferred; the
  // computed name is used when the package has none.
  relsPart_ = parts_.package().find(computed).value_or(computed);
}

const pugi::xml_document& WorkbookLinks::rels() {
  // Creating the part first lets view succeed on a workbook that had no relationships.
  if (!parts_.exists(relsPart_)) startRelationships(parts_.create(relsPart_));
  return parts_.view(relsPart_, "Relationships");
}

pugi::xml_document& WorkbookLinks::editRels() {
  rels();
  return parts_.edit(relsPart_, "Relationships");
}

std::optional<std::string> WorkbookLinks::target(std::string_view kind) {
  for (const Relationship& r : readRelationships(rels(), workbookPart_)) {
    if (r.external || !isType(r.type, kind)) continue;
    // A relationship whose target is neither in the package nor known to the editor is skipped, so
    // a dangling link does not hide a later valid one.
    if (auto stored = parts_.package().find(r.target)) return stored;
    if (parts_.exists(r.target)) return r.target;
  }
  return std::nullopt;
}

std::optional<std::string> WorkbookLinks::targetOfId(std::string_view id) {
  for (const Relationship& r : readRelationships(rels(), workbookPart_)) {
    if (r.id != id || r.external) continue;
    if (auto stored = parts_.package().find(r.target)) return stored;
    // Unlike target(), this returns the name even when no such part exists.
    return r.target;
  }
  return std::nullopt;
}

std::string WorkbookLinks::add(const std::string& part, std::string_view kind,
                               std::string_view contentType) {
  std::string id = addRelationship(editRels(), kind, relativeTarget(workbookPart_, part));
  addOverride(parts_.edit(std::string(kContentTypesPart), "Types"), part, contentType);
  return id;
}

void WorkbookLinks::removeAll(std::string_view kind) {
  std::vector<std::string> targets;
  // Targets are collected before anything is edited, and the early return keeps the relationships
  // and content types from being opened for editing when nothing is to be removed.
  for (const Relationship& r : readRelationships(rels(), workbookPart_))
    if (!r.external && isType(r.type, kind)) targets.push_back(r.target);
  if (targets.empty()) return;
  removeRelationships(editRels(), kind);
  pugi::xml_document& types = parts_.edit(std::string(kContentTypesPart), "Types");
  for (const std::string& target : targets) {
    removeOverride(types, target);
    parts_.remove(parts_.package().find(target).value_or(target));
  }
}

}  // namespace gw::sheet::xlsx
