// The parts a save touches: parsed from the package when first needed, changed in memory, and
// written back as the package changes (only parts that were edited, added or removed).
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "standins/sheet/xlsx/package.h"

namespace gw::sheet::xlsx {

class PartEditor {
 public:
  explicit PartEditor(const Package& package) : package_(package) {}

  const Package& package() const { return package_; }
  // Whether the package (with the edits so far) holds the part.
  bool exists(std::string_view part) const;

  // The part parsed for reading; it is written back only when edit() asks for it too.
  pugi::xml_document& view(const std::string& part, std::string_view root);
  // The part parsed for editing (its root element must be `root`); it will be written back.
  pugi::xml_document& edit(const std::string& part, std::string_view root);
  // A new, empty part that will be written (replacing any stored one).
  pugi::xml_document& create(const std::string& part);
  void remove(const std::string& part);

  // Every edited, created and removed part.
  PackageChanges changes() const;

 private:
  const Package& package_;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> edited_;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> viewed_;
  std::set<std::string> removed_;
};

}  // namespace gw::sheet::xlsx
