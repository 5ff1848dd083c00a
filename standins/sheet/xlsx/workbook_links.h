// The workbook part's links to its own parts (style sheet, shared strings, worksheets, the
// calculation chain) while a save edits them: found through the workbook's relationships,
// added or removed together with their relationship and content type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "standins/sheet/xlsx/part_editor.h"

namespace gw::sheet::xlsx {

class WorkbookLinks {
 public:
  WorkbookLinks(PartEditor& parts, std::string workbookPart);

  const std::string& workbookPart() const { return workbookPart_; }
  // The part the first relationship of a kind names, as the package stores it.
  std::optional<std::string> target(std::string_view kind);
  // The part a relationship id names.
  std::optional<std::string> targetOfId(std::string_view id);
  // Links a new part of a kind from the workbook (relationship and content type) and returns
  // the relationship's id; the caller creates the part itself.
  std::string add(const std::string& part, std::string_view kind, std::string_view contentType);
  // Removes every part of a kind with its relationship and content type.
  void removeAll(std::string_view kind);

 private:
  const pugi::xml_document& rels();
  pugi::xml_document& editRels();

  PartEditor& parts_;
  std::string workbookPart_;
  std::string relsPart_;
};

}  // namespace gw::sheet::xlsx
