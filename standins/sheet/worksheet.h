// One worksheet: its cells, column widths and row heights, merged areas and the user's
// selection. This is the model the automation objects serve and a file reader fills.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/column_units.h"
#include "standins/sheet/cell.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/date_serial.h"
#include "standins/sheet/merge_index.h"
#include "standins/sheet/number_display.h"
#include "standins/sheet/reader_ref.h"
#include "standins/sheet/rich_text.h"
#include "standins/sheet/size_index.h"
#include "standins/sheet/workbook_observer.h"

namespace gw::sheet {

// The areas the user has selected and the cell that is active among them.
struct Selection {
  std::vector<Area> areas{Area{}};
  CellRef activeCell{};
};

class Worksheet {
 public:
  explicit Worksheet(std::u16string name, Font defaultFont = {});

  const std::u16string& name() const { return name_; }
  void setName(std::u16string name);
  const Font& defaultFont() const { return blank_.format.font; }
  // How the workbook counts dates; the displayed text of dates depends on it.
  DateSystem dateSystem() const { return dateSystem_; }
  void setDateSystem(DateSystem system) { dateSystem_ = system; }

  // Whom to tell of changes; nullptr for nobody. The observer must outlive its registration.
  void setObserver(WorkbookObserver* observer) { observer_ = observer; }
  WorkbookObserver* observer() const { return observer_; }

  // ---- Cells ----
  const Cell* findCell(CellRef ref) const;
  // The cell at `ref`, created blank in the sheet's default format when absent. Changes made
  // through it are not told to the observer: file readers fill the sheet this way, everyone
  // else changes cells through the members below (update() for an edit of one's own).
  Cell& cell(CellRef ref);
  // A blank cell in the default format, standing for every cell not stored.
  const Cell& blankCell() const { return blank_; }
  // Reads come in runs on one cell (each character of its text, each border side): the cell
  // found last is tried first, here in the caller.
  const Cell& cellOrBlank(CellRef ref) const {
    const FoundCells::Entry& last = lastFound_.entries[lastFound_.last];
    if (last.used && last.key == key(ref)) return last.cell ? *last.cell : blank_;
    const Cell* c = findCell(ref);
    return c ? *c : blank_;
  }
  std::size_t storedCellCount() const { return cells_.size(); }
  // Counts the changes told to the observer (cells, sizes, hidden rows and columns): an answer
  // worked out from the sheet stands while it stays the same.
  std::uint64_t changeCount() const { return changes_; }

  CellValue value(CellRef ref) const { return cellOrBlank(ref).value; }
  // Stores the value and drops the character runs of the old text; the format stays.
  void setValue(CellRef ref, CellValue value);
  std::vector<RichTextPiece> richText(CellRef ref) const { return richTextOf(cellOrBlank(ref)); }
  void setRichText(CellRef ref, const std::vector<RichTextPiece>& pieces);
  std::u16string displayText(CellRef ref) const;
  // The same text as a view: a text shown as stored is read in place; any other is made and
  // kept in the sheet. The view lasts until the next call on the sheet.
  std::u16string_view shownText(const Cell& cell) const {
    // Nearly every text is shown as stored, in the General format: told here in the caller,
    // as every character read of a cell asks.
    if (const std::u16string* stored = cell.text();
        stored && isGeneralCode(cell.format.numberFormat))
      return *stored;
    return shownTextOtherwise(cell);
  }

  const CellFormat& format(CellRef ref) const { return cellOrBlank(ref).format; }
  // The cell's font for all its characters.
  void setFont(CellRef ref, const Font& font);
  void setHorizontalAlignment(CellRef ref, int code);
  void setVerticalAlignment(CellRef ref, int code);
  void setWrapText(CellRef ref, bool wrap);
  void setNumberFormat(CellRef ref, std::u16string code) {
    cell(ref).format.numberFormat = std::move(code);
    cellsChanged(Area::of(ref));
  }

  // The line drawn on one side of a cell. Neighbouring cells share an edge: when the cell has
  // no line of its own there, its neighbour's line on the shared edge is reported, unless the
  // neighbour is hidden.
  Border border(CellRef ref, BorderIndex index) const {
    return border(cellOrBlank(ref), ref, index);
  }
  // The same for a cell already found: `cell` is what cellOrBlank(ref) gives.
  Border border(const Cell& cell, CellRef ref, BorderIndex index) const;
  // Sets the line of one side; a shared edge is then owned by this cell alone, so the
  // neighbour's line on it is removed.
  void setBorder(CellRef ref, BorderIndex index, const Border& border);

