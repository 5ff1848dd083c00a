/*
 * Implements the Range object's members over a sheet context, a non-empty list of areas and a view
 * (cells, rows or columns) that changes how Count and Item index. Getters and setters work through
 * Worksheet calls area by area. Readers that summarise several cells collect the cells' values
 * with CommonValue and return its result. Position-like reads such as Row, Column, Text,
 * Address-relative items and Value use the first area only. Item, Rows, Columns and Cells return
 * new RangeObjects of the same context, and Characters and Borders hand out an idle spare child
 * again before making a new one.
 */
#include "standins/sheet/range_object.h"

#include <limits>

#include "platform/automation_error.h"
#include "platform/column_units.h"
#include "platform/common_value.h"
#include "standins/sheet/application.h"
#include "standins/sheet/autofit.h"
#include "standins/sheet/border_object.h"
#include "standins/sheet/characters_object.h"
#include "standins/sheet/font_object.h"
#include "standins/sheet/range_arguments.h"
#include "standins/sheet/value_input.h"
#include "standins/sheet/worksheet_object.h"

namespace gw::sheet {

namespace {

// Indexes count from 1, so Item(0) or Rows(-1) raises; this also keeps every offset taken from
// index - 1 at zero or above.
std::int32_t relativeIndex(const Variant& value, std::string_view what) {
  std::int32_t index = value.toInt32();
  if (index < 1)
    throw AutomationError(std::string(what) + "(" + std::to_string(index) + "): no such item");
  return index;
}

// The cell `offset` rows and `columnOffset` columns from the corner, checked against the sheet.
CellRef offsetCell(CellRef corner, std::int64_t rowOffset, std::int64_t columnOffset) {
  std::int64_t row = corner.row + rowOffset;
  std::int64_t column = corner.column + columnOffset;
  // Only the upper limits are checked, because every caller passes offsets of zero or more from a
  // corner already on the sheet; the 64-bit sums keep a huge index from wrapping before the check.
  if (row > kMaxRows || column > kMaxColumns) {
    throw AutomationError("Item: the cell lies beyond the sheet's last row or column");
  }
  return {static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)};
}

// The old character runs describe the text that was there, so they are dropped with it.
void writeValue(Cell& cell, const CellValue& value) {
  cell.value = value;
  cell.runs.clear();
}

}  // namespace

// firstArea() reads areas_.front(), so an empty list is refused here, before any member can reach
// it.
RangeObject::RangeObject(const SheetContext& context, AreaList areas, RangeView view)
    : AutoObject(BorrowedHooks{context.app()->hooks()}),
      context_(context),
      areas_(std::move(areas)),
      view_(view) {
  if (areas_.empty()) throw AutomationError("A Range needs at least one area");
}

Worksheet& RangeObject::sheet() const {
  return *context_.sheet();
}

Variant RangeObject::rangeOf(AreaList areas, RangeView view) const {
  return Variant(ObjectRef(create(context_, std::move(areas), view)));
}

