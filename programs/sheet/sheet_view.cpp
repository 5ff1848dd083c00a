/*
 * Draws the active sheet of an OpenWorkbook as a grid with row and column headers, and turns mouse
 * and key input into SelectionEditor calls. Scrolling is by whole cells: topLeft_ is the first row
 * and column shown, and each scroll bar holds that number minus one. The ranges reach one page
 * past the used extent, the active cell and the current view. Each paint builds a SheetFrame of
 * the cells in view, then paints gridlines, cells, borders and selection in grid coordinates, and
 * the headers last. Change notifications grow the used extent, reset the scroll bars and hand
 * repainting to pacer_.
 */
#include "programs/sheet/sheet_view.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "standins/sheet/cell_address.h"

namespace gw::programs::sheet {

namespace {

using gw::sheet::Area;
using gw::sheet::CellRef;

constexpr int kHeaderHeightPx = 20;
constexpr int kHeaderPaddingPx = 8;
constexpr int kSmallestHeaderWidthPx = 26;
const QColor kHeaderText(68, 68, 68);
const QColor kHeaderLines(200, 200, 200);

// The colour is packed as 0xRRGGBB, so 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor colourOf(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

QRect qRect(const PxRect& r) {
  return QRect(r.left, r.top, r.width(), r.height());
}

// Fills the pixels of a straight stretch [from, to) across `thickness` pixels starting at
// `across`, in dashes when the stroke has them.
void fillStretch(QPainter& p, bool horizontal, int across, int thickness, int from, int to,
                 const std::vector<int>& dashes, const QColor& colour) {
  // An empty or reversed stretch draws nothing, which also covers a dash clipped away at `to`.
  auto fill = [&](int a, int b) {
    if (b <= a) return;
    if (horizontal)
      p.fillRect(a, across, b - a, thickness, colour);
    else
      p.fillRect(across, a, thickness, b - a, colour);
  };
  if (dashes.empty()) {
    fill(from, to);
    return;
  }
  // Dash lengths alternate between drawn and gap, are counted in units of the thickness, and
  // repeat in a cycle. With dashes {3,1} and thickness 2, 6 pixels are drawn, then 2 are skipped.
  // Each length is at least one pixel, so the loop always advances.
  std::size_t i = 0;
  for (int at = from; at < to; i = (i + 1) % dashes.size()) {
    const int length = std::max(1, dashes[i] * thickness);
    if (i % 2 == 0) fill(at, std::min(at + length, to));
    at += length;
  }
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("SheetView"));
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the whole viewport white before drawing, so Qt does not need to clear it
  // first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Scroll bar values count rows and columns, so one step is one line.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  setMinimumSize(200, 120);
}

gw::sheet::Worksheet* SheetView::sheet() const {
  // With no workbook there is no sheet. columns(), rows() and the painting helpers dereference it,
  // so callers check sheet() first.
  return workbook_ ? workbook_->activeSheet().get() : nullptr;
}

GridAxis SheetView::columns() const {
  return GridAxis(*sheet(), GridAxis::Kind::Columns, zoom_);
}
GridAxis SheetView::rows() const {
  return GridAxis(*sheet(), GridAxis::Kind::Rows, zoom_);
}

int SheetView::headerHeight() const {
  return static_cast<int>(std::lround(kHeaderHeightPx * zoom_));
}

int SheetView::headerWidth() const {
  // Wide enough for the largest row number in view.
  const QString widest = QString::number(std::max(topLeft_.row + visibleRows(), 100));
  const double digits = QFontMetricsF(font()).horizontalAdvance(widest);
  return std::max(kSmallestHeaderWidthPx, static_cast<int>(std::ceil(digits)) + kHeaderPaddingPx);
}

QPoint SheetView::gridOrigin() const {
  return {headerWidth(), headerHeight()};
}

QSize SheetView::gridSize() const {
  const QPoint o = gridOrigin();
  return {std::max(0, viewport()->width() - o.x()), std::max(0, viewport()->height() - o.y())};
}

int SheetView::visibleRows() const {
  if (!sheet()) return 1;
  const GridAxis r = rows();
  // Uses headerHeight rather than gridSize, because gridSize goes through headerWidth, which calls
  // this function.
  const int height = std::max(0, viewport()->height() - headerHeight());
  // Counts the rows before the one at the bottom edge. With 20-pixel rows, a top row of 1 and 110
  // pixels, lineAt(110) is row 6, so 5 rows are counted and the partly shown sixth row is not. The
  // count is never less than 1.
  return std::max(1, r.lineAt(r.start(topLeft_.row) + height) - topLeft_.row);
}

void SheetView::showWorkbook(std::shared_ptr<OpenWorkbook> workbook) {
  workbook_ = std::move(workbook);
  // A fresh editor keeps no anchor or corner from the previous workbook.
  editor_ = SelectionEditor();
  sheetShown();
}

void SheetView::sheetShown() {
  topLeft_ = {1, 1};
  usedExtent_ = {1, 1};
  // The used extent is rebuilt from the stored area and the merged areas, and the view then
  // scrolls to the active cell.
  if (sheet()) {
    if (auto stored = sheet()->storedArea()) growUsedExtent(*stored);
    for (const Area& m : sheet()->mergedAreas()) growUsedExtent(m);
    ensureVisible(sheet()->selection().activeCell);
  }
  updateScrollBars();
  viewport()->update();
}

void SheetView::growUsedExtent(const Area& area) {
  // Whole rows or columns would stretch the scroll range to the sheet's limits, so they are left
  // out.
  if (area.isUnbounded()) return;
  usedExtent_.row = std::max(usedExtent_.row, area.bottom);
  usedExtent_.column = std::max(usedExtent_.column, area.right);
}

void SheetView::cellsChanged(const Area& area) {
  // The extent only grows: cleared cells do not shrink it until the sheet is shown again.
  growUsedExtent(area);
  updateScrollBars();
  pacer_.changed();
}

void SheetView::layoutChanged() {
  updateScrollBars();
  pacer_.changed();
}

void SheetView::selectionChanged() {
  pacer_.changed();
}

void SheetView::scrollToCell(CellRef topLeft) {
  // Out-of-range requests are clamped to the sheet's first and last rows and columns.
  topLeft_ = {std::clamp(topLeft.row, 1, gw::sheet::kMaxRows),
              std::clamp(topLeft.column, 1, gw::sheet::kMaxColumns)};
  updateScrollBars();
  viewport()->update();
}

void SheetView::ensureVisible(CellRef cell) {
  if (!sheet()) return;
  const QSize size = gridSize();
  CellRef top = topLeft_;
  auto fit = [](const GridAxis& axis, std::int32_t line, std::int32_t first, int extent) {
    if (line < first) return line;
    if (axis.end(line) - axis.start(first) <= extent) return first;
    // The first line from which `line` ends inside the view.
    return std::min(line, axis.lineAt(axis.end(line) - extent) + 1);
  };
  top.row = fit(rows(), cell.row, top.row, size.height());
  top.column = fit(columns(), cell.column, top.column, size.width());
  if (!(top == topLeft_)) scrollToCell(top);
}

void SheetView::updateScrollBars() {
  // setValue below calls scrollContentsBy, which must not read topLeft_ back from bars that are
  // only half set.
  settingScrollBars_ = true;
  if (!sheet()) {
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    settingScrollBars_ = false;
    return;
  }
  const int rowsShown = visibleRows();
  const GridAxis c = columns();
  const int columnsShown =
      std::max(1, c.lineAt(c.start(topLeft_.column) + gridSize().width()) - topLeft_.column);
  const CellRef active = sheet()->selection().activeCell;
  // One page beyond the furthest of the used extent, the active cell and the end of the view,
  // capped at the sheet's size. With used rows to 50, active row 3, top row 1 and 20 rows shown,
  // max(50, 3, 21) + 20 gives 70, so the range is 0 to 69.
  const int lastTopRow =
      std::min(gw::sheet::kMaxRows,
               std::max({usedExtent_.row, active.row, topLeft_.row + rowsShown}) + rowsShown);
  const int lastLeftColumn = std::min(
      gw::sheet::kMaxColumns,
      std::max({usedExtent_.column, active.column, topLeft_.column + columnsShown}) + columnsShown);
  verticalScrollBar()->setRange(0, lastTopRow - 1);
  verticalScrollBar()->setPageStep(rowsShown);
  verticalScrollBar()->setValue(topLeft_.row - 1);
  horizontalScrollBar()->setRange(0, lastLeftColumn - 1);
  horizontalScrollBar()->setPageStep(columnsShown);
  horizontalScrollBar()->setValue(topLeft_.column - 1);
  settingScrollBars_ = false;
}

void SheetView::scrollContentsBy(int, int) {
  if (settingScrollBars_) return;
  // After the user moves a bar, the range is rebuilt, so scrolling near its end pushes the end a
  // page further.
  topLeft_ = {verticalScrollBar()->value() + 1, horizontalScrollBar()->value() + 1};
  updateScrollBars();
  viewport()->update();
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size changes how many rows and columns are shown, and so the page steps and ranges.
  updateScrollBars();
}

SheetFrame SheetView::frame() const {
  if (!sheet()) return {};
  const QSize size = gridSize();
  const gw::sheet::Worksheet& s = *sheet();
  const double zoom = zoom_;
  return buildFrame(s, columns(), rows(), topLeft_, size.width(), size.height(),
                    [&s, zoom](const gw::sheet::Cell& cell, CellRef ref) {
                      return textWidthPx(s, cell, ref, zoom);
                    });
}

QRect SheetView::textClip(const CellBox& box) const {
  // Drops the last row and column of pixels, which carry the grid lines, and keeps the rect inside
  // the grid area.
  return qRect(box.textRect).adjusted(0, 0, -1, -1).intersected(QRect(QPoint(0, 0), gridSize()));
}

std::vector<PlacedRun> SheetView::textRuns(CellRef cell) const {
  const SheetFrame f = frame();
  const CellBox* box = f.boxAt(cell);
  if (!box) return {};
  std::vector<PlacedRun> runs = placeCellText(*sheet(), box->span.topLeft(), qRect(box->rect),
                                              box->placement, zoom_, textClip(*box));
  // Runs are placed in grid coordinates and shifted here into viewport coordinates.
  for (PlacedRun& run : runs) run.origin += gridOrigin();
  return runs;
}

QRect SheetView::cellRect(CellRef cell) const {
  if (!sheet()) return {};
  // A cell inside a merged area gets the rect of the whole merged area. Cells above or left of the
  // view get negative positions.
  const Area span = sheet()->mergedAreaAt(cell).value_or(Area::of(cell));
  const GridAxis c = columns(), r = rows();
  const QPoint o = gridOrigin();
  const auto x0 = c.start(span.left) - c.start(topLeft_.column);
  const auto x1 = c.start(span.right + 1) - c.start(topLeft_.column);
  const auto y0 = r.start(span.top) - r.start(topLeft_.row);
  const auto y1 = r.start(span.bottom + 1) - r.start(topLeft_.row);
  return QRect(o.x() + static_cast<int>(x0), o.y() + static_cast<int>(y0),
               static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

std::optional<SheetView::Hit> SheetView::hitAt(QPoint point) const {
  if (!sheet()) return std::nullopt;
  const QPoint o = gridOrigin();
  const GridAxis c = columns(), r = rows();
  // Points over the headers are clamped to the grid's edge, so a header click names the row or
  // column under it, and the corner names the top-left cell in view.
  const CellRef cell{r.lineAt(r.start(topLeft_.row) + std::max(0, point.y() - o.y())),
                     c.lineAt(c.start(topLeft_.column) + std::max(0, point.x() - o.x()))};
  const bool inColumnHeader = point.y() < o.y();
  const bool inRowHeader = point.x() < o.x();
  if (inColumnHeader && inRowHeader) return Hit{Part::Corner, cell};
  if (inColumnHeader) return Hit{Part::ColumnHeader, cell};
  if (inRowHeader) return Hit{Part::RowHeader, cell};
  return Hit{Part::Grid, cell};
}

std::optional<CellRef> SheetView::cellAt(QPoint point) const {
  std::optional<Hit> hit = hitAt(point);
  if (!hit || hit->part != Part::Grid) return std::nullopt;
  return hit->cell;
}

// ---- Painting ----

void SheetView::paintEvent(QPaintEvent*) {
  const programs::RepaintPacer::Paint timing(pacer_);
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  if (!sheet()) return;
  const SheetFrame f = frame();
  painter.save();
  painter.translate(gridOrigin());
  // Clipping to the grid keeps the layers below from painting into the headers. Each layer is
  // drawn over the ones before it.
  painter.setClipRect(QRect(QPoint(0, 0), gridSize()));
  paintGridlines(painter, f);
  paintCells(painter, f);
  paintBorders(painter, f);
  paintSelection(painter, f);
  painter.restore();
  paintHeaders(painter, f);
}

void SheetView::paintGridlines(QPainter& p, const SheetFrame& f) const {
  // A cell's last column and row of pixels carry its grid lines.
  for (const GridSegment& s : f.gridlines) {
    // `at` is the edge between cells, so at-1 is the last pixel of the cell before it. The +1
    // includes the crossing pixel at the far end.
    if (s.horizontal)
      p.fillRect(s.from - 1, s.at - 1, s.to - s.from + 1, 1, kGridlineColour);
    else
      p.fillRect(s.at - 1, s.from - 1, 1, s.to - s.from + 1, kGridlineColour);
  }
}

void SheetView::paintCells(QPainter& p, const SheetFrame& f) const {
  for (const CellBox& box : f.boxes) {
    const QRect clip = textClip(box);
    // Boxes whose text rect lies wholly outside the grid are skipped.
    if (clip.isEmpty()) continue;
    // A merged area or spread text covers the grid lines inside it.
    p.fillRect(clip, Qt::white);
    const std::vector<PlacedRun> runs =
        placeCellText(*sheet(), box.span.topLeft(), qRect(box.rect), box.placement, zoom_, clip);
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.setPen(Qt::black);
    for (const PlacedRun& run : runs) {
      p.setFont(run.font);
      p.drawText(run.origin, run.text);
      if (run.underline > 0) {
        const QFontMetricsF m(run.font);
        // The underline sits at least one pixel below the baseline. A double underline adds a
        // second line two thicknesses lower.
        const double y = std::round(run.origin.y() + std::max(1.0, m.underlinePos()));
        const double thickness = std::max(1.0, std::round(m.lineWidth()));
        p.fillRect(QRectF(run.origin.x(), y, run.width, thickness), Qt::black);
        if (run.underline == 2)
          p.fillRect(QRectF(run.origin.x(), y + 2 * thickness, run.width, thickness), Qt::black);
      }
    }
    p.restore();
  }
}

void SheetView::paintBorders(QPainter& p, const SheetFrame& f) const {
  for (const BorderSegment& b : f.borders) {
    const BorderStroke stroke = strokeOf(b.border);
    const QColor colour = colourOf(stroke.rgb);
    // Centred on the pixels the grid line takes, reaching into the corners.
    const int pixel = b.line.at - 1;
    // Width 3 gives reach 1, so pixels at-2 to at are drawn and the stretch runs from from-2 to
    // to+1. Width 2 gives reach 0 and one extra pixel at the end.
    const int reach = (stroke.widthPx - 1) / 2;
    const int from = b.line.from - 1 - reach, to = b.line.to + stroke.widthPx / 2;
    // A double border is two 1-pixel lines, one on each side of the grid line pixel, with that
    // pixel left as the gap.
    if (stroke.doubled) {
      fillStretch(p, b.line.horizontal, pixel - 1, 1, from, to, stroke.dashes, colour);
      fillStretch(p, b.line.horizontal, pixel + 1, 1, from, to, stroke.dashes, colour);
    } else {
      fillStretch(p, b.line.horizontal, pixel - reach, stroke.widthPx, from, to, stroke.dashes,
                  colour);
    }
  }
  p.save();
  // Only the diagonals are antialiased; the straight borders stay on whole pixels.
  p.setRenderHint(QPainter::Antialiasing);
  for (const DiagonalLine& d : f.diagonals) {
    const BorderStroke stroke = strokeOf(d.border);
    p.setPen(QPen(colourOf(stroke.rgb), stroke.widthPx));
    const QRect r = qRect(d.rect);
    if (d.down)
      p.drawLine(r.topLeft(), r.bottomRight());
    else
      p.drawLine(r.bottomLeft(), r.topRight());
  }
  p.restore();
}

void SheetView::paintSelection(QPainter& p, const SheetFrame&) const {
  const gw::sheet::Selection& selection = sheet()->selection();
  const QPoint o = gridOrigin();
  const QRect active = cellRect(selection.activeCell).translated(-o);
  for (const Area& area : selection.areas) {
    const QRect r =
        cellRect(area.topLeft()).united(cellRect({area.bottom, area.right})).translated(-o);
    // Single cells, and a merged area that is just the active cell, are not shaded. Elsewhere the
    // active cell is cut out of the shade and stays white.
    if (area.cellCount() == 1 || r == active) continue;
    QRegion shade(r);
    shade -= QRegion(active);
    p.save();
    p.setClipRegion(shade, Qt::IntersectClip);
    p.fillRect(r, kSelectionShade);
    p.restore();
  }
  // The frame goes round the last area, the active cell's when several are selected.
  const Area& last = selection.areas.back();
  QRect framed =
      selection.areas.size() == 1
          ? cellRect(last.topLeft()).united(cellRect({last.bottom, last.right})).translated(-o)
          : active;
  p.save();
  p.setPen(QPen(kSelectionFrame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  // Shifts the 2-pixel pen up and left onto the grid line pixels of the cells around the frame.
  p.drawRect(framed.adjusted(-1, -1, -1, -1));
  // A 6-by-6 square centred on the frame's bottom-right corner.
  p.fillRect(QRect(framed.right() - 3, framed.bottom() - 3, 6, 6), kSelectionFrame);
  p.restore();
}

void SheetView::paintHeaders(QPainter& p, const SheetFrame& f) const {
  const QPoint o = gridOrigin();
  const gw::sheet::Selection& selection = sheet()->selection();
  // A header lights up for any selected area that crosses it, so whole rows light every column
  // header.
  auto columnSelected = [&](std::int32_t c) {
    return std::any_of(selection.areas.begin(), selection.areas.end(),
                       [&](const Area& a) { return c >= a.left && c <= a.right; });
  };
  auto rowSelected = [&](std::int32_t r) {
    return std::any_of(selection.areas.begin(), selection.areas.end(),
                       [&](const Area& a) { return r >= a.top && r <= a.bottom; });
  };
  p.save();
  p.setFont(font());
  p.fillRect(QRect(0, 0, viewport()->width(), o.y()), kHeaderBackground);
  p.fillRect(QRect(0, 0, o.x(), viewport()->height()), kHeaderBackground);
  // Column headers are clipped to the right of the corner box, so a partly shown first column
  // cannot paint over it.
  p.setClipRect(QRect(o.x(), 0, viewport()->width() - o.x(), o.y()));
  for (std::int32_t c = f.firstColumn; c <= f.lastColumn; ++c) {
    const QRect r(o.x() + f.columnLeft(c), 0,
                  f.columnEdges[c - f.firstColumn + 1] - f.columnLeft(c), o.y());
    if (r.width() <= 0) continue;
    if (columnSelected(c)) {
      p.fillRect(r, kSelectedHeader);
      p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), kSelectionFrame);
    }
    p.fillRect(QRect(r.right(), 0, 1, o.y()), kHeaderLines);
    p.setPen(kHeaderText);
    p.drawText(r, Qt::AlignCenter, QString::fromStdString(gw::sheet::columnLetters(c)));
  }
  p.setClipRect(QRect(0, o.y(), o.x(), viewport()->height() - o.y()));
  for (std::int32_t row = f.firstRow; row <= f.lastRow; ++row) {
    const QRect r(0, o.y() + f.rowTop(row), o.x(),
                  f.rowEdges[row - f.firstRow + 1] - f.rowTop(row));
    if (r.height() <= 0) continue;
    if (rowSelected(row)) {
      p.fillRect(r, kSelectedHeader);
      p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), kSelectionFrame);
    }
    p.fillRect(QRect(0, r.bottom(), o.x(), 1), kHeaderLines);
    p.setPen(kHeaderText);
    p.drawText(r, Qt::AlignCenter, QString::number(row));
  }
  // The two header dividing lines span the whole viewport and are drawn with clipping off.
  p.setClipping(false);
  p.fillRect(QRect(0, o.y() - 1, viewport()->width(), 1), kHeaderLines);
  p.fillRect(QRect(o.x() - 1, 0, 1, viewport()->height()), kHeaderLines);
  p.restore();
}

// ---- Mouse and keys ----

void SheetView::mousePressEvent(QMouseEvent* event) {
  std::optional<Hit> hit = hitAt(event->position().toPoint());
  // hitAt gives nothing only when there is no sheet. Other buttons are ignored.
  if (!hit || event->button() != Qt::LeftButton) return;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool add = event->modifiers() & Qt::ControlModifier;
  switch (hit->part) {
    case Part::Corner:
      editor_.selectAll(*sheet());
      break;
    case Part::ColumnHeader:
      editor_.press(*sheet(), hit->cell, SelectionEditor::Unit::Columns, extend, add);
      break;
    case Part::RowHeader:
      editor_.press(*sheet(), hit->cell, SelectionEditor::Unit::Rows, extend, add);
      break;
    case Part::Grid:
      editor_.press(*sheet(), hit->cell, SelectionEditor::Unit::Cells, extend, add);
      break;
  }
  // A corner click selects the whole sheet and starts no drag.
  dragging_ = hit->part != Part::Corner;
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  if (std::optional<Hit> hit = hitAt(event->position().toPoint())) {
    editor_.dragTo(*sheet(), hit->cell);
    // Keeps the cell under the pointer in view as the drag goes on.
    ensureVisible(hit->cell);
  }
}

void SheetView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
}