  // Visits the cells of an area. A small area visits every position, unstored ones as the
  // blank cell. A large area (whole rows or columns, or more than kLargeArea positions)
  // visits its stored cells and, when some positions are unstored, the blank cell once with
  // a null position.
  // reader(const Cell& cell, const CellRef* position).
  using CellReader = ReaderRef<const Cell&, const CellRef*>;
  void visit(const Area& area, CellReader reader) const;
  // Visits the line each cell of an area shows on side `side`, as border() reports it:
  // reader(const Border& line). An area of fewer positions than the sheet stores cells visits
  // every position. A larger one visits its stored cells, the unstored positions beside a
  // stored neighbour across that side (which may lend them its line), and, when some positions
  // are left, the blank cell's line once: it is what every other position shows. So a line
  // along whole rows costs the stored cells near it, not a visit of every blank position.
  using LineReader = ReaderRef<const Border&>;
  // A reader that has seen enough (lines that differ) sets *stop: the rest is not visited.
  void visitLines(const Area& area, BorderIndex side, LineReader reader,
                  const bool* stop = nullptr) const;
  // Changes the cells of an area: every position of a small area (creating cells), only the
  // stored cells of a large one.
  using CellWriter = std::function<void(CellRef position, Cell& cell)>;
  void update(const Area& area, const CellWriter& writer);
  static constexpr std::int64_t kLargeArea = 1 << 20;
  static bool isLarge(const Area& area) {
    return area.isUnbounded() || area.cellCount() > kLargeArea;
  }

  // The last column holding a value in the row before (after) `from`, not counting `from`;
  // nothing when there is none. Costs O(log n) plus the stored cells without a value passed.
  std::optional<std::int32_t> valueColumnBefore(CellRef from) const;
  std::optional<std::int32_t> valueColumnAfter(CellRef from) const;
  // The smallest area holding every stored cell; nothing for a sheet without cells. O(n).
  std::optional<Area> storedArea() const;

  // Removes the values (and runs) of the area's cells; with `formatsToo` the cells go entirely.
  void clear(const Area& area, bool formatsToo);

  // ---- Columns and rows (points) ----
  double defaultColumnWidth() const { return defaultColumnWidth_; }
  void setDefaultColumnWidth(double points);
  double defaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(double points);

  // The width of a column as laid out: 0 when hidden.
  double columnWidth(std::int32_t column) const;
  void setColumnWidth(std::int32_t column, double points);
  bool columnHidden(std::int32_t column) const;
  void setColumnHidden(std::int32_t column, bool hidden);

  double rowHeight(std::int32_t row) const;
  // `custom` marks a height the user set (AutoFit leaves such rows to the caller).
  void setRowHeight(std::int32_t row, double points, bool custom = true);
  bool rowHeightCustom(std::int32_t row) const;
  void setRowHidden(std::int32_t row, bool hidden);

  // Sets every column (row) of the span. Rows spanning the whole sheet change the default
  // height instead of listing a million rows.
  void setColumnWidths(std::int32_t first, std::int32_t last, double points);
  void setRowHeights(std::int32_t first, std::int32_t last, double points, bool custom = true);
  // Drops the set heights of rows first..last: they take the default height again.
  void resetRowHeights(std::int32_t first, std::int32_t last);

  // The columns (rows) with a width (height) of their own or hidden, in order: what a file
  // lists of them.
  struct ColumnSize {
    std::int32_t column = 1;
    std::optional<double> width;
    bool hidden = false;
    bool operator==(const ColumnSize&) const = default;
  };
  struct RowSize {
    std::int32_t row = 1;
    std::optional<double> height;
    bool custom = false;
    bool hidden = false;
    bool operator==(const RowSize&) const = default;
  };
  std::vector<ColumnSize> listedColumns() const;
  std::vector<RowSize> listedRows() const;

  // Sums over columns first..last and rows first..last, in O(log n).
  double columnsWidth(std::int32_t first, std::int32_t last) const;
  double rowsHeight(std::int32_t first, std::int32_t last) const;
  // The width (height) shared by every column (row) of the span; nothing when they differ.
  // O(log n).
  std::optional<double> commonColumnWidth(std::int32_t first, std::int32_t last) const;
  std::optional<double> commonRowHeight(std::int32_t first, std::int32_t last) const;

  // ---- Merged areas ----
  // Merges the area, grown to take in every merged area it overlaps. The top-left cell keeps
  // its value; the other cells lose theirs. A single cell is left alone.
  void merge(Area area);
  // Dissolves every merged area that overlaps `area`.
  void unmerge(const Area& area);
  // The merged area holding the cell, in O(log n).
  std::optional<Area> mergedAreaAt(CellRef ref) const { return merged_.at(ref); }
  // The merged areas sharing a cell with `area`, in no particular order.
  std::vector<Area> mergedAreasOverlapping(const Area& area) const {
    return merged_.overlapping(area);
  }
  // In the order they were made.
  const std::vector<Area>& mergedAreas() const { return merged_.areas(); }