const MemberTable<RangeObject>& RangeObject::members() {
  // The table is built once, on first use, and shared by every RangeObject.
  static const MemberTable<RangeObject> table = [] {
    using R = RangeObject;
    MemberTable<R> t;
    t.prop("Application", [](R& r, const CallArgs&) { return r.context_.app()->asVariant(); });
    auto worksheet = [](R& r, const CallArgs&) {
      return Variant(ObjectRef(WorksheetObject::create(r.context_)));
    };
    t.prop("Worksheet", worksheet);
    t.prop("Parent", worksheet);

    // ---- Where the range lies ----
    t.prop("Address", [](R& r, const CallArgs& a) {
      // Both default to true, so B3 reads as "$B$3".
      bool rowAbsolute = a.optional(0, "RowAbsolute", true).toBool();
      bool columnAbsolute = a.optional(1, "ColumnAbsolute", true).toBool();
      return Variant(formatAddressUtf16(r.areas_, rowAbsolute, columnAbsolute));
    });
    t.prop("Count", [](R& r, const CallArgs&) { return r.count(); });
    t.prop("Row", [](R& r, const CallArgs&) { return Variant(r.firstArea().top); });
    t.prop("Column", [](R& r, const CallArgs&) { return Variant(r.firstArea().left); });
    t.prop("Width", [](R& r, const CallArgs&) {
      return Variant(r.sheet().columnsWidth(r.firstArea().left, r.firstArea().right));
    });
    t.prop("Height", [](R& r, const CallArgs&) {
      return Variant(r.sheet().rowsHeight(r.firstArea().top, r.firstArea().bottom));
    });
    t.prop("Left", [](R& r, const CallArgs&) {
      // Left sums the widths of the columns before the first column: left 3 sums columns 1..2, and
      // column 1 gives 0.
      return Variant(r.firstArea().left == 1 ? 0.0
                                             : r.sheet().columnsWidth(1, r.firstArea().left - 1));
    });
    t.prop("Top", [](R& r, const CallArgs&) {
      return Variant(r.firstArea().top == 1 ? 0.0 : r.sheet().rowsHeight(1, r.firstArea().top - 1));
    });

    // ---- Other views of the same cells ----
    t.prop("Rows", [](R& r, const CallArgs& a) {
      // With no index the same areas come back in the rows view, so Count and Item then count
      // rows.
      if (!a.find(0, "Index")) return r.rangeOf(r.areas_, RangeView::Rows);
      const Area& f = r.firstArea();
      // Rows(2) on B3:D5 gives row 4 across B..D; a large index may lie below the range, but it
      // must stay on the sheet.
      CellRef row = offsetCell(f.topLeft(), relativeIndex(a.required(0, "Index"), "Rows") - 1, 0);
      return r.rangeOf({Area{row.row, f.left, row.row, f.right}}, RangeView::Rows);
    });
    t.prop("Columns", [](R& r, const CallArgs& a) {
      if (!a.find(0, "Index")) return r.rangeOf(r.areas_, RangeView::Columns);
      const Area& f = r.firstArea();
      CellRef column =
          offsetCell(f.topLeft(), 0, relativeIndex(a.required(0, "Index"), "Columns") - 1);
      return r.rangeOf({Area{f.top, column.column, f.bottom, column.column}}, RangeView::Columns);
    });
    auto putItem = [](R& r, const CallArgs& a, const Variant& v) {
      // Items are always written cell by cell: the cells view turns Item(index) into one cell even
      // on a Rows range.
      Area target = r.itemArea(a, RangeView::Cells);
      valueFromVariant(v);  // raises for what no cell holds, before any cell changes
      r.sheet().update(
          target, [&](CellRef, Cell& c) { writeValue(c, valueForCell(v, c.format.numberFormat)); });
    };
    t.prop(
        "Cells",
        [](R& r, const CallArgs& a) {
          // Cells with no RowIndex is the same areas seen as cells.
          if (!a.find(0, "RowIndex")) return r.rangeOf(r.areas_);
          return r.item(a, RangeView::Cells);
        },
        putItem);
    t.prop(
        "Item", [](R& r, const CallArgs& a) { return r.item(a, r.view_); }, putItem);

    // ---- The cells that hold anything ----
    // The stand-in's own members (the spreadsheet program has none like them), over the
    // range's first area: the cells with a value, a formula or a format of their own, as row
    // and column numbers in turn, row by row; and the merged areas overlapping it, as top, left,
    // bottom and right in turn. A reader of a mostly blank range that spans the sheet visits
    // these instead of billions of blank cells.
    t.prop("UsedCells", [](R& r, const CallArgs&) {
      std::vector<double> numbers;
      // Each used cell adds two numbers, its row then its column, to one flat array.
      for (CellRef cell : r.sheet().usedCells(r.firstArea())) {
        numbers.push_back(cell.row);
        numbers.push_back(cell.column);
      }
      return Variant(SafeArray::ofDoubles(std::move(numbers), 1));
    });
    t.prop("MergedAreas", [](R& r, const CallArgs&) {
      std::vector<double> numbers;
      for (const Area& area : r.sheet().mergedAreasOverlapping(r.firstArea()))
        numbers.insert(numbers.end(), {double(area.top), double(area.left), double(area.bottom),
                                       double(area.right)});
      return Variant(SafeArray::ofDoubles(std::move(numbers), 1));
    });

    // ---- Merged areas ----
    t.prop("MergeArea", [](R& r, const CallArgs&) {
      CellRef first = r.firstArea().topLeft();
      // A first cell outside any merged area gives a range of that cell alone.
      return r.rangeOf({r.sheet().mergedAreaAt(first).value_or(Area::of(first))});
    });
    t.prop(
        "MergeCells", [](R& r, const CallArgs&) { return r.mergeCells(); },
        [](R& r, const CallArgs&, const Variant& v) {
          // True merges each area whole; False unmerges each area.
          if (v.toBool())
            r.merge(false);
          else
            for (const Area& area : r.areas_) r.sheet().unmerge(area);
        });
    t.method("Merge", [](R& r, const CallArgs& a) {
      // Across merges each row of each area on its own, e.g. B3:D5 becomes B3:D3, B4:D4 and B5:D5.
      r.merge(a.optional(0, "Across", false).toBool());
      return Variant();
    });
    t.method("UnMerge", [](R& r, const CallArgs&) {
      for (const Area& area : r.areas_) r.sheet().unmerge(area);
      return Variant();
    });

    // ---- Format ----
    t.prop(
        "HorizontalAlignment", [](R& r, const CallArgs&) { return r.alignment(true); },
        [](R& r, const CallArgs&, const Variant& v) { r.setAlignment(true, v); });
    t.prop(
        "VerticalAlignment", [](R& r, const CallArgs&) { return r.alignment(false); },
        [](R& r, const CallArgs&, const Variant& v) { r.setAlignment(false, v); });
    t.prop(
        "WrapText",
        [](R& r, const CallArgs&) {
          CommonValue<bool> common;
          // Every cell of every area adds its wrap flag, and CommonValue turns the flags into one
          // result.
          for (const Area& area : r.areas_)
            r.sheet().visit(area,
                            [&](const Cell& c, const CellRef*) { common.add(c.format.wrapText); });
          return common.result();
        },
        [](R& r, const CallArgs&, const Variant& v) {
          bool wrap = v.toBool();
          // The flag is read once, before any cell changes.
          for (const Area& area : r.areas_)
            r.sheet().update(area, [&](CellRef, Cell& c) { c.format.wrapText = wrap; });
        });
    t.prop("Font", [](R& r, const CallArgs&) {
      return Variant(ObjectRef(FontObject::create(r.context_, FontScope::wholeCells(r.areas_))));
    });
    t.prop("Characters", [](R& r, const CallArgs& a) { return r.characters(a); });
    t.prop("Borders", [](R& r, const CallArgs& a) { return r.borders(a); });

    // ---- Values ----
    // True when every cell holds a formula, False when none does, empty when some do.
    t.prop("HasFormula", [](R& r, const CallArgs&) {
      // 64-bit counts, since a whole-sheet area holds billions of cells.
      std::uint64_t formulas = 0;
      std::uint64_t cells = 0;
      for (const Area& area : r.areas_) {
        formulas += r.sheet().formulaCount(area);
        cells += static_cast<std::uint64_t>(area.cellCount());
      }
      if (formulas == 0) return Variant(false);
      // e.g. 3 formulas in 4 cells gives neither True nor False but an empty value.
      return formulas == cells ? Variant(true) : Variant();
    });
    t.prop("Text", [](R& r, const CallArgs&) {
      // Text is the displayed text of the first cell only.
      return Variant(r.sheet().displayText(r.firstArea().topLeft()));
    });
    auto value = [](R& r, const CallArgs&) { return r.value(); };
    auto setValue = [](R& r, const CallArgs&, const Variant& v) { r.setValue(v); };
    t.prop("Value", value, setValue);
    t.prop(
        "NumberFormat", [](R& r, const CallArgs&) { return r.numberFormat(); },
        [](R& r, const CallArgs&, const Variant& v) { r.setNumberFormat(v.toString()); });
    // Value2 shares Value's getter and setter.
    t.prop("Value2", value, setValue);
    t.method("Clear", [](R& r, const CallArgs&) {
      for (const Area& area : r.areas_) {
        // Unlike ClearContents, Clear also unmerges each area before clearing it.
        r.sheet().unmerge(area);
        r.sheet().clear(area, true);
      }
      return Variant();
    });
    t.method("ClearContents", [](R& r, const CallArgs&) {
      for (const Area& area : r.areas_) r.sheet().clear(area, false);
      return Variant();
    });

    // ---- Selection, rows and columns ----
    t.method("Select", [](R& r, const CallArgs&) {
      r.select();
      return Variant(true);
    });
    t.prop(
        "RowHeight", [](R& r, const CallArgs&) { return r.rowHeight(); },
        [](R& r, const CallArgs&, const Variant& v) { r.setRowHeight(v.toDouble()); });
    t.prop(
        "ColumnWidth", [](R& r, const CallArgs&) { return r.columnWidth(); },
        [](R& r, const CallArgs&, const Variant& v) { r.setColumnWidth(v.toDouble()); });
    t.method("AutoFit", [](R& r, const CallArgs&) {
      r.autoFit();
      return Variant(true);
    });
    return t;
  }();
  return table;
}

