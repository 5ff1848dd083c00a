// The active sheet of a workbook as a grid under column letters and beside row numbers, as a
// spreadsheet program shows it: column widths and row heights, merged areas as one cell,
// texts in their fonts and alignment spreading over empty neighbours, border lines in their
// weights, styles and colours, and the user's selection, which is the sheet's own Selection
// (the one automation reads and sets). Only the rows and columns in view are laid out.
#pragma once

#include <QAbstractScrollArea>
#include <memory>
#include <optional>
#include <vector>

#include "programs/common/repaint_pacer.h"
#include "programs/sheet/cell_text.h"
#include "programs/sheet/core/grid_frame.h"
#include "programs/sheet/core/open_workbook.h"
#include "programs/sheet/core/selection_editor.h"

namespace gw::programs::sheet {

inline const QColor kGridlineColour(218, 220, 221);
inline const QColor kSelectionFrame(33, 115, 70);
inline const QColor kSelectionShade(0, 0, 0, 36);
inline const QColor kHeaderBackground(240, 240, 240);
inline const QColor kSelectedHeader(210, 210, 210);

class SheetView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(QWidget* parent = nullptr);

  // The workbook whose active sheet is shown; nullptr for none.
  void showWorkbook(std::shared_ptr<OpenWorkbook> workbook);
  // News from the workbook.
  void sheetShown();  // another sheet became the active one
  void cellsChanged(const gw::sheet::Area& area);
  void layoutChanged();
  void selectionChanged();
  // A change waits to be painted: changes coming call after call (a conversion writing the
  // sheet through automation) are painted after a pause, so that painting leaves most of the
  // time to the calls.
  bool repaintPending() const { return pacer_.pending(); }

  // The cell in the view's top-left corner; moves the view there.
  gw::sheet::CellRef topLeft() const { return topLeft_; }
  void scrollToCell(gw::sheet::CellRef topLeft);
  // Scrolls as little as needed for the cell to be seen.
  void ensureVisible(gw::sheet::CellRef cell);

  // What the view shows now, in the viewport's pixels (the grid starts at gridOrigin()).
  SheetFrame frame() const;
  QPoint gridOrigin() const;
  // The runs of the text of the cell (or of the merged area holding it) as drawn now.
  std::vector<PlacedRun> textRuns(gw::sheet::CellRef cell) const;
  // The cell under a point of the viewport; nothing over the headers or past the sheet.
  std::optional<gw::sheet::CellRef> cellAt(QPoint viewportPoint) const;
  // The rectangle of a cell (or of the merged area holding it) in the viewport's pixels.
  QRect cellRect(gw::sheet::CellRef cell) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Tab moves the active cell, not the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  enum class Part { Corner, ColumnHeader, RowHeader, Grid };
  struct Hit {
    Part part;
    gw::sheet::CellRef cell;
  };

  gw::sheet::Worksheet* sheet() const;
  GridAxis columns() const;
  GridAxis rows() const;
  int headerHeight() const;
  int headerWidth() const;
  QSize gridSize() const;
  std::optional<Hit> hitAt(QPoint viewportPoint) const;
  int visibleRows() const;
  void updateScrollBars();
  void growUsedExtent(const gw::sheet::Area& area);

  // Where a cell's text may show: its rectangle (spread over empty neighbours) in the grid.
  QRect textClip(const CellBox& box) const;
  void paintCells(QPainter& painter, const SheetFrame& frame) const;
  void paintGridlines(QPainter& painter, const SheetFrame& frame) const;
  void paintBorders(QPainter& painter, const SheetFrame& frame) const;
  void paintSelection(QPainter& painter, const SheetFrame& frame) const;
  void paintHeaders(QPainter& painter, const SheetFrame& frame) const;

  std::shared_ptr<OpenWorkbook> workbook_;
  gw::sheet::CellRef topLeft_{1, 1};
  double zoom_ = 1.0;
  SelectionEditor editor_;
  bool dragging_ = false;
  // The bottom-right corner of what the sheet holds, grown as cells are written: the scroll
  // bars reach a screenful past it.
  gw::sheet::CellRef usedExtent_{1, 1};
  bool settingScrollBars_ = false;
  programs::RepaintPacer pacer_{[this] { viewport()->update(); }};
};

}  // namespace gw::programs::sheet
