/*
 * Builds the parts of a new workbook without sheets from fixed XML texts, and loads the same texts
 * into pugixml documents for callers that need one part. newWorkbookPackage writes the given font
 * into the style sheet's only font and collects every part in a PackageChanges. rewritePackage
 * then builds a zip from nothing, and the bytes are returned with a WorkbookState that matches
 * them. The part names and relationship ids in these texts refer to one another, so a part renamed
 * in one text must be renamed in the others.
 */
#include "standins/sheet/xlsx/new_workbook.h"

#include "standins/sheet/xlsx/font_xml.h"
#include "standins/sheet/xlsx/package.h"
#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// The defaults give every .rels part the relationships type and every other .xml part the generic
// XML type; the overrides give the workbook, styles and shared strings their own types.
constexpr char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(</Types>)";

// The package's single relationship points at xl/workbook.xml, the same name newWorkbookPackage
// records as workbookPart.
constexpr char kPackageRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// <sheets/> is empty, so activeTab names a sheet only once one is added.
constexpr char kWorkbook[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView activeTab="0"/></bookViews><sheets/></workbook>)";

// The targets are relative to xl/, the folder holding workbook.xml, so they name xl/styles.xml and
// xl/sharedStrings.xml.
constexpr char kWorkbookRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";

// The empty <font/> is filled in by writeMinimalStyles. The single cellXfs entry, format 0, points
// at font 0, fill 0 and border 0, so an unstyled cell shows that font.
constexpr char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font/></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// count and uniqueCount are both 0, matching a table with no <si> entries.
constexpr char kSharedStrings[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="0" uniqueCount="0"/>)";

constexpr char kWorksheet[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15"/><sheetData/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(</worksheet>)";

void load(pugi::xml_document& doc, const char* text) {
  // reset comes first, so afterwards the document holds only the given text.
  doc.reset();
  doc.load_string(text, kParseOptions);
}

}  // namespace

void writeMinimalStyles(pugi::xml_document& doc, const Font& font) {
  load(doc, kStyles);
  // Finds the single <font> under <fonts> and gives it the font's children, with "name" as the
  // face element.
  writeFont(child(child(doc.document_element(), "fonts"), "font"), font, "name");
}

void writeEmptySharedStrings(pugi::xml_document& doc) {
  load(doc, kSharedStrings);
}

void writeEmptyWorksheet(pugi::xml_document& doc) {
  load(doc, kWorksheet);
}

NewWorkbook newWorkbookPackage(const Font& font) {
  pugi::xml_document styles;
  // Only the style sheet goes through a document, because only it depends on the font; the other
  // parts go in as fixed text.
  writeMinimalStyles(styles, font);
  PackageChanges parts;
  parts.put.emplace(kContentTypesPart, kContentTypes);
  parts.put.emplace("_rels/.rels", kPackageRelationships);
  parts.put.emplace("xl/workbook.xml", kWorkbook);
  parts.put.emplace("xl/_rels/workbook.xml.rels", kWorkbookRelationships);
  parts.put.emplace("xl/styles.xml", writeXml(styles));
  parts.put.emplace("xl/sharedStrings.xml", kSharedStrings);
  NewWorkbook made;
  // A null original makes rewritePackage start from an empty archive; "new workbook" is the file
  // name its errors would carry.
  made.bytes = rewritePackage(nullptr, parts, "new workbook");
  made.state.workbookPart = "xl/workbook.xml";
  // The package has no sheets, so there is no active sheet to record.
  made.state.activeSheet = kNoSheet;
  // cellFormats mirrors cellXfs: one format, index 0, whose font is the one written into the style
  // sheet, so state and bytes agree.
  CellFormat format;
  format.font = font;
  made.state.cellFormats = {format};
  return made;
}

}  // namespace gw::sheet::xlsx
