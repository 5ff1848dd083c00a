/*
 * Writes a worksheet's column sizes, row sizes, default sizes, merged areas, selection and used
 * range into its XML. writeColumns and writeRowSizes compare the wanted sizes with the old ones.
 * They change only the columns or rows whose size differs or was dropped, so untouched entries
 * keep their attributes as read. Columns are expanded to one attribute list per column and
 * rewritten as spans, while rows are handled through SheetRows. The other writers replace or
 * update a single element, placed by the order tables so the worksheet keeps its element order.
 */
#include "standins/sheet/xlsx/sheet_layout_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/column_units.h"
#include "standins/sheet/xlsx/cell_reference.h"
#include "standins/sheet/xlsx/element_order.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// A column's attributes other than min and max, in order.
using ColumnAttributes = std::vector<std::pair<std::string, std::string>>;

// An existing name has its value replaced in place, so the attribute keeps its position; new names
// go at the end.
void put(ColumnAttributes& attributes, const std::string& name, const std::string& value) {
  for (auto& [n, v] : attributes) {
    if (n == name) {
      v = value;
      return;
    }
  }
  attributes.emplace_back(name, value);
}

void drop(ColumnAttributes& attributes, const std::string& name) {
  std::erase_if(attributes, [&](const auto& a) { return a.first == name; });
}

bool has(const ColumnAttributes& attributes, const std::string& name) {
  return std::any_of(attributes.begin(), attributes.end(),
                     [&](const auto& a) { return a.first == name; });
}

// One entry per column or row number; emplace keeps the first entry when a number appears twice.
template <class Size, class Key>
std::map<std::int32_t, Size> byNumber(const std::vector<Size>& sizes, Key key) {
  std::map<std::int32_t, Size> out;
  for (const Size& s : sizes) out.emplace(key(s), s);
  return out;
}

}  // namespace

void writeColumns(pugi::xml_node worksheet, const std::vector<Worksheet::ColumnSize>& wanted,
                  const std::vector<Worksheet::ColumnSize>& old, double defaultWidthPoints) {
  // What the part says of each column now.
  std::map<std::int32_t, ColumnAttributes> columns;
  for (pugi::xml_node cols = child(worksheet, "cols"); cols; cols = nextSame(cols)) {
    for (pugi::xml_node col = child(cols, "col"); col; col = nextSame(col)) {
      auto first = parseIndex(attribute(col, "min").value(), kMaxColumns);
      auto last = parseIndex(attribute(col, "max").value(), kMaxColumns);
      // Spans with unparsable bounds, or with min below 1 or above max, are skipped, so they are
      // absent when <cols> is rewritten.
      if (!first || !last || *first < 1 || *last < *first) continue;
      ColumnAttributes attributes;
      for (pugi::xml_attribute a = col.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        if (name != "min" && name != "max") attributes.emplace_back(a.name(), a.value());
      }
      // Each column of a span gets its own copy, so a later change to one column leaves its
      // neighbours alone. Where spans overlap, the later span overwrites the earlier one.
      for (std::uint32_t c = *first; c <= *last; ++c)
        columns[static_cast<std::int32_t>(c)] = attributes;
    }
  }
  auto wantedBy = byNumber(wanted, [](const auto& s) { return s.column; });
  auto oldBy = byNumber(old, [](const auto& s) { return s.column; });
  std::vector<std::int32_t> touched;
  // A column is touched when its wanted size is new or differs from the old one, or when it had an
  // old size and none is wanted any more.
  for (const auto& [c, s] : wantedBy)
    if (!oldBy.count(c) || !(oldBy.at(c) == s)) touched.push_back(c);
  for (const auto& [c, s] : oldBy)
    if (!wantedBy.count(c)) touched.push_back(c);
  const std::string defaultWidth = numberText(fileWidthFromPoints(defaultWidthPoints));
  for (std::int32_t c : touched) {
    ColumnAttributes& attributes = columns[c];
    auto it = wantedBy.find(c);
    std::optional<double> width = it == wantedBy.end() ? std::nullopt : it->second.width;
    bool hidden = it != wantedBy.end() && it->second.hidden;
    // Setting a width marks it custom; removing it also drops bestFit along with it.
    if (width) {
      put(attributes, "width", numberText(fileWidthFromPoints(*width)));
      put(attributes, "customWidth", "1");
    } else {
      drop(attributes, "width");
      drop(attributes, "customWidth");
      drop(attributes, "bestFit");
    }
    if (hidden)
      put(attributes, "hidden", "1");
    else
      drop(attributes, "hidden");
    // A column left with no attributes needs no <col> at all.
    if (attributes.empty()) {
      columns.erase(c);
    } else if (!has(attributes, "width") && !hidden) {
      // A shown column states a width; the default one when it has none of its own.
      attributes.insert(attributes.begin(), {"width", defaultWidth});
    }
  }
  // Rewrite <cols>: neighbouring columns that say the same share one span.
  while (pugi::xml_node cols = child(worksheet, "cols")) worksheet.remove_child(cols);
  if (columns.empty()) return;
  // The rewritten <cols> goes where the worksheet's element order needs it.
  pugi::xml_node cols = insertChild(worksheet, "cols", order::kWorksheet);
  // Merges runs of consecutive numbers whose attribute lists are equal, order included. Columns 2,
  // 3 and 4 all saying width 10 and customWidth 1, plus column 6 saying the same, give <col
  // min="2" max="4"> and <col min="6" max="6">.
  for (auto it = columns.begin(); it != columns.end();) {
    auto end = std::next(it);
    std::int32_t last = it->first;
    while (end != columns.end() && end->first == last + 1 && end->second == it->second) {
      last = end->first;
      ++end;
    }
    pugi::xml_node col = appendChild(cols, "col");
    col.append_attribute("min") = it->first;
    col.append_attribute("max") = last;
    for (const auto& [name, value] : it->second) col.append_attribute(name.c_str()) = value.c_str();
    it = end;
  }
}