  // The smallest area holding every cell with a value or a format of its own and every merged
  // area, as the spreadsheet reports its used range: A1 on a sheet without any. O(stored
  // cells + merged areas).
  Area usedArea() const;
  // The cells of `area` with a value, a formula or a format of their own, row by row: every
  // other cell of the area is blank (or lies in a merged area). O(stored cells + formulas).
  std::vector<CellRef> usedCells(const Area& area) const;

  // ---- Formulas ----
  // The stand-in calculates nothing: a formula is known by the result its file holds (empty
  // when the file holds none), and a cell keeps its formula until its value is written or
  // cleared.
  void noteFormula(CellRef ref, CellValue result);
  bool hasFormula(CellRef ref) const;
  // How many cells of `area` hold a formula; O(formulas) or O(cells of the area), the smaller.
  std::uint64_t formulaCount(const Area& area) const;

  // ---- Selection ----
  const Selection& selection() const { return selection_; }
  // Selects the areas; the active cell defaults to the first area's top-left cell.
  void select(std::vector<Area> areas, std::optional<CellRef> activeCell = std::nullopt);

 private:
  struct ColumnInfo {
    std::optional<double> width;
    bool hidden = false;
  };
  struct RowInfo {
    std::optional<double> height;
    bool custom = false;
    bool hidden = false;
  };

  static constexpr int kColumnBits = 15;  // 16384 columns fit below 1 << 15
  static std::uint64_t key(CellRef ref) {
    return (std::uint64_t(ref.row) << kColumnBits) | std::uint64_t(ref.column);
  }
  static CellRef refOf(std::uint64_t key);
  // Calls visit(position, cell) for each stored cell of the area, row by row.
  template <class Visit>
  void forEachStored(const Area& area, const Visit& visit) const;
  std::u16string_view shownTextOtherwise(const Cell& cell) const;
  void cellsChanged(const Area& area) const {
    ++changes_;
    if (observer_) observer_->cellsChanged(*this, area);
  }
  void layoutChanged() const {
    ++changes_;
    if (observer_) observer_->layoutChanged(*this);
  }
  mutable std::uint64_t changes_ = 0;
  double effectiveWidth(const ColumnInfo& info) const;
  double effectiveHeight(const RowInfo& info) const;
  // Brings the size indexes up to date with the entry of one column (row); every change to
  // columns_ (rows_) ends with one of these.
  void indexColumn(std::int32_t column);
  void indexRow(std::int32_t row);

  std::u16string name_;
  DateSystem dateSystem_ = DateSystem::From1900;
  Cell blank_;
  std::map<std::uint64_t, Cell> cells_;                    // row-major
  std::unordered_map<std::uint64_t, CellValue> formulas_;  // the result each formula gave
  void forgetFormulas(const Area& area);
  // The cells looked up last, found or not: reads come in runs on one cell (each character
  // of its text, each border side) and on its neighbours across the edges it shares. Nodes of
  // a map stay where they are until erased, so an erase, a new cell (which a "not stored"
  // entry would miss) and a copy of the sheet forget them.
  struct FoundCells {
    static constexpr std::size_t kCount = 4;
    struct Entry {
      std::uint64_t key = 0;
      const Cell* cell = nullptr;  // nullptr: no cell is stored there
      bool used = false;
    };
    std::array<Entry, kCount> entries{};
    std::size_t next = 0;  // the entry to replace next
    std::size_t last = 0;  // the entry found or filled last
    FoundCells() = default;
    FoundCells(const FoundCells&) {}
    FoundCells& operator=(const FoundCells&) {
      forget();
      return *this;
    }
    void forget() {
      entries = {};
      last = 0;
    }
  };
  mutable FoundCells lastFound_;
  // Every stored cell by its key, for look-ups of one position: a search of the map costs a
  // walk from its root through nodes spread over memory, which a table's reads of each border
  // side and its neighbour's would pay millions of times. The map keeps the cells in row-major
  // order for walks over areas. Made at the first look-up (a copy of the sheet makes its own:
  // the copied pointers would be the other sheet's), then kept as cells come and go.
  struct CellIndex {
    std::unordered_map<std::uint64_t, const Cell*> cells;
    bool made = false;
    CellIndex() = default;
    CellIndex(const CellIndex&) {}
    CellIndex& operator=(const CellIndex&) {
      cells.clear();
      made = false;
      return *this;
    }
  };
  mutable CellIndex index_;
  // The text shownText() made last, which its view shows.
  mutable std::u16string lastShownOther_;
  std::map<std::int32_t, ColumnInfo> columns_;
  std::map<std::int32_t, RowInfo> rows_;
  // The columns (rows) above that are hidden or have a width (height): their laid-out size.
  SizeIndex columnSizes_;
  SizeIndex rowSizes_;
  double defaultColumnWidth_ = kDefaultColumnWidthPoints;
  double defaultRowHeight_ = kDefaultRowHeightPoints;
  MergeIndex merged_;
  Selection selection_;
  WorkbookObserver* observer_ = nullptr;
};

}  // namespace gw::sheet
