/*
 * Builds the workbook model from a package in this order: find the workbook part, parse it and its
 * relationships, read the style sheet with its palette and theme into cell formats, load the
 * shared strings, then create the workbook and read each worksheet in the order of the <sheet>
 * list. It also fills a WorkbookState for the writer to compare against later. That state holds
 * the workbook part, the cell formats, one SheetState per worksheet read and the active sheet. The
 * repair notes that worksheet reading returns are gathered as well. Damage is reported through
 * XlsxError or the part context's fail.
 */
#include "standins/sheet/xlsx/workbook_reader.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/sheet/xlsx/colours.h"
#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/rich_text_xml.h"
#include "standins/sheet/xlsx/style_sheet.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/worksheet_reader.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

constexpr std::string_view kUsualWorkbookPart = "xl/workbook.xml";

// The relationships of a part; none when it has no "_rels" part.
std::vector<Relationship> relationshipsOf(const Package& package, const std::string& part) {
  std::string relsPart = relationshipsPartOf(part);
  std::optional<std::string> stored = package.find(relsPart);
  // A part without its own relationships part simply has no relationships.
  if (!stored) return {};
  pugi::xml_document rels;
  parseXml(rels, package.read(*stored), {package.file(), *stored}, "Relationships");
  return readRelationships(rels, part);
}

// The stored name of the first internal target of a kind that the package holds.
std::optional<std::string> targetOf(const Package& package,
                                    const std::vector<Relationship>& relationships,
                                    std::string_view kind) {
  for (const Relationship& r : relationships)
    if (!r.external && isType(r.type, kind))
      if (auto stored = package.find(r.target)) return stored;
  return std::nullopt;
}

// A part parsed, or nothing when the package lacks it.
std::unique_ptr<pugi::xml_document> parsedPart(const Package& package,
                                               const std::optional<std::string>& part,
                                               std::string_view root) {
  if (!part) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  parseXml(*doc, package.read(*part), {package.file(), *part}, root);
  return doc;
}

struct SheetEntry {
  std::u16string name;
  std::string part;  // empty for a sheet that is no worksheet (a chart sheet, say)
};

}  // namespace

std::string findWorkbookPart(const Package& package) {
  // Without the content-types part, the bytes are not taken as a package at all.
  if (!package.find(kContentTypesPart)) {
    throw XlsxError(package.file(), "",
                    "not a workbook file: the package has no [Content_Types].xml");
  }
  // The empty part name stands for the package itself. Its officeDocument relationship is
  // preferred over the usual path.
  for (const Relationship& r : relationshipsOf(package, ""))
    if (!r.external && isType(r.type, rel::kOfficeDocument))
      if (auto stored = package.find(r.target)) return *stored;
  if (auto stored = package.find(kUsualWorkbookPart)) return *stored;
  throw XlsxError(package.file(), "",
                  "not a workbook file: the package has no workbook part (xl/workbook.xml)");
}

