/*
 * Fills a model worksheet from a worksheet part's XML and records what the file holds in the
 * sheet's state. readWorksheet drives one SheetReader through the root in a fixed order: default
 * sizes, column spans, then rows and their cells, then the stored-cell record, merged areas, the
 * selection and the layout record. While cells are read, each listing's key and style go into
 * listed_, and formula cells into formulas_. recordStoredCells later pairs these with the sheet's
 * cells to build state_.cells. Damage is reported through where_.fail, and merged areas that
 * overlap earlier ones are dropped and reported as notes.
 */
#include "standins/sheet/xlsx/worksheet_reader.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/automation_error.h"
#include "platform/column_units.h"
#include "platform/files/whole_file.h"
#include "platform/text.h"
#include "standins/sheet/rich_text.h"
#include "standins/sheet/xlsx/cell_reference.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// The largest signed 32-bit value, used as the parse limit so an accepted index also fits an int32
// cast.
constexpr std::uint32_t kMaxIndex = 0x7FFFFFFF;

// A negative height becomes 0, and anything above the model's maximum becomes that maximum.
double clampedHeight(double points) {
  return std::clamp(points, 0.0, kMaxRowHeightPoints);
}

// The upper bound is the maximum width in characters, converted to points so it can be compared
// with the width.
double clampedWidth(double points) {
  return std::clamp(points, 0.0, pointsFromCharacters(kMaxColumnWidthCharacters));
}

// What a <c> element holds that the reader looks at, found in one pass over its attributes and
// one over its children (the first of each name, as attribute() and child() find them).
struct CellXml {
  // Each handle stays null when the element has no such attribute.
  pugi::xml_attribute reference, style, type;
  pugi::xml_node formula, value, inlineText;

  // Only one-character local names can be r, s or t, so longer names are skipped before the
  // three-way choice.
  explicit CellXml(const pugi::xml_node& c) {
    for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
      std::string_view local = localName(a.name());
      if (local.size() != 1) continue;
      pugi::xml_attribute* slot = local[0] == 'r'   ? &reference
                                  : local[0] == 's' ? &style
                                  : local[0] == 't' ? &type
                                                    : nullptr;
      // A slot that is already filled keeps the first match, and later duplicates are ignored.
      if (slot && !*slot) *slot = a;
    }
    for (pugi::xml_node e = c.first_child(); e; e = e.next_sibling()) {
      // Text, comment and processing-instruction children are skipped; only elements can be f, v
      // or is.
      if (e.type() != pugi::node_element) continue;
      std::string_view local = localName(e);
      pugi::xml_node* slot = local == "f"    ? &formula
                             : local == "v"  ? &value
                             : local == "is" ? &inlineText
                                             : nullptr;
      if (slot && !*slot) *slot = e;
    }
  }
};

class SheetReader {
 public:
  SheetReader(Worksheet& sheet, const SheetInputs& inputs, const PartContext& where,
              SheetState& state)
      : sheet_(sheet), in_(inputs), where_(where), state_(state) {}

  void read(const pugi::xml_node& root) {
    readDefaults(child(root, "sheetFormatPr"));
    for (pugi::xml_node cols = child(root, "cols"); cols; cols = nextSame(cols))
      for (pugi::xml_node col = child(cols, "col"); col; col = nextSame(col)) readColumn(col);
    pugi::xml_node data = child(root, "sheetData");
    // A row without an r attribute takes the number after the previous row, so the running number
    // must live outside the loop.
    std::int32_t row = 0;
    for (pugi::xml_node r = child(data, "row"); r; r = nextSame(r)) {
      row = readRow(r, row);
      std::int32_t column = 0;
      // The column count restarts for each row, so a cell without r in a new row lands in column
      // 1.
      for (pugi::xml_node c = child(r, "c"); c; c = nextSame(c)) column = readCell(c, row, column);
    }
    recordStoredCells();
    for (pugi::xml_node merges = child(root, "mergeCells"); merges; merges = nextSame(merges))
      for (pugi::xml_node m = child(merges, "mergeCell"); m; m = nextSame(m)) readMerge(m);
    readSelection(child(child(root, "sheetViews"), "sheetView"));
    // The dropped areas are appended only after the layout has been recorded, so the state keeps
    // them alongside the sheet's own merges.
    recordSheetLayout(sheet_, state_);
    // The file still holds the areas left out, which a save then drops.
    state_.merges.insert(state_.merges.end(), dropped_.begin(), dropped_.end());
  }

  // This moves the notes out, so a second call returns none.
  std::vector<std::string> takeNotes() { return std::move(notes_); }