Variant RangeObject::count() const {
  // In the rows and columns views Count is the first area's rows or columns only; the cells view
  // sums the cells of all areas.
  switch (view_) {
    case RangeView::Rows:
      return Variant(firstArea().rowCount());
    case RangeView::Columns:
      return Variant(firstArea().columnCount());
    case RangeView::Cells:
      break;
  }
  std::int64_t total = 0;
  for (const Area& area : areas_) total += area.cellCount();
  // The sum is kept in 64 bits and raises past the 32-bit limit, e.g. for a whole-sheet area.
  if (total > std::numeric_limits<std::int32_t>::max())
    throw AutomationError("Overflow: the range holds " + std::to_string(total) + " cells");
  return Variant(static_cast<std::int32_t>(total));
}

// Item(row, column) relative to the first area's corner, or Item(index): in the cells view
// counted row by row across the first area's width, in the rows (columns) view the index-th
// row (column). Items may lie outside the range, as in the spreadsheet program.
Area RangeObject::itemArea(const CallArgs& args, RangeView view) const {
  const Area& f = firstArea();
  // RowIndex is required in both forms: it is the row in Item(row, column) and the index in
  // Item(index).
  std::int32_t index = relativeIndex(args.required(0, "RowIndex"), "Item");
  const Variant* column = args.find(1, "ColumnIndex");
  if (column) {
    std::int32_t c = relativeIndex(*column, "Item");
    // Item(2, 3) on B3:D5 offsets 1 row and 2 columns from B3 and gives D4.
    return Area::of(offsetCell(f.topLeft(), index - 1, c - 1));
  }
  switch (view) {
    case RangeView::Rows: {
      CellRef row = offsetCell(f.topLeft(), index - 1, 0);
      return {row.row, f.left, row.row, f.right};
    }
    case RangeView::Columns: {
      CellRef col = offsetCell(f.topLeft(), 0, index - 1);
      return {f.top, col.column, f.bottom, col.column};
    }
    case RangeView::Cells:
      break;
  }
  std::int64_t width = f.columnCount();
  // Item(5) on B3:D5 (width 3) gives offsets 4/3 = 1 and 4%3 = 1, so C4; Item(10) gives offsets 3
  // and 0, so B6, below the range.
  return Area::of(offsetCell(f.topLeft(), (index - 1) / width, (index - 1) % width));
}

