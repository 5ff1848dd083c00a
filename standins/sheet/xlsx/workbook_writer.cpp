/*
 * Saves a workbook model against a copy of its package's state, editing only the parts that differ
 * from what the WorkbookState records. WorkbookWriter opens one PartEditor over the package, and
 * the links, colours, style writer and shared string writer all work through it. write() walks the
 * model's sheets, adding, renaming and rewriting worksheets as needed, then moves the active tab.
 * After that the style and string writers finish and the editor's changes are collected. With no
 * changes the original bytes come back; otherwise the package is rewritten with the changed parts.
 */
#include "standins/sheet/xlsx/workbook_writer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/text.h"
#include "standins/sheet/xlsx/colours.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/new_workbook.h"
#include "standins/sheet/xlsx/package_parts.h"
#include "standins/sheet/xlsx/part_editor.h"
#include "standins/sheet/xlsx/shared_string_writer.h"
#include "standins/sheet/xlsx/style_writer.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/workbook_links.h"
#include "standins/sheet/xlsx/worksheet_writer.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// The palette and theme the file's colours are read through.
ColourResolver coloursOf(PartEditor& parts, WorkbookLinks& links) {
  ColourResolver colours;
  // Uses the current style sheet's indexed palette and the theme, when the workbook links them.
  if (auto styles = links.target(rel::kStyles)) {
    const pugi::xml_document& doc = parts.view(*styles, "styleSheet");
    colours.usePalette(child(child(doc.document_element(), "colors"), "indexedColors"));
  }
  if (auto theme = links.target(rel::kTheme)) colours.useTheme(parts.view(*theme, "theme"));
  return colours;
}

class WorkbookWriter {
 public:
  // Members are initialised in declaration order, and this list follows it. links_ needs parts_,
  // colours_ needs both, and styles_ needs colours_, so reordering the declarations would use
  // members before they are built.
  WorkbookWriter(const Package& package, const Workbook& book, WorkbookState& state)
      : package_(package),
        book_(book),
        state_(state),
        parts_(package),
        links_(parts_, state.workbookPart),
        colours_(coloursOf(parts_, links_)),
        styles_(parts_, state.workbookPart, colours_, state.cellFormats),
        strings_(parts_, state.workbookPart) {}

  std::string write() {
    if (book_.sheetCount() == 0)
      throw XlsxError(package_.file(), "", "cannot save a workbook without sheets");
    // Every sheet the state records must still be present; only sheets after the recorded ones are
    // treated as new.
    if (book_.sheetCount() < state_.sheets.size())
      throw std::logic_error("a workbook cannot lose sheets between saves");
    SheetWriteContext context{styles_, strings_, state_.cellFormats};
    for (std::size_t i = 0; i < book_.sheetCount(); ++i) {
      const Worksheet& sheet = *book_.sheet(i);
      // A sheet past the recorded ones gets a part and a record before its content is written, so
      // the index below always holds a record.
      if (i == state_.sheets.size()) addSheet(sheet);
      SheetState& sheetState = state_.sheets[i];
      if (sheet.name() != sheetState.name) rename(sheetState, sheet.name());
      std::optional<SheetChanges> changes = sheetChanges(sheet, sheetState, state_.cellFormats);
      // A sheet with nothing changed keeps its part untouched.
      if (!changes) continue;
      writeWorksheet(parts_.edit(sheetState.part, "worksheet"), sheet, sheetState, *changes,
                     context);
    }
    activate();
    // Once any formula is removed, the calculation chain part is dropped entirely, with its
    // relationship and content type.
    if (context.formulasRemoved) links_.removeAll(rel::kCalcChain);
    styles_.finish();
    strings_.finish();
    PackageChanges changes = parts_.changes();
    // Returning the package's own bytes keeps an unedited workbook byte for byte as it was read.
    if (changes.empty()) return package_.bytes();
    return rewritePackage(&package_, changes, package_.file());
  }

 private:
  pugi::xml_node workbookRoot(bool forEditing) {
    // Callers that will modify the tree pass forEditing; lookups use the view.
    pugi::xml_document& doc = forEditing ? parts_.edit(state_.workbookPart, "workbook")
                                         : parts_.view(state_.workbookPart, "workbook");
    return doc.document_element();
  }

  // The <sheet> element of a worksheet part.
  pugi::xml_node sheetElement(const std::string& part) {
    for (pugi::xml_node s = child(child(workbookRoot(false), "sheets"), "sheet"); s;
         s = nextSame(s)) {
      // Each <sheet> is matched through its relationship id, since the element itself names no
      // part.
      if (links_.targetOfId(attribute(s, "id").value()) == part) return s;
    }
    throw XlsxError(package_.file(), state_.workbookPart,
                    "no sheet names the part " + quoteForMessage(part));
  }