 private:
  // The state is what the file holds: taken before merging empties the covered cells. The
  // sheet then stores exactly the cells listed, which a walk in row-major order pairs with the
  // listings sorted the same way; a cell listed twice holds what its last listing gave it.
  void recordStoredCells() {
    // Files usually list cells in row-major order, so the sort is skipped then. stable_sort keeps
    // duplicate keys in listing order, which keeps the last listing last.
    if (!std::is_sorted(listed_.begin(), listed_.end(), keyBefore))
      std::stable_sort(listed_.begin(), listed_.end(), keyBefore);
    state_.cells.reserve(listed_.size());
    std::size_t next = 0;
    sheet_.visit(Area::wholeRows(1, kMaxRows), [&](const Cell& cell, const CellRef* position) {
      // Cells without a position are not stored in the file and have nothing to pair with.
      if (!position) return;
      const std::uint64_t key = cellKey(*position);
      while (next < listed_.size() && listed_[next].key < key) ++next;
      while (next + 1 < listed_.size() && listed_[next + 1].key == key) ++next;
      // A model cell that the file never listed is left out of the state.
      if (next == listed_.size() || listed_[next].key != key) return;
      StoredCell& s = state_.cells[key];
      s.value = cell.value;
      s.runs = cell.runs;
      s.style = listed_[next].style;
      // Until a save restyles the cell, the style it shows is the one it is stored with.
      s.shownStyle = listed_[next].style;
      s.formula = formulas_.count(key) > 0;
    });
  }

  void readDefaults(const pugi::xml_node& format) {
    if (!format) return;
    if (auto height = parseNumber(attribute(format, "defaultRowHeight").value()))
      sheet_.setDefaultRowHeight(clampedHeight(*height));
    // An explicit default width takes precedence over baseColWidth. A negative width is treated as
    // 0 before conversion.
    if (auto width = parseNumber(attribute(format, "defaultColWidth").value())) {
      sheet_.setDefaultColumnWidth(clampedWidth(pointsFromFileWidth(std::max(*width, 0.0))));
    } else if (auto base = parseIndex(attribute(format, "baseColWidth").value(), 255)) {
      // base characters and padding, rounded up to a multiple of 8 pixels
      int px = static_cast<int>(*base) * kMaxDigitWidthPx + kColumnPaddingPx;
      // Rounds up to a multiple of 8, so for example 61 pixels becomes (61 + 7) / 8 * 8 = 64.
      px = (px + 7) / 8 * 8;
      sheet_.setDefaultColumnWidth(clampedWidth(px * kPointsPerPixel));
    }
  }

  void readColumn(const pugi::xml_node& col) {
    auto first = parseIndex(attribute(col, "min").value(), kMaxIndex);
    auto last = parseIndex(attribute(col, "max").value(), kMaxIndex);
    // The span must be 1 <= min <= max <= 16384, and min or max failing to parse is treated as
    // damage too.
    if (!first || !last || *first < 1 || *last < *first || *last > std::uint32_t(kMaxColumns)) {
      where_.fail("a column span " + quoteForMessage(attribute(col, "min").value()) + ".." +
                  quoteForMessage(attribute(col, "max").value()) + " lies outside 1..16384");
    }
    std::optional<double> width = parseNumber(attribute(col, "width").value());
    bool hidden = parseBool(attribute(col, "hidden").value(), false);
    // Each column of the span is set on its own. The hidden flag is only ever set, never cleared
    // here. Because last is at most 16384, the loop cannot overflow.
    for (std::uint32_t c = *first; c <= *last; ++c) {
      auto column = static_cast<std::int32_t>(c);
      if (width)
        sheet_.setColumnWidth(column, clampedWidth(pointsFromFileWidth(std::max(*width, 0.0))));
      if (hidden) sheet_.setColumnHidden(column, true);
    }
  }

  std::int32_t readRow(const pugi::xml_node& r, std::int32_t previous) {
    // For example, after row 5, rows without r become 6, then 7, and so on.
    std::int32_t row = previous + 1;
    if (pugi::xml_attribute at = attribute(r, "r")) {
      auto n = parseIndex(at.value(), kMaxIndex);
      if (!n || *n < 1 || *n > std::uint32_t(kMaxRows))
        where_.fail("row " + quoteForMessage(at.value()) + " lies outside 1..1048576");
      row = static_cast<std::int32_t>(*n);
    } else if (row > kMaxRows) {
      where_.fail("more than 1048576 rows");
    }
    // A row without ht keeps the default height. customHeight defaults to false when absent.
    if (auto height = parseNumber(attribute(r, "ht").value())) {
      sheet_.setRowHeight(row, clampedHeight(*height),
                          parseBool(attribute(r, "customHeight").value(), false));
    }
    if (parseBool(attribute(r, "hidden").value(), false)) sheet_.setRowHidden(row, true);
    return row;
  }