LoadedWorkbook readWorkbook(const Package& package, std::u16string name) {
  LoadedWorkbook loaded;
  WorkbookState& state = loaded.state;
  state.workbookPart = findWorkbookPart(package);
  const PartContext workbookContext{package.file(), state.workbookPart};
  pugi::xml_document workbookDoc;
  parseXml(workbookDoc, package.read(state.workbookPart), workbookContext, "workbook");
  pugi::xml_node root = workbookDoc.document_element();
  const std::vector<Relationship> relationships = relationshipsOf(package, state.workbookPart);

  ColourResolver colours;
  std::optional<std::string> stylesPart = targetOf(package, relationships, rel::kStyles);
  std::unique_ptr<pugi::xml_document> styles = parsedPart(package, stylesPart, "styleSheet");
  // The palette and theme are loaded before readCellFormats, which resolves colours through them.
  if (styles)
    colours.usePalette(child(child(styles->document_element(), "colors"), "indexedColors"));
  if (auto theme = parsedPart(package, targetOf(package, relationships, rel::kTheme), "theme"))
    colours.useTheme(*theme);
  state.cellFormats =
      readCellFormats(styles.get(), colours, {package.file(), stylesPart.value_or("")});
  // The style sheet document is released once its formats are read.
  styles.reset();

  std::vector<StoredText> sharedStrings;
  std::optional<std::string> stringsPart = targetOf(package, relationships, rel::kSharedStrings);
  if (auto strings = parsedPart(package, stringsPart, "sst")) {
    // Shared strings keep their file order, since cells refer to them by index.
    for (pugi::xml_node si = child(strings->document_element(), "si"); si; si = nextSame(si))
      sharedStrings.push_back(readStoredText(si));
  }

  // A missing date1904 attribute reads as empty and so gives false, the 1900 system.
  const bool date1904 = parseBool(attribute(child(root, "workbookPr"), "date1904").value(), false);
  // The first cell format's font becomes the workbook's default font.
  loaded.workbook = std::make_shared<Workbook>(std::move(name), state.cellFormats.front().font);
  Workbook& book = *loaded.workbook;
  book.setDateSystem(date1904 ? DateSystem::From1904 : DateSystem::From1900);

  std::vector<SheetEntry> entries;
  // Each worksheet part is read once: two sheets naming one part make no workbook.
  std::map<std::string, std::u16string> sheetOfPart;
  for (pugi::xml_node s = child(child(root, "sheets"), "sheet"); s; s = nextSame(s)) {
    SheetEntry entry{decodeText(attribute(s, "name").value()), {}};
    std::string_view id = attribute(s, "id").value();
    for (const Relationship& r : relationships) {
      // Only a worksheet relationship fills in the part. A sheet linked by another kind keeps an
      // empty part and is skipped below.
      if (r.id == id && !r.external && isType(r.type, rel::kWorksheet)) {
        std::optional<std::string> stored = package.find(r.target);
        if (!stored)
          workbookContext.fail("the sheet " + quoteForMessage(utf16ToUtf8(entry.name)) +
                               " names the missing part " + quoteForMessage(r.target));
        entry.part = *stored;
      }
    }
    if (!entry.part.empty()) {
      auto [first, added] = sheetOfPart.try_emplace(entry.part, entry.name);
      if (!added)
        workbookContext.fail("the sheets " + quoteForMessage(utf16ToUtf8(first->second)) + " and " +
                             quoteForMessage(utf16ToUtf8(entry.name)) + " name the same part " +
                             quoteForMessage(entry.part));
    }
    entries.push_back(std::move(entry));
  }

  // activeTab counts every <sheet>, so it is matched against all entries, skipped ones included. A
  // missing or unreadable value, or one above 1 << 20, gives 0.
  const std::size_t activeTab =
      parseIndex(attribute(child(child(root, "bookViews"), "workbookView"), "activeTab").value(),
                 1u << 20)
          .value_or(0);
  std::uint64_t cellTextBytes = 0;
  // A single counter is passed by pointer to every sheet's reading, so it keeps running across
  // sheets against package.limits().cellTextBytes.
  SheetInputs inputs{state.cellFormats, sharedStrings, date1904, package.limits().cellTextBytes,
                     &cellTextBytes};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& entry = entries[i];
    if (entry.part.empty()) continue;
    std::shared_ptr<Worksheet> sheet;
    try {
      // A sheet name the model refuses is reported as damage in the workbook part.
      sheet = book.addSheet(entry.name);
    } catch (const AutomationError& e) {
      workbookContext.fail(e.what());
    }
    // The sheet's record is added before reading so that readWorksheet fills it in place. Its
    // index is the sheet's position among the worksheets read.
    SheetState& sheetState = state.sheets.emplace_back();
    sheetState.part = entry.part;
    pugi::xml_document doc;
    const PartContext where{package.file(), entry.part};
    parseXml(doc, package.read(entry.part), where, "worksheet");
    for (std::string& note : readWorksheet(doc, *sheet, inputs, where, sheetState))
      loaded.notes.push_back(std::move(note));
    // Example: sheets [chart, Sheet1, Sheet2] with activeTab 2 activate Sheet2, and
    // state.activeSheet becomes 1. When activeTab names a skipped sheet, nothing is activated
    // here.
    if (i == activeTab) {
      book.activate(sheet);
      state.activeSheet = state.sheets.size() - 1;
    }
  }
  // A workbook whose sheets are all non-worksheets is refused.
  if (book.sheetCount() == 0) workbookContext.fail("the workbook has no worksheet");
  return loaded;
}

}  // namespace gw::sheet::xlsx
