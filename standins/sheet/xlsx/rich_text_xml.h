// Texts as a shared-string item (<si>) or an inline string (<is>) holds them: one <t>, or runs
// (<r>) of which each may state its own font (<rPr>); a run without one shows the cell's font.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/sheet/cell.h"

namespace gw::sheet::xlsx {

// What a run's <rPr> states: its face and size when given, and the rest always.
struct RunFont {
  std::optional<std::u16string> name;
  std::optional<double> size;
  Font rest;
  // The run's font in a cell whose font is `cellFont`.
  Font over(const Font& cellFont) const;
  bool operator==(const RunFont&) const = default;
};

struct StoredText {
  struct Run {
    std::size_t length = 0;
    std::optional<RunFont> font;  // none: the cell's font
    bool operator==(const Run&) const = default;
  };
  std::u16string text;
  std::vector<Run> runs;  // empty for a plain text
  bool operator==(const StoredText&) const = default;
};

StoredText readStoredText(const pugi::xml_node& item);
// The runs the model keeps for that text in a cell of font `cellFont` (normalised by the
// caller).
std::vector<TextRun> modelRuns(const StoredText& stored, const Font& cellFont);

// Where a new run's <rPr> takes the properties the model does not keep (colour, family,
// strike-through, ...): an <rPr> or <font> element for a run starting at a position, or null.
using RunExtras = std::function<pugi::xml_node(std::size_t position)>;

// Fills an empty <si> or <is> with the text: plain when `runs` is empty, else one <r> per run,
// with an <rPr> for each run whose font differs from `cellFont`.
void writeStoredText(pugi::xml_node item, std::u16string_view text,
                     const std::vector<TextRun>& runs, const Font& cellFont,
                     const RunExtras& extras);

// The text of an element: all its character data.
std::string textOf(const pugi::xml_node& node);
// The same without a copy when it comes in one piece, as it nearly always does; several
// pieces are joined in `joined`, which the result then views.
std::string_view textView(const pugi::xml_node& node, std::string& joined);

}  // namespace gw::sheet::xlsx