  std::int32_t readCell(const pugi::xml_node& element, std::int32_t row, std::int32_t previous) {
    const CellXml c(element);
    // Without an r attribute, the cell takes the column after the previous cell in the row.
    CellRef ref{row, previous + 1};
    if (const pugi::xml_attribute& at = c.reference) {
      std::optional<CellRef> parsed = parseCellReference(at.value());
      if (!parsed) where_.fail(whyBadReference(at.value()));
      ref = *parsed;
    } else if (ref.column > kMaxColumns) {
      where_.fail("row " + std::to_string(row) + " has more than 16384 cells");
    }
    // A cell without an s attribute uses cell format 0.
    std::uint32_t style = 0;
    if (const pugi::xml_attribute& s = c.style) {
      auto index = parseIndex(s.value(), kMaxIndex);
      if (!index || *index >= in_.cellFormats.size()) {
        where_.fail("cell " + cellReference(ref) + " has style " + quoteForMessage(s.value()) +
                    ", but the style sheet has " + std::to_string(in_.cellFormats.size()));
      }
      style = *index;
    }
    const std::uint64_t key = cellKey(ref);
    // A formula is recorded even when the cell is skipped below, so the stored-cell record can
    // still see it.
    if (c.formula) formulas_.insert(key);
    const CellFormat& format = in_.cellFormats[style];
    StoredText inlineText;
    const StoredText* rich = nullptr;
    CellValue value = readValue(c, ref, inlineText, rich);
    if (c.formula) sheet_.noteFormula(ref, value);
    // A blank cell in the default blank format creates no model cell and is not listed, so it
    // never enters the state. A cell already created by an earlier listing of the same reference
    // is overwritten instead.
    if (std::holds_alternative<std::monostate>(value) && format == sheet_.blankCell().format) {
      if (const Cell* existing = sheet_.findCell(ref); !existing) return ref.column;
    }
    // Only text values are counted, and only when the caller supplied a counter. Because the
    // counter is shared, it accumulates across every sheet read with it. A 10-character text adds
    // 20 bytes.
    if (const std::u16string* chars = std::get_if<std::u16string>(&value);
        chars && in_.cellTextBytes) {
      // A shared string is copied into every cell naming it: bound what the copies take.
      *in_.cellTextBytes += chars->size() * sizeof(char16_t);
      if (*in_.cellTextBytes > in_.cellTextLimit)
        where_.fail("the cells' texts take more than " + files::readableSize(in_.cellTextLimit) +
                    " in all, more than a workbook may hold");
    }
    // Creates the cell or returns the existing one, so a later listing of the same reference
    // overwrites the earlier one.
    Cell& cell = sheet_.cell(ref);
    cell.format = format;
    cell.value = std::move(value);
    // Runs are kept only when the stored text has runs; otherwise any earlier runs are cleared.
    cell.runs =
        rich && !rich->runs.empty() ? modelRuns(*rich, format.font) : std::vector<TextRun>{};
    normaliseRuns(cell);
    // Every listing is recorded, duplicates included; recordStoredCells resolves them in favour of
    // the last.
    listed_.push_back({key, style});
    return ref.column;
  }

  // The cell's value; `rich` points to the stored text of a text value (shared or, kept in
  // `inlineText`, inline), whose runs give the text's fonts.
  CellValue readValue(const CellXml& c, CellRef ref, StoredText& inlineText,
                      const StoredText*& rich) {
    std::string_view type = c.type.value();
    const pugi::xml_node& v = c.value;
    auto bad = [&](std::string_view what) {
      where_.fail("cell " + cellReference(ref) + ": " + std::string(what) + " " +
                  quoteForMessage(textOf(v)));
    };
    // An inline string's text lives in <is> rather than <v>, so this type is handled before the
    // missing-<v> check.
    if (type == "inlineStr") {
      inlineText = readStoredText(c.inlineText);
      rich = &inlineText;
      return std::move(inlineText.text);  // only the runs are read from it later
    }
    // A cell without <v> is blank whatever its type.
    if (!v) return std::monostate{};
    std::string joined;
    // joined serves as a buffer when the element's text cannot be viewed as one piece.
    const std::string_view raw = textView(v, joined);
    if (type.empty() || type == "n") {
      // An empty <v> on a number cell reads as blank, not as damage.
      if (raw.empty()) return std::monostate{};
      std::optional<double> number = parseNumber(raw);
      if (!number) bad("the number is not one:");
      return *number;
    }
    if (type == "s") {
      // rich points into the caller's shared-string list, which lives longer than this call.
      auto index = parseIndex(raw, kMaxIndex);
      if (!index || *index >= in_.sharedStrings.size()) {
        bad("there are " + std::to_string(in_.sharedStrings.size()) +
            " shared strings, so none is numbered");
      }
      rich = &in_.sharedStrings[*index];
      return rich->text;
    }
    if (type == "str") return decodeText(raw);
    if (type == "b") {
      // Only these four spellings are accepted.
      if (raw != "0" && raw != "1" && raw != "true" && raw != "false") bad("no boolean:");
      return parseBool(raw, false);
    }
    if (type == "e") return CellError{decodeText(raw)};
    if (type == "d") {
      // The ISO text becomes a date serial in whichever date system, 1900 or 1904, the workbook
      // uses.
      std::optional<double> serial = parseIsoDate(raw, in_.date1904);
      if (!serial) bad("no date:");
      return *serial;
    }
    where_.fail("cell " + cellReference(ref) + " has the unknown type " + quoteForMessage(type));
  }

