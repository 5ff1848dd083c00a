// Finding or adding the style sheet entries (cellXfs, fonts, borders, number formats) a cell
// format needs. An entry other cells may share is never changed: an equal entry is reused, or
// a new one appended, built from the cell's old entry so that what the model does not keep
// (fills, protection, font colours, ...) stays as it was.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "standins/sheet/cell.h"
#include "standins/sheet/xlsx/colours.h"
#include "standins/sheet/xlsx/part_editor.h"

namespace gw::sheet::xlsx {

class StyleWriter {
 public:
  // `cellFormats` (the formats of the cellXfs entries) grows with every entry added.
  StyleWriter(PartEditor& parts, std::string workbookPart, const ColourResolver& colours,
              std::vector<CellFormat>& cellFormats);

  // The cellXfs entry showing `wanted`: `base` itself when it already does, else an equal
  // entry or a new one derived from `base`.
  std::uint32_t styleFor(const CellFormat& wanted, std::uint32_t base);

  // The <font> of a cellXfs entry (for the colour of new text runs); null when there is none.
  pugi::xml_node fontOf(std::uint32_t style);

  // Sets the counts of the lists it added to.
  void finish();

 private:
  pugi::xml_node sheet();
  // Marks the style sheet as changed: it will be written back.
  void touch();
  // The list element, added when missing.
  pugi::xml_node list(std::string_view name);
  // A list's entries, indexed by canonical key when first asked for.
  const std::vector<pugi::xml_node>& entries(std::string_view listName, bool anyChildOrder);
  std::uint32_t fontFor(const Font& font, std::uint32_t baseFont);
  std::uint32_t borderFor(const CellBorders& borders, std::uint32_t baseBorder);
  std::uint32_t numberFormatFor(const std::u16string& code);
  // The index of an entry equal to `candidate` in `list`, else appends it.
  std::uint32_t findOrAppend(std::string_view listName, const pugi::xml_node& candidate,
                             bool anyChildOrder);

  PartEditor& parts_;
  std::string workbookPart_;
  const ColourResolver& colours_;
  std::vector<CellFormat>& cellFormats_;
  std::string stylesPart_;
  pugi::xml_document* styles_ = nullptr;
  pugi::xml_document scratch_;
  // Canonical keys of each list's entries, built when first needed.
  std::unordered_map<std::string, std::unordered_map<std::string, std::uint32_t>> keys_;
  std::unordered_map<std::string, std::vector<pugi::xml_node>> entries_;
  std::set<std::string> grown_;
  bool numberFormatsAdded_ = false;
  bool touched_ = false;
};

}  // namespace gw::sheet::xlsx