void writeRowSizes(SheetRows& rows, const std::vector<Worksheet::RowSize>& wanted,
                   const std::vector<Worksheet::RowSize>& old) {
  auto wantedBy = byNumber(wanted, [](const auto& s) { return s.row; });
  auto oldBy = byNumber(old, [](const auto& s) { return s.row; });
  auto write = [&](std::int32_t r, const Worksheet::RowSize* size) {
    // A row gaining a size is created if missing. A row losing its size is only looked up, since a
    // missing row has nothing to clear.
    pugi::xml_node row = size ? rows.obtain(r) : rows.find(r);
    if (!row) return;
    // All three attributes are cleared and only the wanted ones added back, so an old height never
    // survives a change.
    row.remove_attribute("ht");
    row.remove_attribute("customHeight");
    row.remove_attribute("hidden");
    if (size && size->height) {
      row.append_attribute("ht") = numberText(*size->height).c_str();
      // customHeight is written only together with a height.
      if (size->custom) row.append_attribute("customHeight") = "1";
    }
    if (size && size->hidden) row.append_attribute("hidden") = "1";
    // rows.dropIfBare is called with the row number once its attributes are settled.
    rows.dropIfBare(r);
  };
  for (const auto& [r, s] : wantedBy)
    if (!oldBy.count(r) || !(oldBy.at(r) == s)) write(r, &s);
  for (const auto& [r, s] : oldBy)
    if (!wantedBy.count(r)) write(r, nullptr);
}

void writeDefaultSizes(pugi::xml_node worksheet, double rowHeight, double columnWidth,
                       bool rowChanged, bool columnChanged) {
  if (!rowChanged && !columnChanged) return;
  pugi::xml_node format = ensureChild(worksheet, "sheetFormatPr", order::kWorksheet);
  if (rowChanged) {
    setAttribute(format, "defaultRowHeight", numberText(rowHeight));
    format.remove_attribute("customHeight");
    // customHeight marks a default row height other than kDefaultRowHeightPoints; the comparison
    // is exact, so any difference counts.
    if (rowHeight != kDefaultRowHeightPoints) format.append_attribute("customHeight") = "1";
  }
  if (columnChanged)
    setAttribute(format, "defaultColWidth", numberText(fileWidthFromPoints(columnWidth)));
}

void writeMerges(pugi::xml_node worksheet, const std::vector<Area>& merges) {
  while (pugi::xml_node old = child(worksheet, "mergeCells")) worksheet.remove_child(old);
  // With no merges the element is left out rather than written with count 0.
  if (merges.empty()) return;
  pugi::xml_node list = insertChild(worksheet, "mergeCells", order::kWorksheet);
  list.append_attribute("count") = static_cast<unsigned>(merges.size());
  for (const Area& area : merges)
    appendChild(list, "mergeCell").append_attribute("ref") = areaReference(area).c_str();
}

void writeSelection(pugi::xml_node worksheet, const std::vector<Area>& areas, CellRef active) {
  pugi::xml_node views = ensureChild(worksheet, "sheetViews", order::kWorksheet);
  pugi::xml_node view;
  for (pugi::xml_node v = child(views, "sheetView"); v; v = nextSame(v)) {
    // The view for workbook view 0 is used; a missing or unparsable workbookViewId also counts as
    // 0.
    if (parseIndex(attribute(v, "workbookViewId").value(), 1u << 20).value_or(0) == 0) {
      view = v;
      break;
    }
  }
  if (!view) {
    view = insertChild(views, "sheetView", order::kSheetViews);
    view.append_attribute("workbookViewId") = "0";
  }
  // The selection edited is the one for the active pane. Without a <pane> or its activePane
  // attribute that pane is topLeft, which is also what a selection without a pane attribute means.
  std::string pane = attribute(child(view, "pane"), "activePane").value();
  if (pane.empty()) pane = "topLeft";
  pugi::xml_node selection;
  for (pugi::xml_node s = child(view, "selection"); s; s = nextSame(s)) {
    std::string_view p = attribute(s, "pane").value();
    if ((p.empty() ? "topLeft" : p) == pane) {
      selection = s;
      break;
    }
  }
  if (!selection) {
    selection = insertChild(view, "selection", order::kSheetView);
    // pane is only written when it is not the default topLeft.
    if (pane != "topLeft") selection.append_attribute("pane") = pane.c_str();
  }
  setAttribute(selection, "activeCell", cellReference(active));
  selection.remove_attribute("activeCellId");
  // activeCellId is the index of the first area holding the active cell; 0 is left unwritten, as
  // is the case where no area holds it. With areas A1:B2 and D4:E5 and active cell D4, it is 1.
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (areas[i].contains(active)) {
      if (i > 0) selection.append_attribute("activeCellId") = static_cast<unsigned>(i);
      break;
    }
  }
  setAttribute(selection, "sqref", areaList(areas));
}

void writeDimension(pugi::xml_node worksheet, const std::vector<std::uint64_t>& cellKeys) {
  Area used;
  bool any = false;
  // The used range is the union of single-cell areas, one per key; with no keys, the
  // default-constructed Area is written.
  for (std::uint64_t key : cellKeys) {
    CellRef ref = cellOfKey(key);
    used = any ? used.unite(Area::of(ref)) : Area::of(ref);
    any = true;
  }
  pugi::xml_node dimension = ensureChild(worksheet, "dimension", order::kWorksheet);
  setAttribute(dimension, "ref", areaReference(used));
}

}  // namespace gw::sheet::xlsx