  // A merged area that overlaps one listed before it is left out, as the spreadsheet program
  // repairs such a file: the first area keeps its cells and the texts the other would hide.
  void readMerge(const pugi::xml_node& m) {
    std::string_view ref = attribute(m, "ref").value();
    std::optional<Area> area = parseAreaReference(ref);
    if (!area) where_.fail("merged area: " + whyBadReference(ref));
    // Only areas merged earlier in this same read can overlap.
    std::vector<Area> earlier = sheet_.mergedAreasOverlapping(*area);
    if (earlier.empty()) {
      sheet_.merge(*area);
      return;
    }
    // Dropped areas are kept so the state still lists them as present in the file.
    dropped_.push_back(*area);
    notes_.push_back(where_.file + ", sheet " + quoteForMessage(utf16ToUtf8(sheet_.name())) +
                     ": the merged area " + formatAddress({*area}, false, false) + " overlaps " +
                     formatAddress({earlier.front()}, false, false) +
                     ", which comes before it, and is left out");
  }

  void readSelection(const pugi::xml_node& firstView) {
    pugi::xml_node view = firstView;
    // A missing or unreadable workbookViewId counts as 0. If no view has 0, the first view is
    // used.
    for (pugi::xml_node v = firstView; v; v = nextSame(v)) {
      if (parseIndex(attribute(v, "workbookViewId").value(), kMaxIndex).value_or(0) == 0) {
        view = v;
        break;
      }
    }
    if (!view) return;
    std::string_view activePane = attribute(child(view, "pane"), "activePane").value();
    // A missing pane attribute means topLeft, both on the pane element and on each selection.
    if (activePane.empty()) activePane = "topLeft";
    pugi::xml_node chosen;
    for (pugi::xml_node s = child(view, "selection"); s; s = nextSame(s)) {
      std::string_view pane = attribute(s, "pane").value();
      if ((pane.empty() ? "topLeft" : pane) == activePane) {
        chosen = s;
        break;
      }
    }
    // If no selection matches the active pane, the first selection is used.
    if (!chosen) chosen = child(view, "selection");
    if (!chosen) return;
    std::string_view activeText = attribute(chosen, "activeCell").value();
    std::optional<CellRef> active;
    if (!activeText.empty()) {
      active = parseCellReference(activeText);
      if (!active) where_.fail("selection: " + whyBadReference(activeText));
    }
    std::vector<Area> areas;
    std::string_view sqref = attribute(chosen, "sqref").value();
    if (!sqref.empty()) {
      std::optional<std::vector<Area>> parsed = parseAreaList(sqref);
      if (!parsed) where_.fail("selection: " + whyBadReference(sqref));
      areas = std::move(*parsed);
    } else {
      // Without sqref, the selection is just the active cell, or a default CellRef when none is
      // given.
      areas.push_back(Area::of(active.value_or(CellRef{})));
    }
    sheet_.select(std::move(areas), active);
  }

  // These references are held, not copied, so the reader must not outlive the sheet, inputs,
  // context or state.
  Worksheet& sheet_;
  const SheetInputs& in_;
  const PartContext& where_;
  SheetState& state_;
  // A cell as the file lists it, with the style it gives.
  struct Listed {
    std::uint64_t key;
    std::uint32_t style;
  };
  static bool keyBefore(const Listed& a, const Listed& b) { return a.key < b.key; }
  std::vector<Listed> listed_;
  std::unordered_set<std::uint64_t> formulas_;
  std::vector<Area> dropped_;  // merged areas left out
  std::vector<std::string> notes_;
};

}  // namespace

// Runs one reader through the document and returns the notes about what it repaired.
std::vector<std::string> readWorksheet(const pugi::xml_document& doc, Worksheet& sheet,
                                       const SheetInputs& inputs, const PartContext& where,
                                       SheetState& state) {
  SheetReader reader(sheet, inputs, where, state);
  try {
    reader.read(doc.document_element());
  } catch (const AutomationError& e) {
    // The model refuses what the file should never have held.
    where.fail(e.what());
  }
  // The notes are taken only when reading completed without failure.
  return reader.takeNotes();
}

}  // namespace gw::sheet::xlsx