Variant RangeObject::item(const CallArgs& args, RangeView view) const {
  // Item(row, column) is always one cell, so its result is in the cells view; Item(index) keeps
  // the view asked for.
  bool byPosition = args.find(1, "ColumnIndex") != nullptr;
  return rangeOf({itemArea(args, view)}, byPosition ? RangeView::Cells : view);
}

Variant RangeObject::mergeCells() const {
  std::int64_t total = 0, merged = 0;
  for (const Area& area : areas_) {
    total += area.cellCount();
    for (const Area& m : sheet().mergedAreasOverlapping(area)) {
      // Only the part of a merged area that lies inside the range area counts: a merge of B2:C3
      // over a range A1:B2 adds 1 of its 4 cells.
      Area overlap{std::max(m.top, area.top), std::max(m.left, area.left),
                   std::min(m.bottom, area.bottom), std::min(m.right, area.right)};
      merged += overlap.cellCount();
    }
  }
  // No merged cell gives False, all cells merged gives True, and a mix gives an empty value.
  if (merged == 0) return Variant(false);
  if (merged == total) return Variant(true);
  return Variant();
}

void RangeObject::merge(bool across) {
  for (const Area& area : areas_) {
    if (!across) {
      sheet().merge(area);
      continue;
    }
    for (std::int32_t row = area.top; row <= area.bottom; ++row)
      sheet().merge({row, area.left, row, area.right});
  }
}

