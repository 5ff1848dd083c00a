// How the parts of a package find each other: relationships (a part's "_rels" part naming its
// targets by type) and content types ("[Content_Types].xml").
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace gw::sheet::xlsx {

namespace rel {
inline constexpr std::string_view kOfficeDocument = "/officeDocument";
inline constexpr std::string_view kWorksheet = "/worksheet";
inline constexpr std::string_view kStyles = "/styles";
inline constexpr std::string_view kSharedStrings = "/sharedStrings";
inline constexpr std::string_view kTheme = "/theme";
inline constexpr std::string_view kCalcChain = "/calcChain";
// The full type a new relationship gets: this prefix and one of the names above.
inline constexpr std::string_view kTypePrefix =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
}  // namespace rel

namespace content {
inline constexpr std::string_view kWorksheet =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kSharedStrings =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr std::string_view kStyles =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
}  // namespace content

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kSpreadsheetNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // the part it names, resolved against the source part
  bool external = false;
};

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml"; "_rels/.rels" for the package ("").
std::string relationshipsPartOf(std::string_view part);
// The part a relationship target names: relative to the source part's folder, or absolute
// when it starts with "/"; "." and ".." resolved, no leading "/".
std::string resolveTarget(std::string_view sourcePart, std::string_view target);
// The target as written in a relationship of `sourcePart` (relative to its folder).
std::string relativeTarget(std::string_view sourcePart, std::string_view part);

// The relationships a "_rels" part lists, targets resolved against `sourcePart`.
std::vector<Relationship> readRelationships(const pugi::xml_document& rels,
                                            std::string_view sourcePart);
// Whether a relationship type is the one `kind` names (types differ between namespaces in
// their prefix only).
bool isType(std::string_view type, std::string_view kind);

// Adds a relationship with a fresh id and returns that id.
std::string addRelationship(pugi::xml_document& rels, std::string_view kind,
                            std::string_view target);
// Removes every relationship of that kind.
void removeRelationships(pugi::xml_document& rels, std::string_view kind);
// An empty relationships part.
void startRelationships(pugi::xml_document& rels);

void addOverride(pugi::xml_document& types, std::string_view part, std::string_view contentType);
void removeOverride(pugi::xml_document& types, std::string_view part);

}  // namespace gw::sheet::xlsx
