// The sequences in which the schema wants the children of the elements we add to: an element
// out of place makes the spreadsheet program refuse the whole part.
#pragma once

#include <string_view>

namespace gw::sheet::xlsx::order {

// Children of <worksheet> in schema order; a child must come after every name listed before it, so
// mergeCells follows sheetData and precedes conditionalFormatting and hyperlinks.
inline constexpr std::string_view kWorksheet[] = {"sheetPr",
                                                  "dimension",
                                                  "sheetViews",
                                                  "sheetFormatPr",
                                                  "cols",
                                                  "sheetData",
                                                  "sheetCalcPr",
                                                  "sheetProtection",
                                                  "protectedRanges",
                                                  "scenarios",
                                                  "autoFilter",
                                                  "sortState",
                                                  "dataConsolidate",
                                                  "customSheetViews",
                                                  "mergeCells",
                                                  "phoneticPr",
                                                  "conditionalFormatting",
                                                  "dataValidations",
                                                  "hyperlinks",
                                                  "printOptions",
                                                  "pageMargins",
                                                  "pageSetup",
                                                  "headerFooter",
                                                  "rowBreaks",
                                                  "colBreaks",
                                                  "customProperties",
                                                  "cellWatches",
                                                  "ignoredErrors",
                                                  "smartTags",
                                                  "drawing",
                                                  "legacyDrawing",
                                                  "legacyDrawingHF",
                                                  "drawingHF",
                                                  "picture",
                                                  "oleObjects",
                                                  "controls",
                                                  "webPublishItems",
                                                  "tableParts",
                                                  "extLst"};

// Within <sheetView>, any pane comes before its selection elements, and extLst comes last.
inline constexpr std::string_view kSheetView[] = {"pane", "selection", "pivotSelection", "extLst"};
// Only sheetView entries may appear here, followed by an optional extLst.
inline constexpr std::string_view kSheetViews[] = {"sheetView", "extLst"};
// A row holds its c cells, then extLst.
inline constexpr std::string_view kRow[] = {"c", "extLst"};
// Within a cell, the formula f precedes the value v, and an inline string is comes after both.
inline constexpr std::string_view kCell[] = {"f", "v", "is", "extLst"};

// Children of <workbook>: sheets follows bookViews, and definedNames and calcPr follow sheets.
inline constexpr std::string_view kWorkbook[] = {"fileVersion",    "fileSharing",
                                                 "workbookPr",     "workbookProtection",
                                                 "bookViews",      "sheets",
                                                 "functionGroups", "externalReferences",
                                                 "definedNames",   "calcPr",
                                                 "oleSize",        "customWorkbookViews",
                                                 "pivotCaches",    "smartTagPr",
                                                 "smartTagTypes",  "webPublishing",
                                                 "fileRecoveryPr", "webPublishObjects",
                                                 "extLst"};
// The one child a <bookViews> element takes.
inline constexpr std::string_view kBookViews[] = {"workbookView"};

// Children of <styleSheet>: numFmts first, and cellXfs after fonts, fills and borders; colors,
// which holds indexedColors, comes just before extLst.
inline constexpr std::string_view kStyleSheet[] = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
// Within an xf, alignment precedes protection.
inline constexpr std::string_view kXf[] = {"alignment", "protection", "extLst"};
// A border's sides, with diagonal after the four edges and vertical and horizontal last.
inline constexpr std::string_view kBorder[] = {"start",  "end",      "left",     "right",     "top",
                                               "bottom", "diagonal", "vertical", "horizontal"};
// A font's children may come in any order; the spreadsheet program writes them in this one.
inline constexpr std::string_view kFont[] = {
    "b",         "i",  "strike", "condense", "extend", "outline", "shadow",  "u",
    "vertAlign", "sz", "color",  "name",     "rFont",  "family",  "charset", "scheme"};

}  // namespace gw::sheet::xlsx::order