  // The prefix the workbook part gives the relationships namespace, declared when missing.
  std::string relationshipPrefix(pugi::xml_node root) {
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
      std::string_view name = a.name();
      // An existing prefix bound to the relationships namespace is reused, however it is spelled.
      if (name.substr(0, 6) == "xmlns:" && std::string_view(a.value()) == rel::kNamespace)
        return std::string(name.substr(6));
    }
    std::string prefix = "r";
    while (root.attribute(("xmlns:" + prefix).c_str())) prefix += "r";
    root.append_attribute(("xmlns:" + prefix).c_str()) = std::string(rel::kNamespace).c_str();
    return prefix;
  }

  void addSheet(const Worksheet& sheet) {
    const std::size_t slash = state_.workbookPart.rfind('/');
    // New worksheets go in the workbook part's folder: "xl/workbook.xml" gives "xl/".
    const std::string folder =
        slash == std::string::npos ? "" : state_.workbookPart.substr(0, slash + 1);
    std::string part;
    // Takes the first free number, so with sheet1.xml to sheet3.xml present the new part is
    // sheet4.xml.
    for (int n = 1; part.empty() || parts_.exists(part); ++n)
      part = folder + "worksheets/sheet" + std::to_string(n) + ".xml";
    writeEmptyWorksheet(parts_.create(part));
    const std::string id = links_.add(part, rel::kWorksheet, content::kWorksheet);

    pugi::xml_node root = workbookRoot(true);
    // ensureChild places a missing <sheets> where the workbook's element order wants it.
    pugi::xml_node sheets = ensureChild(root, "sheets", order::kWorkbook);
    std::uint32_t sheetId = 0;
    for (pugi::xml_node s = child(sheets, "sheet"); s; s = nextSame(s))
      sheetId =
          std::max(sheetId, parseIndex(attribute(s, "sheetId").value(), 1u << 30).value_or(0));
    const std::string prefix = relationshipPrefix(root);
    pugi::xml_node entry = appendChild(sheets, "sheet");
    entry.append_attribute("name") = encodeText(sheet.name()).c_str();
    entry.append_attribute("sheetId") = sheetId + 1;
    entry.append_attribute((prefix + ":id").c_str()) = id.c_str();

    SheetState& added = state_.sheets.emplace_back();
    added.part = part;
    // Recording the name now keeps write() from treating the new sheet as renamed.
    added.name = sheet.name();
  }

  void rename(SheetState& sheetState, const std::u16string& name) {
    // The workbook part is taken for editing before its <sheet> element is looked up and changed.
    workbookRoot(true);
    setAttribute(sheetElement(sheetState.part), "name", encodeText(name));
    sheetState.name = name;
  }

  void activate() {
    std::size_t active = 0;
    for (std::size_t i = 0; i < book_.sheetCount(); ++i)
      if (book_.sheet(i) == book_.activeSheet()) active = i;
    if (active == state_.activeSheet) return;
    // activeTab counts every sheet of the workbook, worksheets or not.
    pugi::xml_node wanted = sheetElement(state_.sheets[active].part);
    pugi::xml_node root = workbookRoot(true);
    std::size_t tab = 0;
    for (pugi::xml_node s = child(child(root, "sheets"), "sheet"); s && s != wanted;
         s = nextSame(s))
      ++tab;
    pugi::xml_node views = ensureChild(root, "bookViews", order::kWorkbook);
    pugi::xml_node view = ensureChild(views, "workbookView", order::kBookViews);
    setAttribute(view, "activeTab", std::to_string(tab));
    // The previous tab is cleared only when activeSheet indexes a recorded sheet.
    if (state_.activeSheet < state_.sheets.size())
      setTabSelected(parts_.edit(state_.sheets[state_.activeSheet].part, "worksheet"), false);
    setTabSelected(parts_.edit(state_.sheets[active].part, "worksheet"), true);
    state_.activeSheet = active;
  }

  const Package& package_;
  const Workbook& book_;
  WorkbookState& state_;
  PartEditor parts_;
  WorkbookLinks links_;
  ColourResolver colours_;
  StyleWriter styles_;
  SharedStringWriter strings_;
};

}  // namespace

SavedWorkbook writeWorkbook(const Package& package, const Workbook& book,
                            const WorkbookState& state) {
  SavedWorkbook saved;
  // The writer edits a copy of the state, so the caller's record stays as it was if writing
  // throws. The updated copy is returned with the bytes.
  saved.state = state;
  WorkbookWriter writer(package, book, saved.state);
  saved.bytes = writer.write();
  return saved;
}

}  // namespace gw::sheet::xlsx