Variant RangeObject::value() const {
  // Only a single cell can be read; several cells or several areas raise.
  if (areas_.size() != 1 || firstArea().cellCount() != 1) {
    throw AutomationError(
        "Value of a range of several cells is a two-dimensional array, which "
        "these automation values cannot carry; read the cells one by one");
  }
  return variantFromValue(sheet().value(firstArea().topLeft()));
}

// A one-dimensional array fills each row of the range from its first element on; cells past
// its end get #N/A. Any other value goes into every cell.
void RangeObject::setValue(const Variant& value) {
  if (!value.isArray()) {
    // The value is converted once, so a value no cell can hold raises before any cell changes.
    const CellValue stored = valueFromVariant(value);
    for (const Area& area : areas_)
      sheet().update(area, [&](CellRef, Cell& c) {
        writeValue(
            c, c.format.numberFormat == kTextFormat ? valueForCell(value, kTextFormat) : stored);
      });
    return;
  }
  const SafeArray& array = value.array();
  std::vector<CellValue> row;
  // Every element is converted before any cell is written, so a bad element leaves the sheet as it
  // was.
  for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
    row.push_back(valueFromVariant(array.at(i)));
  for (const Area& area : areas_) {
    sheet().update(area, [&](CellRef ref, Cell& c) {
      // Each row of an area takes the array from its left column: Array(1, 2) on A1:C2 writes 1, 2
      // and #N/A in both rows.
      auto offset = static_cast<std::size_t>(ref.column - area.left);
      if (offset >= row.size()) {
        writeValue(c, CellValue(CellError{u"#N/A"}));
        return;
      }
      const Variant& written = array.at(array.lowerBound() + static_cast<std::int32_t>(offset));
      writeValue(c, c.format.numberFormat == kTextFormat ? valueForCell(written, kTextFormat)
                                                         : row[offset]);
    });
  }
}

// The code of the range's first cell.
Variant RangeObject::numberFormat() const {
  // Only the first cell's code is returned, even when other cells differ.
  return Variant(sheet().format(firstArea().topLeft()).numberFormat);
}

void RangeObject::setNumberFormat(const std::u16string& code) {
  for (const Area& area : areas_)
    sheet().update(area, [&](CellRef, Cell& c) { c.format.numberFormat = code; });
}

Variant RangeObject::rowHeight() const {
  CommonValue<double> common;
  for (const Area& area : areas_) {
    auto height = sheet().commonRowHeight(area.top, area.bottom);
    // When any area's rows have no common height, the whole result is empty.
    if (!height) return Variant();
    common.add(*height);
  }
  return common.result();
}

void RangeObject::setRowHeight(double points) {
  for (const Area& area : areas_) sheet().setRowHeights(area.top, area.bottom, points);
}

Variant RangeObject::columnWidth() const {
  CommonValue<double> common;
  for (const Area& area : areas_) {
    auto width = sheet().commonColumnWidth(area.left, area.right);
    if (!width) return Variant();
    // Widths are kept in points and reported in characters.
    common.add(charactersFromPoints(*width));
  }
  return common.result();
}

void RangeObject::setColumnWidth(double characters) {
  // The negated test also refuses NaN, which fails both comparisons.
  if (!(characters >= 0 && characters <= kMaxColumnWidthCharacters)) {
    throw AutomationError("Unable to set the ColumnWidth property: " + std::to_string(characters) +
                          " lies outside 0..255 characters");
  }
  double points = pointsFromCharacters(characters);
  for (const Area& area : areas_) sheet().setColumnWidths(area.left, area.right, points);
}

