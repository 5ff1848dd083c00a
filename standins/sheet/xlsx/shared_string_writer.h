// Finding or adding items of the shared-string table for the texts a save writes. An item
// other cells may share is never changed: an equal item is reused, or a new one appended.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "standins/sheet/xlsx/part_editor.h"
#include "standins/sheet/xlsx/rich_text_xml.h"

namespace gw::sheet::xlsx {

class SharedStringWriter {
 public:
  SharedStringWriter(PartEditor& parts, std::string workbookPart);

  // The index of an item holding the text in these runs (see writeStoredText).
  std::uint32_t indexFor(std::u16string_view text, const std::vector<TextRun>& runs,
                         const Font& cellFont, const RunExtras& extras);
  // The item at an index, or null.
  pugi::xml_node item(std::uint32_t index);
  // One cell more (or fewer) refers to the table; the count is written when the table is.
  void countReferences(int delta) { referenceChange_ += delta; }
  // Sets the table's counts when it was written to.
  void finish();

 private:
  pugi::xml_node table();
  void index();

  PartEditor& parts_;
  std::string workbookPart_;
  std::string part_;
  pugi::xml_document* doc_ = nullptr;
  bool touched_ = false;
  bool indexed_ = false;
  std::vector<pugi::xml_node> items_;
  std::unordered_map<std::u16string, std::uint32_t> plain_;
  std::unordered_map<std::string, std::uint32_t> rich_;
  pugi::xml_document scratch_;
  long long referenceChange_ = 0;
};

}  // namespace gw::sheet::xlsx
