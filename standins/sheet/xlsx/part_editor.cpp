/*
 * Keeps parsed parts of one package in three sets: viewed_ for reading only, edited_ for parts to
 * write back (created ones included), and removed_ for stored parts to delete. A part moves from
 * viewed_ to edited_ when edit() is called, keeping the same document object. A reference returned
 * by view() therefore stays valid and its changes are written. changes() serialises only edited_
 * and lists removed_.
 */
#include "standins/sheet/xlsx/part_editor.h"

#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

bool PartEditor::exists(std::string_view part) const {
  std::string name(part);
  // A removal hides the stored part until create() brings it back.
  if (removed_.count(name)) return false;
  return edited_.count(name) > 0 || package_.find(part).has_value();
}

pugi::xml_document& PartEditor::view(const std::string& part, std::string_view root) {
  if (auto it = edited_.find(part); it != edited_.end()) return *it->second;
  if (auto it = viewed_.find(part); it != viewed_.end()) return *it->second;
  auto doc = std::make_unique<pugi::xml_document>();
  parseXml(*doc, package_.read(part), {package_.file(), part}, root);
  return *viewed_.emplace(part, std::move(doc)).first->second;
}

pugi::xml_document& PartEditor::edit(const std::string& part, std::string_view root) {
  auto it = edited_.find(part);
  if (it != edited_.end()) return *it->second;
  if (auto seen = viewed_.find(part); seen != viewed_.end()) {
    // Moving the owning pointer keeps the document's address, so references already handed out by
    // view() now point at an edited part.
    auto doc = std::move(seen->second);
    viewed_.erase(seen);
    return *edited_.emplace(part, std::move(doc)).first->second;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  parseXml(*doc, package_.read(part), {package_.file(), part}, root);
  return *edited_.emplace(part, std::move(doc)).first->second;
}

pugi::xml_document& PartEditor::create(const std::string& part) {
  removed_.erase(part);
  auto doc = std::make_unique<pugi::xml_document>();
  startDocument(*doc);
  return *(edited_[part] = std::move(doc));
}

void PartEditor::remove(const std::string& part) {
  edited_.erase(part);
  viewed_.erase(part);
  // Only a part the package stores is listed for removal, under the name package_.find gives; a
  // part that only existed in memory simply disappears.
  if (package_.find(part)) removed_.insert(*package_.find(part));
}

PackageChanges PartEditor::changes() const {
  PackageChanges changes;
  for (const auto& [part, doc] : edited_) changes.put.emplace(part, writeXml(*doc));
  changes.remove = removed_;
  return changes;
}

}  // namespace gw::sheet::xlsx