void RangeObject::autoFit() {
  for (const Area& area : areas_) {
    // Rows are fitted in the rows view or when a cells-view area spans all columns; columns in the
    // columns view or when it spans all rows. Rows are tested first, so a whole-sheet area in the
    // cells view fits rows.
    bool rows = view_ == RangeView::Rows || (view_ == RangeView::Cells && area.spansAllColumns());
    bool columns =
        view_ == RangeView::Columns || (view_ == RangeView::Cells && area.spansAllRows());
    if (rows)
      autoFitRows(sheet(), area);
    else if (columns)
      autoFitColumns(sheet(), area);
    else
      throw AutomationError(
          "AutoFit method of Range class failed: use Rows.AutoFit or Columns.AutoFit");
  }
}

void RangeObject::select() {
  // Selecting needs both the range's workbook to be the active one and its sheet to be that
  // workbook's active sheet.
  if (context_.app()->activeWorkbook() != context_.book() ||
      context_.book()->activeSheet() != context_.sheet()) {
    throw AutomationError("Select method of Range class failed: the sheet is not the active sheet");
  }
  sheet().select(std::vector<Area>(areas_.begin(), areas_.end()));
}

Variant RangeObject::characters(const CallArgs& args) {
  const Variant* given = args.find(0, "Start");
  // Start defaults to 1 and Length to the rest of the text; the Characters object always works on
  // the first cell of the first area.
  std::int32_t start = given ? given->toInt32() : 1;
  const Variant* length = args.find(1, "Length");
  std::int32_t count =
      length ? CharactersObject::askedLength(length->toInt32()) : CharactersObject::kToTheEnd;
  // An idle spare is restarted with the new start and length rather than making a new object.
  if (CharactersObject* spare = spareCharacters_.idle()) {
    spare->restart(start, count);
    return spareCharacters_.handOutAgain();
  }
  return spareCharacters_.handOut(
      CharactersObject::create(context_, firstArea().topLeft(), start, count));
}

Variant RangeObject::borders(const CallArgs& args) {
  std::int32_t index = args.required(0, "Index").toInt32();
  if (index < kFirstBorderIndex || index > kLastRangeBorderIndex) {
    throw AutomationError("Unable to get the Item property of the Borders class: index " +
                          std::to_string(index) + " is not 5..12");
  }
  // A spare border was made from this range, whose areas do not change: only the side differs.
  if (BorderObject* spare = spareBorder_.idle()) {
    spare->moveTo(index);
    return spareBorder_.handOutAgain();
  }
  return spareBorder_.handOut(BorderObject::create(context_, areas_, index));
}

Variant RangeObject::alignment(bool horizontal) const {
  auto code = [&](const Cell& c) {
    return horizontal ? c.format.horizontalAlignment : c.format.verticalAlignment;
  };
  // One cell, as a reader of a table asks for it cell by cell: read in place.
  if (areas_.size() == 1 && firstArea().cellCount() == 1)
    return Variant(std::int32_t{code(sheet().cellOrBlank(firstArea().topLeft()))});
  CommonValue<std::int32_t> common;
  for (const Area& area : areas_) {
    sheet().visit(area, [&](const Cell& c, const CellRef*) { common.add(code(c)); });
  }
  return common.result();
}

void RangeObject::setAlignment(bool horizontal, const Variant& value) {
  // The code is checked before any cell changes, so an invalid alignment leaves the range
  // untouched.
  std::int32_t code = value.toInt32();
  bool valid = horizontal ? isHorizontalAlignment(code) : isVerticalAlignment(code);
  if (!valid) {
    throw AutomationError(std::string("Unable to set the ") +
                          (horizontal ? "HorizontalAlignment" : "VerticalAlignment") +
                          " property of the Range class: " + std::to_string(code) +
                          " is no alignment");
  }
  for (const Area& area : areas_) {
    sheet().update(area, [&](CellRef, Cell& c) {
      (horizontal ? c.format.horizontalAlignment : c.format.verticalAlignment) = code;
    });
  }
}

}  // namespace gw::sheet