void SheetView::keyPressEvent(QKeyEvent* event) {
  // With no sheet, every key goes to the base class.
  if (!sheet()) return QAbstractScrollArea::keyPressEvent(event);
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  int down = 0, right = 0;
  switch (event->key()) {
    case Qt::Key_Up:
      down = -1;
      break;
    case Qt::Key_Down:
      down = 1;
      break;
    case Qt::Key_Left:
      right = -1;
      break;
    case Qt::Key_Right:
      right = 1;
      break;
    case Qt::Key_PageUp:
      // Page keys move by as many shown rows as fit in the view now.
      down = -visibleRows();
      break;
    case Qt::Key_PageDown:
      down = visibleRows();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter moves down, Shift+Enter moves up, and Tab and Backtab move right and left.
      down = extend ? -1 : 1;
      break;
    case Qt::Key_Tab:
      right = 1;
      break;
    case Qt::Key_Backtab:
      right = -1;
      break;
    case Qt::Key_Home: {
      // Home goes to column 1 of the active row, and Ctrl+Home to A1. It goes through press, so
      // Shift extends to there.
      const CellRef target{
          event->modifiers() & Qt::ControlModifier ? 1 : sheet()->selection().activeCell.row, 1};
      editor_.press(*sheet(), target, SelectionEditor::Unit::Cells, extend, false);
      ensureVisible(target);
      return;
    }
    case Qt::Key_A:
      if (event->modifiers() & Qt::ControlModifier) {
        editor_.selectAll(*sheet());
        return;
      }
      return QAbstractScrollArea::keyPressEvent(event);
    default:
      return QAbstractScrollArea::keyPressEvent(event);
  }
  // With Enter and Backtab, Shift is part of the key itself, so it does not extend the selection.
  const bool extendMove = extend && event->key() != Qt::Key_Return &&
                          event->key() != Qt::Key_Enter && event->key() != Qt::Key_Backtab;
  editor_.move(*sheet(), columns(), rows(), down, right, extendMove);
  // The view follows the moving corner when extending, and otherwise the new active cell.
  ensureVisible(extendMove ? editor_.corner(*sheet()) : sheet()->selection().activeCell);
}

bool SheetView::focusNextPrevChild(bool) {
  // Returning false keeps Tab and Backtab from moving focus away, so keyPressEvent receives them.
  return false;
}

}  // namespace gw::programs::sheet
